#!/usr/bin/env bash
# Unpacks TinyXML 2.6.2 from Debian's source package (its patches applied) under the build folder.
# Usage: fetch-tinyxml.sh BUILD_ROOT ; prints the source folder.
set -euo pipefail
root=${1:?build root}
deps="$root/_deps"
mkdir -p "$deps"
src=$(ls -d "$deps"/tinyxml-2.6.2* 2>/dev/null | head -n 1 || true)
if [ -z "$src" ] || [ ! -f "$src/tinyxml.cpp" ]; then
    ( cd "$deps" && apt-get source -q tinyxml >"$deps/apt-source.log" 2>&1 ) || {
        cat "$deps/apt-source.log" >&2; exit 1; }
    src=$(ls -d "$deps"/tinyxml-2.6.2* | head -n 1)
fi
[ -f "$src/tinyxml.cpp" ] || { echo "fetch-tinyxml: no tinyxml.cpp in $src" >&2; exit 1; }
echo "$src"
