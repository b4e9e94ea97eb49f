#!/usr/bin/env bash
# Sets up the machine, builds the Windows build and runs the calendar from dist/ under Wine, in a
# prefix of its own (build/run/wineprefix): registers both libraries with regsvr32 /s, starts a
# stand-in desktop shell (Wine has no "Progman" / "SHELLDLL_DefView", which the calendar embeds
# itself in and saves its settings with), then starts Velmora.exe and waits for it to end.
#   tools/run.sh         build, register, start; ends when the calendar ends
#   tools/run.sh stop    from another terminal: the calendar's exit request (as setup sends it);
#                        Ctrl + C in the terminal of tools/run.sh sends the same request
# With an X display (DISPLAY set) the calendar shows on it. Without one it runs on a virtual
# screen (Xvfb) that nobody sees: its picture is then taken into build/run/calendar.png once the
# month shows.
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
echo "run: starting Velmora.exe; end it with Ctrl + C here or from another terminal with: tools/run.sh stop"
started=$(date +%s.%N)
( cd "$dist" && exec "$here/cmake/wine-run.sh" --prefix "$prefix" ./Velmora.exe ) &
calendar=$!
trap 'wine_run "$bin/velmora-ctl.exe" exit >/dev/null 2>&1 || true' INT TERM
for _ in $(seq 1 300); do
    wine_run "$bin/velmora-ctl.exe" shown >/dev/null 2>&1 && break
    kill -0 "$calendar" 2>/dev/null || break
    sleep 0.1
done
if wine_run "$bin/velmora-ctl.exe" shown >/dev/null 2>&1; then
    echo "run: the month window shows ($(awk "BEGIN { printf \"%.1f\", $(date +%s.%N) - $started }") s after the start)"
    if [ -z "${DISPLAY:-}" ]; then
        # wine-run.sh made a virtual screen: show the user what it shows.
        display=$(cat "$prefix.state/display" 2>/dev/null || true)
        # Plain X draws the translucent input overlay opaque over the month: a compositing
        # manager (as screenshot.sh uses) shows it as a desktop does, over a plain colour.
        if [ -n "$display" ] && command -v xcompmgr >/dev/null; then
            DISPLAY="$display" hsetroot -solid '#3b6e8f' >/dev/null 2>&1 || true
            DISPLAY="$display" xcompmgr -n >/dev/null 2>&1 &
            compositor=$!
            sleep 1.5
        fi
        if [ -n "$display" ] && read -r left top width height < <(wine_run "$bin/velmora-ctl.exe" rect | tr -d '\r') &&
            import -display "$display" -window root -crop "${width}x${height}+${left}+${top}" +repage \
                "$here/build/run/calendar.png" 2>/dev/null; then
            echo "run: no X display is set, so the calendar runs on a virtual screen ($display);"
            echo "run: what it shows: build/run/calendar.png (set DISPLAY to see the calendar itself)"
        else
            echo "run: no X display is set, so the calendar runs on a virtual screen nobody sees (set DISPLAY)"
        fi
    fi
else
    echo "run: the month window did not show within 30 s" >&2
fi
# A Ctrl + C ends the wait early: wait again until the calendar has ended.
status=0
wait "$calendar" || status=$?
while kill -0 "$calendar" 2>/dev/null; do
    status=0
    wait "$calendar" || status=$?
done
[ -n "${compositor:-}" ] && kill "$compositor" 2>/dev/null || true
wine_run "$bin/velmora-ctl.exe" close-shell >/dev/null 2>&1 || true
echo "run: Velmora.exe ended (exit code $status)"
