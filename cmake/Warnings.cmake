# Every target of ours builds warning-free; with DV_WARNINGS_AS_ERRORS (the default) a warning fails the build.
# Host sub-projects (tools/dfm2bin, the e2e driver, the launcher benchmark) include this file too.
option(DV_WARNINGS_AS_ERRORS "Treat warnings in our own code as errors" ON)
add_library(dv_warnings INTERFACE)
if(MSVC)
  target_compile_options(dv_warnings INTERFACE /W4 $<$<BOOL:${DV_WARNINGS_AS_ERRORS}>:/WX>)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  target_compile_options(dv_warnings INTERFACE -Wall -Wextra $<$<BOOL:${DV_WARNINGS_AS_ERRORS}>:-Werror>)
  # Builds do not depend on where the tree lies.
  get_filename_component(dv_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  add_compile_options(-ffile-prefix-map=${dv_source_root}/=)
endif()
