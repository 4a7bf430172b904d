# Benchmarks of the finished launcher under Wine, built with the windows preset and run by tools/run-benchmarks.sh
# (never by ctest): the yardstick program, the frame benchmark and the host program that plays both through X.

add_executable(dv_minimal_window WIN32 ${CMAKE_SOURCE_DIR}/bench/minimal/MinimalWindow.cpp)
target_link_libraries(dv_minimal_window PRIVATE dv_warnings dv_unicode_entry)

# The real logo window needs the launcher's resources: its definition, font and sound.
add_executable(dv_frame_bench ${CMAKE_SOURCE_DIR}/bench/frame/FrameBench.cpp
                              ${CMAKE_SOURCE_DIR}/assets/TheDustvale.rc)
target_include_directories(dv_frame_bench PRIVATE ${CMAKE_SOURCE_DIR}/assets ${DV_DEFINITIONS_DIR})
target_link_libraries(dv_frame_bench PRIVATE dv_launcher dv_warnings)
add_dependencies(dv_frame_bench dv_window_definitions)

include(ExternalProject)
ExternalProject_Add(dv_launcher_bench
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/bench/launcher
  BINARY_DIR ${CMAKE_BINARY_DIR}/launcher-bench
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DDV_WARNINGS_AS_ERRORS=${DV_WARNINGS_AS_ERRORS}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
