#!/usr/bin/env bash
# Takes the README's picture of the running calendar: dist/Velmora.exe in a scratch copy of the
# program folder (build/screenshot/program), in a Wine prefix and an Xvfb display of its own with
# a plain background, the stand-in desktop shell (as tools/run.sh starts it), stepped by its month
# hotkeys to a known month (February 2024, so that the picture does not change with the date),
# then the mouse rested on a day until its info tip shows, and the screen around the month window
# and the tip captured into docs/calendar.png.
#   tools/screenshot.sh [OUTPUT.png] [YEAR MONTH [DAY]]
# The month window is colour-keyed (its keyed pixels show the plain background beneath); the
# input overlay over the month and the tip's background are translucent, which only a
# compositing manager (xcompmgr here) shows as a desktop does: without one X draws them opaque.
# Regenerate the picture when the look changes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/docs/calendar.png}
year=${2:-2024} month=${3:-2} day=${4:-10}
work="$here/build/screenshot"
prefix="$work/wineprefix"
bin="$here/build/win32/bin"
background='#3b6e8f'
margin=16

for tool in xcompmgr hsetroot; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (tools/setup-machine.sh installs it)" >&2; exit 1; }
done
[ -x "$bin/velmora-ctl.exe" ] && [ -x "$bin/fake-shell.exe" ] && [ -f "$here/dist/Velmora.exe" ] ||
    "$here/tools/build.sh" win32

wine_run() { "$here/cmake/wine-run.sh" --prefix "$prefix" "$@"; }
ctl() { wine_run "$bin/velmora-ctl.exe" "$@"; }
xvfb="" compositor="" wine_started=""
finish() {
    if [ -n "$wine_started" ]; then
        ctl exit >/dev/null 2>&1 || true
        ctl close-shell >/dev/null 2>&1 || true
        WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    fi
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT

# A display of our own, so that no other window shows in the picture.
for n in $(seq 150 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work"
# The desktop's colour as a root pixmap, which is what a compositing manager paints beneath.
hsetroot -solid "$background" >/dev/null
# Simple compositing: no shadows or fades, the windows' opacity as the program sets it.
xcompmgr -n </dev/null >/dev/null 2>&1 &
compositor=$!

# The program folder as installed, with a user hotkey file whose five month steps are
# Ctrl + Alt + F1 .. F5; the core registers them in key order from id 0xC000 on.
program="$work/program"
rm -rf "$program"
mkdir -p "$program"
cp -r "$here/dist/." "$program/"
rm -rf "$program/User" "$program/AlmCore.log"
mkdir -p "$program/User"
{
    printf '<?xml version="1.0" encoding="gb2312" standalone="yes" ?>\r\n<root>\r\n    <m_mapHotkeyInfos>\r\n'
    for step in 0 1 2 3 4; do
        printf '        <map>\r\n            <first>\r\n                <m_dwKey>%d</m_dwKey>\r\n' $((0x70 + step))
        printf '                <m_dwShift>3</m_dwShift>\r\n            </first>\r\n            <second>\r\n'
        printf '                <m_dwActionCode>%d</m_dwActionCode>\r\n' "$(echo 1006 1007 1008 1009 1005 | cut -d' ' -f$((step + 1)))"
        printf '                <m_strParams></m_strParams>\r\n            </second>\r\n        </map>\r\n'
    done
    printf '    </m_mapHotkeyInfos>\r\n</root>\r\n'
} >"$program/User/Hotkeys.xml"

wine_started=1
for library in Umbrix.ocx Almacore.dll; do
    wine_run regsvr32 /s "$(wine_run winepath -w "$program/$library" 2>/dev/null | tr -d '\r')"
done
wine_run "$bin/fake-shell.exe" progman defview stay </dev/null >/dev/null 2>&1 &
for _ in $(seq 1 100); do ctl shell-ready >/dev/null 2>&1 && break; sleep 0.1; done
( cd "$program" && wine_run ./Velmora.exe </dev/null >/dev/null 2>&1 ) &
for _ in $(seq 1 300); do ctl shown >/dev/null 2>&1 && break; sleep 0.1; done
ctl shown || { echo "screenshot: the month window did not show" >&2; exit 1; }

# From today's month to the one asked for: whole years first, then months (hotkey, mods, key).
modifiers=3
steps() { [ "$2" -gt 0 ] && ctl hotkey "$1" "$modifiers" "$3" "$2" || true; }
now_year=$(date +%Y) now_month=$(date +%-m)
years=$((now_year - year)) months=$((now_month - month))
if [ "$years" -ge 0 ]; then steps 0xC002 "$years" 0x72; else steps 0xC003 $((-years)) 0x73; fi
if [ "$months" -ge 0 ]; then steps 0xC000 "$months" 0x70; else steps 0xC001 $((-months)) 0x71; fi
# Away from the stand-in shell's own window (400 x 300 at the screen's corner), over the plain
# background: dragged there by the mouse, so that the input overlay follows the month.
read -r left top _ < <(ctl rect | tr -d '\r')
ctl drag $((440 - left)) $((420 - top))
sleep 1

# The mouse rests on the day's cell; the tip shows after half a second of rest.
cursor=$(ctl hover "$day" | tr -d '\r') || { echo "screenshot: no cell shows day $day" >&2; exit 1; }
tip=""
for _ in $(seq 1 50); do tip=$(ctl tip | tr -d '\r') && break; sleep 0.1; done
[ -n "$tip" ] || { echo "screenshot: the info tip of day $day did not show" >&2; exit 1; }
# The tip's text window shows after its background and paints after that; a moment for both
# to reach the screen, and the compositor still running to put them there.
sleep 0.5
kill -0 "$compositor" 2>/dev/null || { echo "screenshot: the compositing manager ended" >&2; exit 1; }

# The crop takes in both windows with a margin of background round them.
read -r left top width height < <(ctl rect | tr -d '\r')
read -r tip_left tip_top tip_width tip_height <<<"$tip"
right=$((left + width)) bottom=$((top + height))
[ "$tip_left" -ge "$left" ] || left=$tip_left
[ "$tip_top" -ge "$top" ] || top=$tip_top
[ $((tip_left + tip_width)) -le "$right" ] || right=$((tip_left + tip_width))
[ $((tip_top + tip_height)) -le "$bottom" ] || bottom=$((tip_top + tip_height))
left=$((left - margin)) top=$((top - margin)) right=$((right + margin)) bottom=$((bottom + margin))
[ "$left" -ge 0 ] || left=0
[ "$top" -ge 0 ] || top=0
mkdir -p "$(dirname "$out")"
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$work/capture.png"
# X leaves the mouse pointer out of a capture; the usual arrow is drawn in at its tip.
read -r cursor_x cursor_y <<<"$cursor"
arrow="0,0 0,16 4,12 7,18 9,17 6,11 11,11"
arrow=$(for point in $arrow; do
    printf '%d,%d ' $((${point%,*} + cursor_x - left)) $((${point#*,} + cursor_y - top))
done)
# The same picture from the same program: no time stamp or other chunk that changes per run.
convert "$work/capture.png" -fill white -stroke black -strokewidth 1 -draw "polygon $arrow" -strip "$out"
echo "screenshot: $year-$month with the tip of day $day written to $out"
