# Code that includes no Windows header: built into the launcher and natively for tests,
# benchmarks and fuzzing.
set(DV_PORTABLE_SOURCES
  windows/DVLaunchCommands.cpp
  windows/DVGameFolder.cpp
  windows/DVGameStartMessage.cpp
  fire/DVFireField.cpp
  fire/DVFireFieldAverage.cpp
  toolkit/Random.cpp
  toolkit/ComponentStream.cpp
  toolkit/BmpFile.cpp
  toolkit/SpatialNavigation.cpp
  regions/MenuTables.cpp
  regions/LogoTable.cpp
)
list(TRANSFORM DV_PORTABLE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)

function(dv_add_portable_library name)
  add_library(${name} STATIC ${DV_PORTABLE_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE dv_warnings)
endfunction()
