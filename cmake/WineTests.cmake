# Windows programs run under Wine, each in a session of its own (private display, fresh wineserver), one at a time:
# they share the prefix inside the build tree.
set(DV_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(DV_WINE_SESSION ${CMAKE_SOURCE_DIR}/tools/wine-session.sh)

# A cross-compiled GoogleTest program run as one ctest test of the windows tier, with the page heap linked in:
# a memory fault ends it with the page heap's exit code, which fails the test, and so does a program that ends
# before all its tests have run.
function(dv_add_wine_test target)
  target_link_libraries(${target} PRIVATE dv_page_heap)
  add_test(NAME win.${target}
           COMMAND ${DV_WINE_SESSION} ${DV_WINEPREFIX} ${CMAKE_SOURCE_DIR}/tests/win/run-gtest-to-the-end.sh
                   $<TARGET_FILE:${target}> --gtest_color=no)
  set_tests_properties(win.${target} PROPERTIES LABELS win RESOURCE_LOCK wine TIMEOUT 600)
endfunction()
