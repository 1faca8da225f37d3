#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan/UBSan into build-fuzz/ and runs
# each for $1 seconds on a copy of its seed corpus; fails on any crash or report.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
if [ ! -f build-fuzz/CMakeCache.txt ]; then
    cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DKALENDO_FUZZ=ON -DBUILD_TESTING=OFF -DKALENDO_BENCH=OFF -DKALENDO_DESIGNER_PLUGIN=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build-fuzz -j"$(nproc)" >/dev/null
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for bin in build-fuzz/fuzz/fuzz_*; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin"); name=${name#fuzz_}
    work=$(mktemp -d)
    cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
    echo "== fuzz $name for ${seconds}s"
    if ! "$bin" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=1 "$work" 2>"$work.log"; then
        status=1
        tail -40 "$work.log"
    fi
    grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$work.log" | tail -2 || true
    rm -rf "$work" "$work.log"
done
exit $status
