# `cmake --build --preset windows --target package`: the zip for players.
set(DV_PACKAGE ${CMAKE_BINARY_DIR}/TheDustvale-${PROJECT_VERSION}.zip)
add_custom_target(package
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:TheDustvale> -DREADME=${CMAKE_SOURCE_DIR}/docs/player-readme.txt
          -DLICENSE=${CMAKE_SOURCE_DIR}/assets/font/LICENSE-OFL.txt -DWEBSITE=${WebsiteAddress} -DOUT=${DV_PACKAGE}
          -P ${CMAKE_SOURCE_DIR}/tools/package.cmake
  DEPENDS TheDustvale
  COMMENT "Packing TheDustvale.exe for players"
  VERBATIM)

# The executable needs nothing beyond Windows' own DLLs.
add_test(NAME release.ImportsOnlyWindowsDlls
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:TheDustvale> -DOBJDUMP=${DV_MINGW_PREFIX}-objdump
                 -P ${CMAKE_SOURCE_DIR}/tests/release/check-imports.cmake)
set_tests_properties(release.ImportsOnlyWindowsDlls PROPERTIES LABELS release)

# The page heap of the test builds stays out of the executable.
add_test(NAME release.ShipsWithoutThePageHeap
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:TheDustvale> -DREFERENCE=$<TARGET_FILE:TheDustvalePageHeap>
                 -P ${CMAKE_SOURCE_DIR}/tests/release/check-no-page-heap.cmake)
set_tests_properties(release.ShipsWithoutThePageHeap PROPERTIES LABELS release)

# Two builds from the same sources in different folders give the same bytes.
add_test(NAME release.RebuildIsIdentical
         COMMAND ${CMAKE_SOURCE_DIR}/tests/release/check-reproducible.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:TheDustvale>)
set_tests_properties(release.RebuildIsIdentical PROPERTIES LABELS release TIMEOUT 1800)
