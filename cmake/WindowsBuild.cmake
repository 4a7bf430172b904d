# Cross build: the launcher, the Windows test programs and the stand-in game, plus the host e2e driver.
include(cmake/PortableSources.cmake)

# One self-contained executable: no C++ runtime or pthread DLL to ship, and identical bytes from identical sources.
set(DV_WINDOWS_LINK_OPTIONS -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -Wl,--gc-sections -s)
add_link_options(${DV_WINDOWS_LINK_OPTIONS})
add_compile_options(-ffunction-sections -fdata-sections)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

dv_add_portable_library(dv_portable)

# GoogleTest from Debian's sources, built with the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

add_subdirectory(toolkit)
include(cmake/WineTests.cmake)

include(cmake/Launcher.cmake)
add_subdirectory(tests/fakes)
add_subdirectory(tests/win)
add_subdirectory(tests/e2e)
add_subdirectory(tests/tools)
include(bench/WindowsBenchmarks.cmake)
include(cmake/Package.cmake)
