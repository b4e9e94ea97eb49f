#!/usr/bin/env bash
# Configures and builds one of the two builds.   build.sh host|win32
#   host:  native g++, the portable core and its tests, with AddressSanitizer and UBSan;
#   win32: MinGW-w64 i686, every deliverable and all tests (run under Wine), dist/ staged.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?host or win32}
root="$here/build"
tinyxml=$("$here/tools/fetch-tinyxml.sh" "$root")
jobs=$(nproc)
case "$kind" in
    host)
        cmake -S "$here" -B "$root/host" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALM_SANITIZE=ON \
            -DTINYXML_DIR="$tinyxml" >/dev/null
        cmake --build "$root/host" -j "$jobs" ;;
    win32)
        cmake -S "$here" -B "$root/win32" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-i686.cmake" -DTINYXML_DIR="$tinyxml" >/dev/null
        cmake --build "$root/win32" -j "$jobs" ;;
    *) echo "build.sh: host or win32" >&2; exit 2 ;;
esac
