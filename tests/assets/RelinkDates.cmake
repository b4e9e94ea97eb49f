# Links Dates.rsc twice more from the same icons; both must equal the staged library byte for byte.
# Each run keeps the file name, which the linker writes into the library's export directory.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/1" "${WORK}/2")
foreach(n 1 2)
    execute_process(COMMAND ${CMAKE_COMMAND} -DRC=${RC} -DCC=${CC} -DSRC=${SRC} -DOUT=${WORK}/${n}/Dates.rsc
        -P ${LINK_SCRIPT} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "linking run ${n} failed")
    endif()
    file(SHA256 "${WORK}/${n}/Dates.rsc" got)
    file(SHA256 "${REFERENCE}" want)
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "run ${n} gave other bytes than ${REFERENCE}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
