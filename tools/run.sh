#!/usr/bin/env bash
# Sets up the machine, builds the Windows build and runs the program folder dist/ under Wine:
# registers the libraries in a Wine prefix of its own and starts the main program when it exists.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup-machine.sh"
"$here/tools/build.sh" win32

prefix="$here/build/run/wineprefix"
wine_run() { "$here/cmake/wine-run.sh" --prefix "$prefix" "$@"; }
dist="$here/dist"
for library in Umbrix.ocx Almacore.dll; do
    if [ -f "$dist/$library" ]; then
        if wine_run regsvr32 /s "$(wine_run winepath -w "$dist/$library" 2>/dev/null | tr -d '\r')"; then
            echo "run: registered $library in $prefix"
        else
            echo "run: registering $library failed" >&2
        fi
    fi
done
if [ -f "$dist/Velmora.exe" ]; then
    echo "run: starting Velmora.exe"
    cd "$dist" && wine_run ./Velmora.exe
else
    echo "run: the program folder is $dist; the main program is not built yet, so nothing is started"
fi
