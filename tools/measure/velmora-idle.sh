#!/usr/bin/env bash
# The idle CPU of the running main program under Wine, from Linux's own accounting of its
# process (Wine answers no CPU times for another process). velmora-measure.exe --hold keeps the
# program running from a scratch program folder; this script samples it.
#   tools/measure/velmora-idle.sh [seconds] [hover]     (after tools/build.sh win32; default 60 s)
# With "hover" the span starts after a hover over the tray icon whose tip came and went, with
# the cursor parked on the icon's row.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
mode=--hold
settle=4
if [ "${2:-}" = hover ]; then mode=--hold-hover; settle=16; fi
prefix="$here/build/run/wineprefix"
"$here/cmake/wine-run.sh" --prefix "$prefix" "$here/build/win32/bin/velmora-measure.exe" "$mode" $((seconds + settle + 4)) &
holder=$!

# The program's Linux process: a Velmora.exe of this prefix.
pid=""
for _ in $(seq 1 150); do
    for p in $(pgrep -f 'Velmora\.exe' || true); do
        if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then pid=$p; fi
    done
    [ -n "$pid" ] && break
    sleep 0.2
done
[ -n "$pid" ] || { echo "velmora-idle: Velmora.exe did not start" >&2; wait "$holder"; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep "$settle"  # past the start's own work (and the hover's tip)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle over %d s: %.3f %% of one core\n", s, d / hz / s * 100 }'
wait "$holder"
