#!/usr/bin/env bash
# Sets up the machine, builds both builds and runs every test: the native tests under the
# sanitizers, then the Windows build's binaries checked for imports that Windows 2000 and XP lack
# and its tests under Wine (its own prefix, code page 936), then each libFuzzer target of the
# file loaders and the festival list import for 30 seconds. A run leaves the tree as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup-machine.sh"

"$here/tools/build.sh" host
"$here/tools/build.sh" win32

status=0
# Wine exports every function, so only the import tables show a binary that would not load on
# Windows 2000 SP4 or XP SP3. The checker lies in shared/ beside the checkout.
echo "== imports that Windows 2000 and XP lack, in every binary of dist/"
checker="$here/../shared/tools/check-old-windows"
if [ ! -f "$checker" ]; then
    echo "test.sh: the old-Windows import check is missing ($checker)" >&2
    status=1
elif ! python3 "$checker" "$here/dist"; then
    echo "test.sh: a binary of dist/ imports a function that Windows 2000 or XP lacks (listed above)" >&2
    status=1
fi

logs="$here/build/test-logs"
mkdir -p "$logs"
echo "== native tests"
( cd "$here/build/host" && ctest --output-on-failure -j "$(nproc)" ) 2>&1 | tee "$logs/host.log" || status=1

echo "== Windows tests under Wine"
"$here/tools/wine-session.sh" stop "$here/build/win32"   # no stale server from an earlier run
"$here/tools/wine-session.sh" stop "$here/build/win32/tests/velmora"
( cd "$here/build/win32" && ctest --output-on-failure -j "$(nproc)" --timeout 300 ) 2>&1 | tee "$logs/win32.log" || status=1
"$here/tools/wine-session.sh" stop "$here/build/win32"
"$here/tools/wine-session.sh" stop "$here/build/win32/tests/velmora"   # the main program's tests have their own

echo "== fuzzing the file loaders"
for target in binstream xml fst; do
    "$here/tools/fuzz.sh" "$target" 30 || status=1
done

# One closing line over both test runs: "N passed, M failed".
passed=0 failed=0
for log in "$logs/host.log" "$logs/win32.log"; do
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" 2>/dev/null | tail -n 1 || true)
    if [ -z "$line" ]; then status=1; continue; fi
    f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    t=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
    passed=$((passed + t - f)); failed=$((failed + f))
done
[ "$failed" -eq 0 ] || status=1
echo "tests: $passed passed, $failed failed"

# Tools, tests and fuzzers write only under build/ or a temporary folder: after a run the tree
# is as clean as git keeps it (so run this on a committed tree).
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    dirty=$(git -C "$here" status --porcelain)
    if [ -n "$dirty" ]; then
        echo "test.sh: the run left the tree changed (git status):" >&2
        printf '%s\n' "$dirty" >&2
        status=1
    fi
fi
exit $status
