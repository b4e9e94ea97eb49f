#!/usr/bin/env bash
# Runs a program of the Windows build under the build's own 32-bit Wine prefix.
#   wine-run.sh --prefix DIR [--keeper EXE] PROGRAM [ARGS...]
# On first use it makes the prefix (code page 936), an Xvfb display when there is none, a
# detached wineserver, and a detached keeper (none of them may inherit the lock) that holds the desktop open, so that no test waits
# on a pipe that Wine's background processes hold or on the desktop's shut-down.
set -u
prefix="" keeper=""
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix=$2; shift 2 ;;
        --keeper) keeper=$2; shift 2 ;;
        *) break ;;
    esac
done
[ -n "$prefix" ] || { echo "wine-run.sh: --prefix DIR is required" >&2; exit 2; }
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
state="$prefix.state"
mkdir -p "$state"

export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

server_running() {
    # The server's socket lies in a per-user temporary folder whose name varies between Wine
    # builds (/tmp/.wine-UID or a random /tmp/wine-XXXXXX); its own folder is named after the
    # prefix's device and inode.
    local dev ino s
    read -r dev ino < <(stat -c '%d %i' "$prefix")
    for s in "${TMPDIR:-/tmp}"/.wine-"$(id -u)"/server-"$(printf '%x-%x' "$dev" "$ino")"/socket \
             "${TMPDIR:-/tmp}"/wine-*/server-"$(printf '%x-%x' "$dev" "$ino")"/socket; do
        [ -S "$s" ] && return 0
    done
    return 1
}

display_alive() { [ -n "${1:-}" ] && xdpyinfo -display "$1" >/dev/null 2>&1; }

(
    flock 9
    if [ -z "${DISPLAY:-}" ]; then
        d=$(cat "$state/display" 2>/dev/null || true)
        if ! display_alive "$d"; then
            for n in $(seq 90 140); do
                [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
                setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 9>&- &
                xvfb=$!
                for _ in $(seq 1 50); do display_alive ":$n" && break; sleep 0.1; done
                # Another session may have taken the number at the same moment: the display
                # that answers is then its own, and this Xvfb ends on finding the lock taken.
                sleep 0.3
                kill -0 "$xvfb" 2>/dev/null && display_alive ":$n" && { echo ":$n" >"$state/display"; break; }
            done
        fi
    fi
    disp=${DISPLAY:-$(cat "$state/display" 2>/dev/null)}
    export DISPLAY="$disp"
    if [ ! -f "$prefix/system.reg" ]; then
        wineboot -i </dev/null >/dev/null 2>&1 9>&-
        wineserver -w 9>&-
    fi
    if ! server_running; then
        setsid wineserver -p30 </dev/null >/dev/null 2>&1 9>&-
        for _ in $(seq 1 50); do server_running && break; sleep 0.1; done
        setsid wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
        if [ -n "$keeper" ] && [ -f "$keeper" ]; then
            setsid wine "$keeper" </dev/null >/dev/null 2>&1 9>&- &
        fi
    fi
    # Xvfb has no window manager: an unmanaged prefix does not wait 2 s for one to confirm
    # every hide of a taskbar window.
    if [ ! -f "$state/unmanaged" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 9>&- &&
            touch "$state/unmanaged"
    fi
) 9>"$state/lock"

export DISPLAY=${DISPLAY:-$(cat "$state/display" 2>/dev/null)}
exec wine "$@"
