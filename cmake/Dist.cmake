# Stages the program folder exactly as installed: the deliverables and the shipped data.
file(GLOB ALM_SHIPPED_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Data/*)
set(ALM_COPY_DATA "")
if(ALM_SHIPPED_DATA)
    set(ALM_COPY_DATA COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ALM_SHIPPED_DATA} ${ALM_DIST_DIR}/Data/)
endif()
set(ALM_DIST_STAMP ${CMAKE_BINARY_DIR}/dist.stamp)
add_custom_command(OUTPUT ${ALM_DIST_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ALM_DIST_DIR}/Data
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Almacore> ${ALM_DIST_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Umbrix> ${ALM_DIST_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Velmora> ${ALM_DIST_DIR}/
    ${ALM_COPY_DATA}
    COMMAND ${CMAKE_COMMAND} -E touch ${ALM_DIST_STAMP}
    DEPENDS Almacore Umbrix Velmora ${ALM_SHIPPED_DATA}
    COMMENT "Staging the program folder in ${ALM_DIST_DIR}")
add_custom_target(dist ALL DEPENDS ${ALM_DIST_STAMP})
