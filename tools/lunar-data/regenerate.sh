#!/usr/bin/env bash
# Regenerates data/Data/LunarTable.dat and data/Data/SolarTerms.dat:
#   1. the pinned lunar-javascript package gives the text forms (generate.js);
#   2. the core's own encoders write the .dat files and read them back (lunar_table_build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
(cd "$here" && npm ci --no-audit --no-fund >/dev/null)
"$root/tools/build.sh" host >/dev/null
mkdir -p "$root/build/lunar-data" "$root/data/Data"
node "$here/generate.js" "$root/build/lunar-data"
"$root/build/host/bin/lunar_table_build" "$root/build/lunar-data" "$root/data/Data"
