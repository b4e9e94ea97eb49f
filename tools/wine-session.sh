#!/usr/bin/env bash
# Ends the Wine session of a build folder: its wineserver (and so every process of the prefix)
# and the Xvfb display that the emulator wrapper started for it.   wine-session.sh stop BUILD_DIR
set -u
build=${2:?build folder}
prefix="$build/wineprefix"
state="$prefix.state"
if [ -d "$prefix" ]; then
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" timeout 20 wineserver -w >/dev/null 2>&1 || true
    # A socket left behind would make the emulator wrapper take a dead server for a running
    # one, and the next wine would then start a server attached to the test runner's pipes.
    read -r dev ino < <(stat -c '%d %i' "$prefix")
    rm -rf "${TMPDIR:-/tmp}"/.wine-"$(id -u)"/server-"$(printf '%x-%x' "$dev" "$ino")" \
           "${TMPDIR:-/tmp}"/wine-*/server-"$(printf '%x-%x' "$dev" "$ino")" 2>/dev/null || true
fi
if [ -f "$state/display" ]; then
    n=$(sed 's/^://' "$state/display")
    pkill -f "Xvfb :$n " >/dev/null 2>&1 || true
    rm -f "$state/display"
fi
exit 0
