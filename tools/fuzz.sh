#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan/UBSan into build-fuzz/ and runs
# each for $1 seconds on a copy of its seed corpus (fuzz/corpus/<name>/, with the
# dictionary fuzz/<name>.dict when there is one). Prints each target's run length
# and exec count; fails when any target crashes, leaks a report or stops early.
# A crashing input is kept in build-fuzz/artifacts/ for reproduction:
#   build-fuzz/fuzz/fuzz_<name> build-fuzz/artifacts/crash-...
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
    out=$(cmake -S . -B build-fuzz "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ \
        -DKALENDO_FUZZ=ON -DBUILD_TESTING=OFF -DKALENDO_BENCH=OFF -DKALENDO_DESIGNER_PLUGIN=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1) || { echo "$out"; rm -f build-fuzz/CMakeCache.txt; exit 1; }
fi
targets=()
for src in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
done
# Only the fuzz targets and the library they need, not the demo.
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}" >build-fuzz/build.log 2>&1 || {
    tail -50 build-fuzz/build.log
    exit 1
}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# With TZ unset, every local-time conversion makes glibc stat /etc/localtime again;
# a fixed TZ naming the same file keeps the machine's zone without the system call.
export TZ=${TZ:-:/etc/localtime}
mkdir -p build-fuzz/artifacts
status=0
summary=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    bin=build-fuzz/fuzz/$target
    work=$(mktemp -d)
    log=$(mktemp)
    cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
    dict=()
    [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
    echo "== fuzz $name for ${seconds}s"
    start=$(date +%s)
    rc=0
    # -detect_leaks=0: leak checking is off above (Qt keeps its own caches to the end), so
    # libFuzzer's second run of each new input to count its allocations would find nothing.
    "$bin" -max_total_time="$seconds" -detect_leaks=0 -max_len=4096 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/artifacts/"$name"- "${dict[@]}" "$work" >"$log" 2>&1 || rc=$?
    elapsed=$(( $(date +%s) - start ))
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    corpus=$(find "$work" -type f | wc -l)
    if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|libFuzzer|UndefinedBehaviorSanitizer)|runtime error:' "$log"; then
        status=1
        echo "FAILED: fuzz $name (exit $rc after ${elapsed}s)"
        grep -E -A40 'ERROR:|runtime error:|fuzz_[a-z]*: ' "$log" | head -80
        summary+=("$name: FAILED after ${elapsed}s, ${execs:-?} execs")
    else
        summary+=("$name: ${elapsed}s, ${execs:-?} execs, corpus $corpus inputs")
    fi
    echo "${summary[-1]}"
    rm -rf "$work" "$log"
done
echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
exit $status
