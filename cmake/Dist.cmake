# Stages the program folder exactly as installed: the deliverables, the shipped data, the
# pictures, the tray's icon library, the help file and the licence text.
file(GLOB ALM_SHIPPED_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Data/*)
set(ALM_COPY_DATA "")
if(ALM_SHIPPED_DATA)
    set(ALM_COPY_DATA COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ALM_SHIPPED_DATA} ${ALM_DIST_DIR}/Data/)
endif()

find_program(ALM_ICONV iconv REQUIRED)
find_program(ALM_CHMCMD chmcmd REQUIRED)

# Images\Dates.rsc: the tray's day icons in a resource-only library. The two link options keep
# it byte-identical from build to build (no time stamp, no address from the name).
set(ALM_DATES_RSC ${ALM_ASSETS_DIR}/Dates.rsc)
add_custom_command(OUTPUT ${ALM_DATES_RSC}
    COMMAND ${CMAKE_COMMAND} -DRC=${CMAKE_RC_COMPILER} -DCC=${CMAKE_C_COMPILER} -DSRC=${ALM_ASSETS_DIR}/dates
        -DOUT=${ALM_DATES_RSC} -P ${CMAKE_SOURCE_DIR}/cmake/LinkDates.cmake
    DEPENDS ${ALM_ASSETS_STAMP} ${CMAKE_SOURCE_DIR}/cmake/LinkDates.cmake
    COMMENT "Linking the day icons into Dates.rsc")

# 帮助.chm, compiled from GBK copies of data/help (it carries time stamps, so it is built, not kept).
file(GLOB ALM_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*)
set(ALM_HELP_CHM ${CMAKE_BINARY_DIR}/help/help.chm)
add_custom_command(OUTPUT ${ALM_HELP_CHM}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/data/help -DWORK=${CMAKE_BINARY_DIR}/help/pages
        -DOUT=${ALM_HELP_CHM} -DICONV=${ALM_ICONV} -DCHMCMD=${ALM_CHMCMD} -P ${CMAKE_SOURCE_DIR}/cmake/BuildHelp.cmake
    DEPENDS ${ALM_HELP_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/BuildHelp.cmake ${CMAKE_SOURCE_DIR}/cmake/ToGbk.cmake
    COMMENT "Compiling the help file")

# 版权声明.txt: read line by line in the ANSI code page, so GBK with CR LF.
set(ALM_LICENCE_TXT ${CMAKE_BINARY_DIR}/licence.txt)
add_custom_command(OUTPUT ${ALM_LICENCE_TXT}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/data/licence.txt -DOUT=${ALM_LICENCE_TXT} -DCRLF=ON
        -DICONV=${ALM_ICONV} -P ${CMAKE_SOURCE_DIR}/cmake/ToGbk.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/data/licence.txt ${CMAKE_SOURCE_DIR}/cmake/ToGbk.cmake
    COMMENT "Converting the licence text to GBK")

set(ALM_DIST_STAMP ${CMAKE_BINARY_DIR}/dist.stamp)
add_custom_command(OUTPUT ${ALM_DIST_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ALM_DIST_DIR}/Data ${ALM_DIST_DIR}/Images
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Almacore> ${ALM_DIST_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Umbrix> ${ALM_DIST_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Velmora> ${ALM_DIST_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Kelvarn> ${ALM_DIST_DIR}/
    ${ALM_COPY_DATA}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ALM_ASSETS_DIR}/Images ${ALM_DIST_DIR}/Images
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ALM_DATES_RSC} ${ALM_DIST_DIR}/Images/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ALM_HELP_CHM} ${ALM_DIST_DIR}/帮助.chm
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ALM_LICENCE_TXT} ${ALM_DIST_DIR}/版权声明.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${ALM_DIST_STAMP}
    DEPENDS Almacore Umbrix Velmora Kelvarn ${ALM_SHIPPED_DATA} ${ALM_ASSETS_STAMP} ${ALM_DATES_RSC} ${ALM_HELP_CHM} ${ALM_LICENCE_TXT}
    COMMENT "Staging the program folder in ${ALM_DIST_DIR}")
add_custom_target(dist ALL DEPENDS ${ALM_DIST_STAMP})
add_dependencies(dist alm_assets)
