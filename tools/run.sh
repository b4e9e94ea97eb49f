#!/usr/bin/env bash
# Sets up the machine, builds the Windows build and runs the calendar from dist/ under Wine, in a
# prefix of its own (build/run/wineprefix): registers both libraries with regsvr32 /s, starts a
# stand-in desktop shell (Wine has no "Progman" / "SHELLDLL_DefView", which the calendar embeds
# itself in and saves its settings with), then starts Velmora.exe and waits for it to end.
#   tools/run.sh         build, register, start; ends when the calendar ends
#   tools/run.sh stop    from another terminal: the calendar's exit request (as setup sends it)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prefix="$here/build/run/wineprefix"
bin="$here/build/win32/bin"
wine_run() { "$here/cmake/wine-run.sh" --prefix "$prefix" "$@"; }

if [ "${1:-}" = stop ]; then
    wine_run "$bin/velmora-ctl.exe" exit && echo "run: asked the calendar to exit" || echo "run: no calendar runs"
    exit 0
fi

"$here/tools/setup-machine.sh"
"$here/tools/build.sh" win32

dist="$here/dist"
for library in Umbrix.ocx Almacore.dll; do
    if wine_run regsvr32 /s "$(wine_run winepath -w "$dist/$library" 2>/dev/null | tr -d '\r')"; then
        echo "run: registered $library in $prefix"
    else
        echo "run: registering $library failed" >&2
    fi
done

wine_run "$bin/fake-shell.exe" progman defview stay </dev/null >/dev/null 2>&1 &
for _ in $(seq 1 100); do
    wine_run "$bin/velmora-ctl.exe" shell-ready >/dev/null 2>&1 && break
    sleep 0.1
done
echo "run: started a stand-in desktop shell"
echo "run: starting Velmora.exe; end it from another terminal with: tools/run.sh stop"
status=0
( cd "$dist" && wine_run ./Velmora.exe ) || status=$?
wine_run "$bin/velmora-ctl.exe" close-shell >/dev/null 2>&1 || true
echo "run: Velmora.exe ended (exit code $status)"
