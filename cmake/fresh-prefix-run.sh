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
# A run ended by force may have left its session behind.
"$here/tools/wine-session.sh" stop "$session"
rm -rf "$session/wineprefix" "$session/wineprefix.state"
# No DISPLAY: the wrapper starts a display of the run's own.
env -u DISPLAY "$here/cmake/wine-run.sh" --prefix "$session/wineprefix" --keeper "$keeper" "$@"
code=$?
"$here/tools/wine-session.sh" stop "$session"
rm -rf "$session/wineprefix" "$session/wineprefix.state"
exit $code
