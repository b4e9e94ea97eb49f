# Converts one UTF-8 text of the tree into the GBK file that Windows programs of code page 936
# read:  cmake -DIN=... -DOUT=... [-DCRLF=ON] [-DHTML=ON] -DICONV=... -P ToGbk.cmake
# CRLF: lines end in CR LF (text files read line by line). HTML: the page's charset declaration
# is changed to gb2312 to match its new bytes.
file(READ "${IN}" text)
if(HTML)
    string(REPLACE "charset=utf-8" "charset=gb2312" text "${text}")
endif()
if(CRLF)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
endif()
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(WRITE "${OUT}.utf8" "${text}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t GBK "${OUT}.utf8" OUTPUT_FILE "${OUT}" RESULT_VARIABLE rc)
file(REMOVE "${OUT}.utf8")
if(NOT rc EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "iconv could not convert ${IN} to GBK")
endif()
