#!/usr/bin/env bash
# Runs a program of the Windows build in a Wine prefix and on an Xvfb display made new for this
# run, and throws both away after it (whatever the program's end).
#   fresh-prefix-run.sh SESSION_DIR KEEPER PROGRAM [ARGS...]
# SESSION_DIR/wineprefix is the prefix; the program's exit code is the run's.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
session=${1:?session folder}
keeper=${2:?keeper program}
shift 2
mkdir -p "$session"

end_display() {
    local pid
    pid=$(cat "$session/xvfb.pid" 2>/dev/null) || return 0
    if [ -n "$pid" ] && grep -q Xvfb "/proc/$pid/cmdline" 2>/dev/null; then kill "$pid" 2>/dev/null; fi
    rm -f "$session/xvfb.pid" "$session/display"
}

# A run ended by force may have left its session behind.
"$here/tools/wine-session.sh" stop "$session"
end_display
rm -rf "$session/wineprefix" "$session/wineprefix.state"

# Xvfb picks a free display number itself (-displayfd), so that runs starting at the same moment,
# here or in another checkout, never share one, and ending one run never ends another's display.
setsid Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$session/display" </dev/null >/dev/null 2>&1 &
echo $! >"$session/xvfb.pid"
for _ in $(seq 1 100); do [ -s "$session/display" ] && break; sleep 0.1; done
number=$(head -n 1 "$session/display" 2>/dev/null)
if [ -z "$number" ]; then
    echo "fresh-prefix-run.sh: Xvfb did not start" >&2
    end_display
    exit 1
fi

DISPLAY=":$number" "$here/cmake/wine-run.sh" --prefix "$session/wineprefix" --keeper "$keeper" "$@"
code=$?
"$here/tools/wine-session.sh" stop "$session"
end_display
rm -rf "$session/wineprefix" "$session/wineprefix.state"
exit $code
