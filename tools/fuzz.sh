#!/usr/bin/env bash
# Builds the libFuzzer targets natively with clang and runs one of them for a while.
#   fuzz.sh TARGET SECONDS      TARGET: binstream | xml | fst
# The seed corpus under tests/fuzz/corpus/TARGET stays as it is; new inputs go to
# build/fuzz/corpus-TARGET. A crash, leak or sanitizer report fails the run and leaves the
# input in build/fuzz/artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?binstream, xml or fst}
seconds=${2:?seconds}
case "$target" in binstream|xml|fst) ;; *) echo "fuzz.sh: binstream, xml or fst" >&2; exit 2 ;; esac

out="$here/build/fuzz"
# Run from build/fuzz: the core writes its log (".\AlmCore.log") into the working folder.
mkdir -p "$out" && cd "$out"
tinyxml=$("$here/tools/fetch-tinyxml.sh" "$here/build")
cmake -S "$here/tests/fuzz" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DTINYXML_DIR="$tinyxml" >/dev/null
cmake --build "$out" --target "fuzz_$target" >/dev/null

mkdir -p "$out/corpus-$target" "$out/artifacts"
echo "== fuzzing $target for ${seconds}s"
"$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
    "$out/corpus-$target" "$here/tests/fuzz/corpus/$target" 2>"$out/$target.log" || {
    tail -n 60 "$out/$target.log" >&2
    echo "fuzz.sh: $target failed; see $out/$target.log and $out/artifacts/" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/$target.log" || true
