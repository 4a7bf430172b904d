# Fails when the shipped executable (EXE) carries the test builds' page heap. Its mark is the start of its fault
# report, which the page-heap build of the launcher (REFERENCE) must show, so the check cannot go blind.
function(dv_shows_page_heap exe result)
  file(STRINGS ${exe} marks REGEX "page heap: ")
  if(marks)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

dv_shows_page_heap(${REFERENCE} reference)
if(NOT reference)
  message(FATAL_ERROR "${REFERENCE} shows no page heap: the mark this check looks for has changed")
endif()
dv_shows_page_heap(${EXE} shipped)
if(shipped)
  message(FATAL_ERROR "${EXE} carries the page heap")
endif()
