#!/usr/bin/env bash
# Builds the native benchmarks optimised and without sanitizers (build/bench) and runs them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tinyxml=$("$here/tools/fetch-tinyxml.sh" "$here/build")
cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINYXML_DIR="$tinyxml" >/dev/null
cmake --build "$here/build/bench" --target core_bench >/dev/null
"$here/build/bench/bin/core_bench" "$@"
