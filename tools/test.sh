#!/usr/bin/env bash
# Sets up the machine, builds both builds and runs every test: the native tests under the
# sanitizers, then the Windows build's tests under Wine (its own prefix, code page 936), then
# each libFuzzer target of the file loaders and the festival list import for 30 seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup-machine.sh"

"$here/tools/build.sh" host
"$here/tools/build.sh" win32

status=0
echo "== native tests"
( cd "$here/build/host" && ctest --output-on-failure -j "$(nproc)" ) || status=1

echo "== Windows tests under Wine"
"$here/tools/wine-session.sh" stop "$here/build/win32"   # no stale server from an earlier run
( cd "$here/build/win32" && ctest --output-on-failure -j "$(nproc)" --timeout 300 ) || status=1
"$here/tools/wine-session.sh" stop "$here/build/win32"

echo "== fuzzing the file loaders"
for target in binstream xml fst; do
    "$here/tools/fuzz.sh" "$target" 30 || status=1
done
exit $status
