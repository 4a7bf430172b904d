# The two window definitions as the component streams that the launcher embeds, TFORMMAIN.dfm.bin and
# TFRMMENU.dfm.bin, made from windows/*.dfm by the converter dfm2bin. `converter` is the program to run and
# `converter_target` the target that builds it; the streams go to `output_dir`, and `target` makes them.
function(dv_add_window_definitions target converter converter_target output_dir)
  set(tool ${converter} ${converter_target} ${output_dir})
  dv_convert_definition(${tool} DV_LogoMain.dfm TFORMMAIN)
  dv_convert_definition(${tool} DV_MENU16.dfm TFRMMENU ${CMAKE_SOURCE_DIR}/assets/menu.bmp)
  add_custom_target(${target} ALL DEPENDS ${output_dir}/TFORMMAIN.dfm.bin ${output_dir}/TFRMMENU.dfm.bin)
endfunction()

# One stream: its text definition, its resource name, and (ARGN) the pictures that the text splices in.
function(dv_convert_definition converter converter_target output_dir definition resource)
  set(source ${CMAKE_SOURCE_DIR}/windows/${definition})
  set(stream ${output_dir}/${resource}.dfm.bin)
  add_custom_command(OUTPUT ${stream}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${converter} ${source} ${stream} ${CMAKE_SOURCE_DIR}/assets
    DEPENDS ${source} ${ARGN} ${converter_target}
    COMMENT "Converting ${definition} to ${resource}.dfm.bin"
    VERBATIM)
endfunction()
