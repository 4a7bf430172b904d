# The launcher: its code as a library (shared with the Windows tests) and the executable with its resources.
configure_file(${CMAKE_SOURCE_DIR}/windows/DVWebsiteAddress.h.in ${CMAKE_BINARY_DIR}/generated/DVWebsiteAddress.h)

add_library(dv_launcher STATIC
  fire/DVFire.cpp
  regions/DrawRegions.cpp
  windows/DVGameStart.cpp
  windows/DVOpenAddress.cpp
  windows/DVTempFileName.cpp
  windows/DVTempFont.cpp
  windows/DV_LogoMain.cpp
  windows/DV_MENU16.cpp
)
target_include_directories(dv_launcher PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(dv_launcher PUBLIC dv_toolkit PRIVATE dv_warnings)

# The window definitions are converted to component streams by a host program built alongside.
include(ExternalProject)
set(DV_DFM2BIN_DIR ${CMAKE_BINARY_DIR}/dfm2bin)
ExternalProject_Add(dv_dfm2bin
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/dfm2bin
  BINARY_DIR ${DV_DFM2BIN_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DDV_WARNINGS_AS_ERRORS=${DV_WARNINGS_AS_ERRORS}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${DV_DFM2BIN_DIR}/dfm2bin)

set(DV_DEFINITIONS_DIR ${CMAKE_BINARY_DIR}/definitions)
include(cmake/WindowDefinitions.cmake)
dv_add_window_definitions(dv_window_definitions ${DV_DFM2BIN_DIR}/dfm2bin dv_dfm2bin ${DV_DEFINITIONS_DIR})

file(GLOB_RECURSE DV_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.ttf ${CMAKE_SOURCE_DIR}/assets/*.wav
     ${CMAKE_SOURCE_DIR}/assets/*.ico ${CMAKE_SOURCE_DIR}/assets/*.manifest)

# An executable `name` of the launcher's entry and code with the resources of `resource_script`, which finds its
# assets in assets/ and the two window streams in `definitions_dir`, made by the target `definitions_target`.
# The end-to-end tests build variants with broken resources through the same function.
function(dv_add_launcher_executable name resource_script definitions_dir definitions_target)
  set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS
    "${definitions_dir}/TFORMMAIN.dfm.bin;${definitions_dir}/TFRMMENU.dfm.bin;${DV_ASSET_FILES}")
  add_executable(${name} WIN32 ${CMAKE_SOURCE_DIR}/TheDustvale.cpp ${resource_script})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/assets ${definitions_dir})
  target_link_libraries(${name} PRIVATE dv_launcher dv_warnings dv_unicode_entry)
  add_dependencies(${name} ${definitions_target})
endfunction()

dv_add_launcher_executable(TheDustvale ${CMAKE_SOURCE_DIR}/assets/TheDustvale.rc ${DV_DEFINITIONS_DIR}
                           dv_window_definitions)
add_dependencies(dv_windows_programs TheDustvale)
