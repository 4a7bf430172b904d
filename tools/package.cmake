# Makes the players' zip: cmake -DEXE=... -DREADME=... -DLICENSE=... -DWEBSITE=... -DOUT=... -P package.cmake
foreach(input EXE README LICENSE WEBSITE OUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "package.cmake needs -D${input}=...")
  endif()
endforeach()
if(WEBSITE MATCHES "\\.example$")
  message(WARNING "WebsiteAddress is still the placeholder \"${WEBSITE}\": the emblem opens no real site. "
                  "Configure the mod's address with -DWebsiteAddress=<host name> before handing this to players.")
endif()

get_filename_component(stage "${OUT}.stage" ABSOLUTE)
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/TheDustvale")
file(COPY_FILE "${EXE}" "${stage}/TheDustvale/TheDustvale.exe")
file(COPY_FILE "${README}" "${stage}/TheDustvale/README.txt")
file(COPY_FILE "${LICENSE}" "${stage}/TheDustvale/LICENSE-OFL.txt")
file(SHA256 "${EXE}" digest)
file(WRITE "${stage}/TheDustvale/TheDustvale.exe.sha256" "${digest}  TheDustvale.exe\n")

# Plain dates rather than the build's.
file(REMOVE "${OUT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${OUT}" --format=zip "--mtime=2000-01-01 00:00:00" TheDustvale
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
file(REMOVE_RECURSE "${stage}")
if(failed)
  message(FATAL_ERROR "could not write ${OUT}")
endif()
message(STATUS "Package: ${OUT} (TheDustvale.exe SHA-256 ${digest})")
