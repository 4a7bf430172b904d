# Host build: the portable code with its unit tests, benchmarks and fuzz targets.
include(cmake/PortableSources.cmake)

if(DV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

dv_add_portable_library(dv_portable)

find_package(GTest REQUIRED)
include(GoogleTest)
add_subdirectory(tests/unit)

find_package(benchmark QUIET)
if(benchmark_FOUND AND NOT DV_SANITIZE)
  add_subdirectory(bench)
endif()

if(DV_FUZZ)
  add_subdirectory(tests/fuzz)
endif()
