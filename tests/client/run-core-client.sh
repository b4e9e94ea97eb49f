#!/usr/bin/env bash
# One step of the client's real-core tests.
#   run-core-client.sh DIST CLIENT_EXE ROOT WINE_RUN [WINE_RUN_ARGS...] STEP
# setup:    three program folders under ROOT (a copy of dist/ and the client each; "missing"
#           without Almacore.dll; "xp" with the client renamed and shown Windows XP), the
#           prefix's registrations saved, the control registered;
# fallback: the core unregistered, the client registers and starts it;
# realcore: the core registered, the client's wrappers against it (Windows 7);
# missing:  no core library and no registration: the start gives 1;
# winxp:    what an explicit end, a failed start and the unload leave registered;
# cleanup:  the saved registrations put back;
# all:      every step in this order, the cleanup also after a failed step. The COM and control
#           tests' fixtures share the prefix's registry: run as one step under their lock, the
#           whole sequence sits between two of their steps and leaves what it found.
set -u
dist=$1 client=$2 root=$3
shift 3
step=${!#}
wine_run=("${@:1:$#-1}")

windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
program=$root/program missing=$root/missing xp=$root/xp
saved=$(windows_path "$root/registrations.txt")
app_defaults='HKCU\Software\Wine\AppDefaults'

quiet() { "${wine_run[@]}" "$@" >/dev/null 2>&1; }
# A filter that matches no test would pass silently: at least one test must have run.
run_tests() {  # FOLDER EXE FILTER
    local output rc
    output=$(cd "$1" && "${wine_run[@]}" "./$2" --gtest_color=no "--gtest_filter=$3" 2>&1)
    rc=$?
    printf '%s\n' "$output"
    [ $rc -eq 0 ] || return $rc
    grep -Eq '\[  PASSED  \] [1-9][0-9]* test' <<<"$output" || { echo "no test matched $3"; return 1; }
}
regsvr32() {  # [/u] FILE
    quiet regsvr32 /s "${@:1:$#-1}" "$(windows_path "${!#}")"
}

case "$step" in
    setup)
        rm -rf "$root" && mkdir -p "$program" "$missing" "$xp" || exit 1
        for folder in "$program" "$missing" "$xp"; do cp -r "$dist"/. "$folder"/ || exit 1; done
        cp "$client" "$program"/core_client_tests.exe && cp "$client" "$missing"/core_client_tests.exe &&
            cp "$client" "$xp"/core_client_xp.exe || exit 1
        rm -f "$missing"/Almacore.dll
        quiet reg add "$app_defaults\\core_client_tests.exe" /v Version /d win7 /f || exit 1
        quiet reg add "$app_defaults\\core_client_xp.exe" /v Version /d winxp /f || exit 1
        (cd "$program" && "${wine_run[@]}" ./core_client_tests.exe "--save-registrations=$saved") || exit 1
        regsvr32 "$program/Umbrix.ocx" || { echo "regsvr32 of Umbrix.ocx failed"; exit 1; } ;;
    fallback)
        regsvr32 /u "$program/Almacore.dll"
        run_tests "$program" core_client_tests.exe 'Fallback.AnUnregisteredCore*' ;;
    realcore)
        regsvr32 "$program/Almacore.dll" || { echo "regsvr32 of Almacore.dll failed"; exit 1; }
        run_tests "$program" core_client_tests.exe 'RealCore.*:Win7.*:MessageBox.*' ;;
    missing)
        regsvr32 /u "$program/Almacore.dll"
        run_tests "$missing" core_client_tests.exe 'Fallback.AMissingCore*' ;;
    winxp)
        run_tests "$xp" core_client_xp.exe 'WinXp.*' ;;
    cleanup)
        (cd "$program" && "${wine_run[@]}" ./core_client_tests.exe "--restore-registrations=$saved")
        rc=$?
        quiet reg delete "$app_defaults\\core_client_tests.exe" /f
        quiet reg delete "$app_defaults\\core_client_xp.exe" /f
        exit $rc ;;
    all)
        status=0
        if bash "$0" "$dist" "$client" "$root" "${wine_run[@]}" setup; then
            for part in fallback realcore missing winxp; do
                echo "== $part"
                bash "$0" "$dist" "$client" "$root" "${wine_run[@]}" "$part" || status=1
            done
        else
            status=1
        fi
        bash "$0" "$dist" "$client" "$root" "${wine_run[@]}" cleanup || status=1
        exit $status ;;
    *) echo "run-core-client.sh: setup, fallback, realcore, missing, winxp, cleanup or all" >&2; exit 2 ;;
esac
