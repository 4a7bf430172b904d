# The build-time side of window definitions, on top of the launcher's reader (`reader`, a library that holds
# toolkit/ComponentStream.cpp): the text parser and the stream writer. The converter, the tests and the fuzzers link it.
function(dv_add_definition_tools name reader)
  add_library(${name} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/DefinitionText.cpp
                             ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ComponentStreamWriter.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..)
  target_link_libraries(${name} PUBLIC ${reader} PRIVATE dv_warnings)
endfunction()
