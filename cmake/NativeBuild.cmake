# Host build: the portable code with its unit tests, benchmarks and fuzz targets.
include(cmake/PortableSources.cmake)

if(DV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(DV_FUZZ)
  # Coverage feedback for libFuzzer from every target; only the fuzz targets link the fuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

dv_add_portable_library(dv_portable)
add_subdirectory(tools/trace_outlines)

# The window-definition converter and the definitions it makes, which the unit tests read back.
include(tools/dfm2bin/DefinitionTools.cmake)
dv_add_definition_tools(dv_definition_tools dv_portable)
add_executable(dfm2bin tools/dfm2bin/Main.cpp)
target_link_libraries(dfm2bin PRIVATE dv_definition_tools dv_warnings)
include(cmake/WindowDefinitions.cmake)
dv_add_window_definitions(dv_window_definitions $<TARGET_FILE:dfm2bin> dfm2bin ${CMAKE_BINARY_DIR}/definitions)

include(cmake/GoogleTest.cmake)
add_subdirectory(tests/unit)

find_package(benchmark QUIET)
if(benchmark_FOUND AND NOT DV_SANITIZE)
  add_subdirectory(bench)
endif()

add_subdirectory(tests/fuzz)
