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
fi
if [ -f "$state/display" ]; then
    n=$(sed 's/^://' "$state/display")
    pkill -f "Xvfb :$n " >/dev/null 2>&1 || true
    rm -f "$state/display"
fi
exit 0
