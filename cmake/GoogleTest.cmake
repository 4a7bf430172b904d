# GoogleTest: an installed package when one fits the target (Debian's, for the native build); otherwise built from
# sources with our own compiler: for cross builds Debian's copy in /usr/src/googletest when it is there, else the
# release below. FETCHCONTENT_SOURCE_DIR_GOOGLETEST names other local sources (and skips the search for a package).
include(FetchContent)
if(CMAKE_CROSSCOMPILING AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(FETCHCONTENT_SOURCE_DIR_GOOGLETEST /usr/src/googletest CACHE PATH "GoogleTest sources to build")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
FetchContent_Declare(googletest
  GIT_REPOSITORY https://github.com/google/googletest.git
  GIT_TAG v1.14.0
  SYSTEM
  FIND_PACKAGE_ARGS NAMES GTest)
FetchContent_MakeAvailable(googletest)
include(GoogleTest)
