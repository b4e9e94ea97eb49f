# The program's pictures are drawn by tools/assets/make_assets.py (Pillow and the Debian fonts)
# into ALM_ASSETS_DIR at build time; nothing generated is kept in the source tree.
find_program(ALM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ALM_PYTHON)
    find_program(ALM_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${ALM_PYTHON} -c "import PIL" RESULT_VARIABLE alm_pil_missing OUTPUT_QUIET ERROR_QUIET)
if(alm_pil_missing)
    message(FATAL_ERROR "${ALM_PYTHON} has no Pillow: run tools/setup-machine.sh (python3-pil)")
endif()

set(ALM_ASSETS_SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/assets)
set(ALM_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(ALM_ASSETS_STAMP ${ALM_ASSETS_DIR}/assets.stamp)
file(GLOB ALM_ASSETS_SCRIPTS CONFIGURE_DEPENDS ${ALM_ASSETS_SOURCE_DIR}/*.py)
add_custom_command(OUTPUT ${ALM_ASSETS_STAMP}
    COMMAND ${ALM_PYTHON} ${ALM_ASSETS_SOURCE_DIR}/make_assets.py ${ALM_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ALM_ASSETS_STAMP}
    DEPENDS ${ALM_ASSETS_SCRIPTS}
    COMMENT "Drawing the program's icons, cursors and pictures")
add_custom_target(alm_assets ALL DEPENDS ${ALM_ASSETS_STAMP})

# A target whose resource script includes app/shell/res/Cursors.rc (the overlay's step cursors)
# calls this: windres then finds the .cur files, and the script is compiled again when they change.
function(alm_target_uses_cursors target)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/app/shell/res ${ALM_ASSETS_DIR}/cursors)
    add_dependencies(${target} alm_assets)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.rc$")
            set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${ALM_ASSETS_STAMP})
        endif()
    endforeach()
endfunction()
