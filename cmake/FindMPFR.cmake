# GNU MPFR and the GMP it is built on, as the imported target MPFR::MPFR (Debian: libmpfr-dev).
# Sets MPFR_FOUND and MPFR_VERSION; honours find_package's version argument. With
# VANTREL_STATIC_LIBRARIES the archives are taken where they exist (Debian's -dev packages ship
# them): linked in, they spare every start of the program loading and relocating two shared
# libraries. Otherwise, and where there are no archives, the shared libraries.
find_path(MPFR_INCLUDE_DIR mpfr.h)
find_library(MPFR_SHARED_LIBRARY NAMES mpfr)
find_library(GMP_SHARED_LIBRARY NAMES gmp)
find_library(MPFR_ARCHIVE NAMES libmpfr.a)
find_library(GMP_ARCHIVE NAMES libgmp.a)
if(VANTREL_STATIC_LIBRARIES AND MPFR_ARCHIVE AND GMP_ARCHIVE)
  set(MPFR_LIBRARY "${MPFR_ARCHIVE}")
  set(GMP_LIBRARY "${GMP_ARCHIVE}")
else()
  set(MPFR_LIBRARY "${MPFR_SHARED_LIBRARY}")
  set(GMP_LIBRARY "${GMP_SHARED_LIBRARY}")
endif()

if(MPFR_INCLUDE_DIR)
  file(STRINGS "${MPFR_INCLUDE_DIR}/mpfr.h" version_line
       REGEX "^#define[ \t]+MPFR_VERSION_STRING[ \t]+\"[^\"]+\"")
  string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" MPFR_VERSION "${version_line}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPFR REQUIRED_VARS MPFR_LIBRARY GMP_LIBRARY MPFR_INCLUDE_DIR
                                  VERSION_VAR MPFR_VERSION)

if(MPFR_FOUND AND NOT TARGET MPFR::MPFR)
  add_library(MPFR::MPFR UNKNOWN IMPORTED)
  set_target_properties(MPFR::MPFR PROPERTIES
    IMPORTED_LOCATION "${MPFR_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${GMP_LIBRARY}")
endif()
mark_as_advanced(MPFR_INCLUDE_DIR MPFR_SHARED_LIBRARY GMP_SHARED_LIBRARY MPFR_ARCHIVE GMP_ARCHIVE)
