#!/usr/bin/env bash
# Builds the native benchmarks optimised and without sanitizers (build/bench) and runs them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tinyxml=$("$here/tools/fetch-tinyxml.sh" "$here/build")
cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINYXML_DIR="$tinyxml" >/dev/null
cmake --build "$here/build/bench" --target core_bench >/dev/null
# From build/bench: whatever the core writes into its working folder stays in the build.
cd "$here/build/bench"
"$here/build/bench/bin/core_bench" "$@"
