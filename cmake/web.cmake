# The web build: the same libraries compiled to WebAssembly by emscripten (scripts/web.sh). GMP
# and MPFR are wasm archives built from Debian's sources (scripts/web-libraries.sh), given as
# VANTREL_WEB_GMP and VANTREL_WEB_MPFR; the header-only libraries are the host's headers, seen
# through a folder of links to them alone, so that no host system header is in the path.
foreach(prefix VANTREL_WEB_GMP VANTREL_WEB_MPFR)
  if(NOT EXISTS "${${prefix}}/include")
    message(FATAL_ERROR "${prefix} must name the wasm build's prefix (scripts/web-libraries.sh)")
  endif()
endforeach()
set(MPFR_INCLUDE_DIR ${VANTREL_WEB_MPFR}/include CACHE PATH "" FORCE)
set(MPFR_ARCHIVE ${VANTREL_WEB_MPFR}/lib/libmpfr.a CACHE FILEPATH "" FORCE)
set(GMP_ARCHIVE ${VANTREL_WEB_GMP}/lib/libgmp.a CACHE FILEPATH "" FORCE)
include_directories(SYSTEM ${VANTREL_WEB_GMP}/include)

set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(header nlohmann toml++)
  file(CREATE_LINK /usr/include/${header} ${host_headers}/${header} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
set(VANTREL_TOMLPLUSPLUS_INCLUDE ${host_headers} CACHE PATH "" FORCE)
set(xlsxwriter_soname none)
# The page reads no plan file and no options, checks no loan's entries, writes no workbook and
# makes no standard streams (the program's are on libstdc++'s own buffers):
# those stay with the command line, whose error model (cli/exit_status) and spelling of the
# plan's options (cli/option_table) are all the page takes of it. Left out, they need nothing
# this libc++ lacks (the shortest to_chars of a double) or a library to load.
set_source_files_properties(
  src/engine/plan/plan_file.cpp src/outputs/plan_export/plan_workbook.cpp
  src/outputs/plan_export/xlsx_library.cpp src/app/cli/command_line.cpp
  src/app/cli/plan_command_line.cpp src/app/cli/read_arguments.cpp src/app/cli/usage_text.cpp
  src/app/cli/manual_options.cpp src/app/cli/book_options.cpp
  src/engine/loan_entry/entry_checks.cpp src/ui/platform/standard_streams.cpp
  PROPERTIES HEADER_FILE_ONLY ON)

add_compile_options(-include ${PROJECT_SOURCE_DIR}/web/compat/libcxx13.h)
# Exceptions carry every refusal of a text: caught in wasm itself.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The engine and its C entry as one script with the wasm inside (-sSINGLE_FILE), for the page to
# embed; a factory VantrelEngine() that resolves to the module.
function(vantrel_web_engine)
  add_executable(vantrel_engine src/app/web/live_entry.cpp)
  target_link_libraries(vantrel_engine PRIVATE vantrel_web)
  set_target_properties(vantrel_engine PROPERTIES SUFFIX .js)
  target_link_options(vantrel_engine PRIVATE
    -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=VantrelEngine -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_VantrelLivePlan,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8)
endfunction()
