# Links the day icons into the resource-only library Dates.rsc:
#   cmake -DRC=windres -DCC=gcc -DSRC=<folder with Dates.rc> -DOUT=<Dates.rsc> -P LinkDates.cmake
# No entry point and no runtime; without a time stamp and with a fixed image base the library
# is byte-identical from build to build.
get_filename_component(out_dir "${OUT}" DIRECTORY)
set(object "${OUT}.res.o")
execute_process(COMMAND ${RC} -O coff -I ${SRC} -i ${SRC}/Dates.rc -o ${object} RESULT_VARIABLE rc)
if(rc EQUAL 0)
    execute_process(COMMAND ${CC} -shared -nostdlib -Wl,-e,0 -Wl,--no-insert-timestamp
        -Wl,--disable-auto-image-base -s -o ${OUT} ${object} RESULT_VARIABLE rc)
endif()
file(REMOVE ${object})
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Dates.rsc did not build")
endif()
