#!/usr/bin/env bash
# One step of the registered-client fixture.
#   run-client.sh DIST CLIENT_EXE PROGRAM_DIR WINE_RUN [WINE_RUN_ARGS...] register|client|unregister
# register:   a fresh program folder (a copy of dist/ and the client), regsvr32 /s of its
#             Almacore.dll, then the client checks every registry entry;
# client:     the client creates the objects by ProgID and drives them;
# unregister: regsvr32 /s /u, then the client checks that the entries are gone.
set -u
dist=$1 client=$2 program=$3
shift 3
step=${!#}
wine_run=("${@:1:$#-1}")

windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
library=$(windows_path "$program/Almacore.dll")
# A filter that matches no test would pass silently: at least one test must have run.
run_client() {
    local output rc
    output=$(cd "$program" && "${wine_run[@]}" ./com_client.exe --gtest_color=no "--gtest_filter=$1" 2>&1)
    rc=$?
    printf '%s\n' "$output"
    [ $rc -eq 0 ] || return $rc
    grep -Eq '\[  PASSED  \] [1-9][0-9]* test' <<<"$output" || { echo "no test matched $1"; return 1; }
}

case "$step" in
    register)
        rm -rf "$program" && mkdir -p "$program" || exit 1
        cp -r "$dist"/. "$program"/ && cp "$client" "$program"/com_client.exe || exit 1
        "${wine_run[@]}" regsvr32 /s "$library"
        rc=$?
        [ $rc -eq 0 ] || { echo "regsvr32 /s failed with $rc"; exit 1; }
        run_client 'Registered.*' ;;
    client)
        run_client 'Client.*' ;;
    unregister)
        "${wine_run[@]}" regsvr32 /s /u "$library"
        rc=$?
        [ $rc -eq 0 ] || { echo "regsvr32 /s /u failed with $rc"; exit 1; }
        run_client 'Unregistered.*' ;;
    *) echo "run-client.sh: register, client or unregister" >&2; exit 2 ;;
esac
