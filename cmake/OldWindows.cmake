# Binaries that load on Windows 2000 SP4 and XP SP3.
#
# The static runtime imports a few functions those systems lack (GetTickCount64, the vectored
# exception handlers, GetModuleHandleEx, msvcrt's _fstat64 and _wstat64);
# common/oldwin/OldWindowsCompat.c defines their import slots itself, each resolved at run time
# with a fallback. It must be an object of the link, not an archive: the runtime's references
# come after every archive of ours.
#
# Every executable and library of the Windows build links it: alm_old_windows_compat_everywhere()
# at the end of the top-level CMakeLists.txt walks all targets, so a new binary (Velmora.exe,
# Kelvarn.exe …) needs no line of its own. A library without code (resources only, linked with
# -nostdlib) opts out with one line:
#     set_target_properties(<target> PROPERTIES ALM_NO_OLD_WINDOWS_COMPAT ON)
# tools/test.sh checks every binary of dist/ with ../shared/tools/check-old-windows.

add_library(old_windows_compat OBJECT ${CMAKE_SOURCE_DIR}/common/oldwin/OldWindowsCompat.c)
target_compile_options(old_windows_compat PRIVATE ${ALM_WARNINGS})
set(ALM_OLD_WINDOWS_SWITCH ALM_OLD_WINDOWS_FALLBACKS)  # as ALM_OLD_WINDOWS_SWITCH in OldWindowsCompat.h

function(alm_old_windows_compat target)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:old_windows_compat>)
    add_dependencies(${target} old_windows_compat)
endfunction()

function(alm_collect_binaries directory out)
    set(found "")
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(optOut ${target} ALM_NO_OLD_WINDOWS_COMPAT)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT optOut)
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        alm_collect_binaries(${subdirectory} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(alm_old_windows_compat_everywhere)
    alm_collect_binaries(${CMAKE_SOURCE_DIR} binaries)
    foreach(target IN LISTS binaries)
        alm_old_windows_compat(${target})
    endforeach()
endfunction()
