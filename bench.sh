#!/usr/bin/env bash
# Builds into build-bench/ (Release) and runs every benchmark on the offscreen
# platform, then prints each ratio against its target.
#   ./bench.sh              every benchmark
#   ./bench.sh pick ...     only the named ones (bench_pick, ...)
# BENCH_ARGS passes extra Google Benchmark flags to each program, e.g.
#   BENCH_ARGS=--benchmark_repetitions=3 ./bench.sh
# Speed depends on the machine's load: the load averages are printed with the figures.
# Installs only what the benchmarks need (KALENDO_BENCH_PACKAGES in tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

kalendo_need_packages "${KALENDO_BENCH_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8

# Only the benchmark programs and what they start; no tests (BUILD_TESTING off).
kalendo_build build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -- kalendo_bench

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
echo "machine: $(nproc) cores, load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for prog in build-bench/bench/bench_*; do
    [ -f "$prog" ] && [ -x "$prog" ] || continue
    name=$(basename "$prog")
    if [ $# -gt 0 ]; then
        wanted=0
        for w in "$@"; do [ "$name" = "bench_$w" ] || [ "$name" = "$w" ] && wanted=1; done
        [ $wanted -eq 1 ] || continue
    fi
    echo
    echo "=== $name"
    # shellcheck disable=SC2086
    if ! "$prog" ${BENCH_ARGS:-} | tee -a "$log"; then
        echo "$name failed" >&2
        failed=1
    fi
done

echo
echo "=== Against the targets (load after: $(cut -d' ' -f1-3 /proc/loadavg))"
# Google Benchmark's colour codes can stand before a line the program prints next: strip them first.
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep '^RATIO ' | sed 's/^RATIO /  /' || echo "  no ratios (nothing run?)"
if grep -q 'NOT MEASURED' "$log"; then
    failed=1
fi
exit $failed
