# Compiles the help file from data/help (UTF-8 sources) with chmcmd:
#   cmake -DSRC=... -DWORK=... -DOUT=... -DICONV=... -DCHMCMD=... -P BuildHelp.cmake
# The pages are converted to GBK first; the project keeps full-text search off, since chmcmd
# crashes on GBK pages with it and leaves an empty file, which must fail the build.
file(REMOVE_RECURSE "${WORK}")
file(GLOB sources RELATIVE "${SRC}" "${SRC}/*")
foreach(name IN LISTS sources)
    set(html OFF)
    if(name MATCHES "\\.(html|hhc|hhk)$")
        set(html ON)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${SRC}/${name} -DOUT=${WORK}/${name} -DHTML=${html}
        -DICONV=${ICONV} -P ${CMAKE_CURRENT_LIST_DIR}/ToGbk.cmake RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "help: ${name} did not convert")
    endif()
endforeach()
file(STRINGS "${WORK}/help.hhp" fulltext REGEX "^Full-text search=")
if(NOT fulltext STREQUAL "Full-text search=No")
    message(FATAL_ERROR "help.hhp must keep full-text search off")
endif()
execute_process(COMMAND ${CHMCMD} --no-html-scan help.hhp WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
set(size 0)
if(EXISTS "${WORK}/help.chm")
    file(SIZE "${WORK}/help.chm" size)
endif()
if(NOT rc EQUAL 0 OR size EQUAL 0)
    message(FATAL_ERROR "chmcmd failed (status ${rc}, ${size} bytes):\n${log}")
endif()
file(COPY_FILE "${WORK}/help.chm" "${OUT}")
