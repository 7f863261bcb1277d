# Vantrel as a library: the C API of include/vantrel/vantrel.h (src/library/c_api/) as
# libvantrel.so.1, which exports only vantrel_*, and as libvantrel.a, which holds every layer it
# needs; vantrel.pc and the CMake package Vantrel for programs that use them; and the Python
# module vantrel (python/). Installed in the components library, development and python.

# The C API is compiled once, into both libraries.
set(c_api_root ${PROJECT_BINARY_DIR}/layers/c_api)
file(MAKE_DIRECTORY ${c_api_root})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/library/c_api ${c_api_root}/c_api SYMBOLIC)
file(GLOB c_api_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/library/c_api/*.cpp)
add_library(vantrel_c_api OBJECT ${c_api_sources})
target_include_directories(vantrel_c_api PUBLIC ${c_api_root} ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(vantrel_c_api PUBLIC vantrel_binding)

set(version_script ${PROJECT_SOURCE_DIR}/src/library/c_api/vantrel.map)
add_library(vantrel_shared SHARED)
target_link_libraries(vantrel_shared PRIVATE vantrel_c_api)
target_link_options(vantrel_shared PRIVATE -Wl,--version-script=${version_script} -Wl,--no-undefined)
set_target_properties(vantrel_shared PROPERTIES OUTPUT_NAME vantrel VERSION ${PROJECT_VERSION}
                      SOVERSION ${PROJECT_VERSION_MAJOR} LINK_DEPENDS ${version_script}
                      VANTREL_SHARED_LIBRARIES ON)

# libvantrel.a: the C API's objects and every layer's archive in one, as a program links it; the
# libraries they use come from vantrel.pc's Libs.private or the CMake package.
# Every layer defined before this file, all below the library (the terminal comes after).
get_property(archived_targets GLOBAL PROPERTY VANTREL_ARCHIVED_LAYERS)
set(archive ${PROJECT_BINARY_DIR}/libvantrel.a)
set(mri "CREATE ${archive}\n")
foreach(layer ${archived_targets})
  string(APPEND mri "ADDLIB $<TARGET_FILE:${layer}>\n")
endforeach()
string(APPEND mri "ADDMOD $<JOIN:$<TARGET_OBJECTS:vantrel_c_api>,\nADDMOD >\nSAVE\nEND\n")
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/libvantrel.mri CONTENT "${mri}")
add_custom_command(OUTPUT ${archive}
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
                   COMMAND ${CMAKE_AR} -M < ${PROJECT_BINARY_DIR}/libvantrel.mri
                   DEPENDS ${archived_targets} vantrel_c_api ${PROJECT_BINARY_DIR}/libvantrel.mri
                   COMMAND_EXPAND_LISTS VERBATIM)
add_custom_target(vantrel_static ALL DEPENDS ${archive})

# What a program that links the archive links besides.
set(VANTREL_PRIVATE_LIBRARIES mpfr gmp stdc++ m dl pthread)
list(TRANSFORM VANTREL_PRIVATE_LIBRARIES PREPEND "-l" OUTPUT_VARIABLE private_flags)
list(JOIN private_flags " " VANTREL_PKG_PRIVATE)
# Both files find the prefix from where they are installed, wherever --prefix puts them.
file(RELATIVE_PATH VANTREL_PREFIX_FROM_PC /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vantrel.pc.in ${PROJECT_BINARY_DIR}/vantrel.pc @ONLY)
set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)
file(RELATIVE_PATH VANTREL_PREFIX_FROM_CONFIG /${cmake_dir} /)
configure_file(${PROJECT_SOURCE_DIR}/packaging/VantrelConfig.cmake.in
               ${PROJECT_BINARY_DIR}/VantrelConfig.cmake @ONLY)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)

install(TARGETS vantrel_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
        NAMELINK_COMPONENT development)
install(FILES ${archive} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES include/vantrel/vantrel.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantrel
        COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/vantrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
              ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
        DESTINATION ${cmake_dir} COMPONENT development)

# The Python module, for Debian's python3: pybind11 from Debian's pybind11-dev. Not in the
# sanitizer build, whose runtime a Python process does not load.
set(VANTREL_PYTHON_DEFAULT OFF)
if(NOT VANTREL_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  set(PYBIND11_FINDPYTHON ON)
  set(Python_EXECUTABLE /usr/bin/python3)
  find_package(pybind11 2.6 CONFIG QUIET)
  set(VANTREL_PYTHON_DEFAULT ${pybind11_FOUND})
endif()
option(VANTREL_PYTHON "Build the Python module (needs pybind11)" ${VANTREL_PYTHON_DEFAULT})
if(VANTREL_PYTHON)
  add_subdirectory(python)
  # The package's module is built for this one version of Python.
  math(EXPR python_next_minor "${Python_VERSION_MINOR} + 1")
endif()
