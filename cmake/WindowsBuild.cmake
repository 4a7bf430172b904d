# Cross build: the launcher, the Windows test programs and the stand-in game, plus the host e2e driver.
include(cmake/PortableSources.cmake)

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# Programs whose entry is wmain or wWinMain link this.
add_library(dv_unicode_entry INTERFACE)
if(MINGW)
  # GCC and Clang on mingw-w64: one self-contained executable (no C++ runtime or pthread DLL to ship), unused
  # sections dropped, and identical bytes from identical sources.
  add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -Wl,--gc-sections -s)
  add_compile_options(-ffunction-sections -fdata-sections)
  target_link_options(dv_unicode_entry INTERFACE -municode)
endif()

# The launcher and the Windows test programs: what the windows-clang preset builds.
add_custom_target(dv_windows_programs)

dv_add_portable_library(dv_portable)
include(tools/dfm2bin/DefinitionTools.cmake)
dv_add_definition_tools(dv_definition_tools dv_portable)
include(cmake/GoogleTest.cmake)

add_subdirectory(toolkit)
include(cmake/WineTests.cmake)

include(cmake/Launcher.cmake)
add_subdirectory(tests/fakes)
add_subdirectory(tests/pageheap)
add_subdirectory(tests/win)
add_subdirectory(tests/e2e)
add_subdirectory(tests/tools)
include(bench/WindowsBenchmarks.cmake)
include(cmake/Package.cmake)
