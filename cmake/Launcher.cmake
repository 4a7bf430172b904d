# The launcher executable with its resources.
configure_file(${CMAKE_SOURCE_DIR}/windows/DVWebsiteAddress.h.in ${CMAKE_BINARY_DIR}/generated/DVWebsiteAddress.h)

add_executable(TheDustvale WIN32 TheDustvale.cpp)
target_include_directories(TheDustvale PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(TheDustvale PRIVATE dv_portable dv_warnings)
target_link_options(TheDustvale PRIVATE -municode)
