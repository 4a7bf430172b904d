# The two window definitions as the component streams that the launcher embeds, TFORMMAIN.dfm.bin and
# TFRMMENU.dfm.bin, made from windows/*.dfm by the converter dfm2bin. `converter` is the program to run and
# `converter_target` the target that builds it; the streams go to `output_dir`, and `target` makes them.
# LOGO_DEFINITION gives the logo window another text than DV_LogoMain.dfm (test variants of the launcher).
function(dv_add_window_definitions target converter converter_target output_dir)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" LOGO_DEFINITION "")
  if(NOT arg_LOGO_DEFINITION)
    set(arg_LOGO_DEFINITION DV_LogoMain.dfm)
  endif()
  set(tool ${converter} ${converter_target} ${output_dir})
  dv_convert_definition(${tool} ${arg_LOGO_DEFINITION} TFORMMAIN)
  dv_convert_definition(${tool} DV_MENU16.dfm TFRMMENU ${CMAKE_SOURCE_DIR}/assets/menu.bmp)
  add_custom_target(${target} ALL DEPENDS ${output_dir}/TFORMMAIN.dfm.bin ${output_dir}/TFRMMENU.dfm.bin)
endfunction()

# One stream: its text definition (a name in windows/ or a full path), its resource name, and (ARGN) the pictures
# that the text splices in.
function(dv_convert_definition converter converter_target output_dir definition resource)
  get_filename_component(source ${definition} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR}/windows)
  set(stream ${output_dir}/${resource}.dfm.bin)
  add_custom_command(OUTPUT ${stream}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${converter} ${source} ${stream} ${CMAKE_SOURCE_DIR}/assets
    DEPENDS ${source} ${ARGN} ${converter_target}
    COMMENT "Converting ${definition} to ${resource}.dfm.bin"
    VERBATIM)
endfunction()
