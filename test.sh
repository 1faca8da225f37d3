#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test with ctest.
#   ./test.sh              the whole suite
#   ./test.sh --sanitize   the suite under AddressSanitizer and UBSan, in build-sanitize/
#   ./test.sh --fuzz SECS  each fuzz target for SECS seconds, in build-fuzz/
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

mode=normal
fuzz_seconds=60
case "${1:-}" in
    --sanitize) mode=sanitize ;;
    --fuzz) mode=fuzz; fuzz_seconds=${2:-60} ;;
    "") ;;
    *) echo "usage: $0 [--sanitize | --fuzz SECONDS]" >&2; exit 2 ;;
esac

kalendo_need_packages "${KALENDO_BUILD_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen

case $mode in
    normal)
        kalendo_build build
        ctest --test-dir build --output-on-failure -j"$(nproc)"
        ;;
    sanitize)
        kalendo_need_packages clang libclang-rt-14-dev
        # clang builds this tree several times faster than g++ does with the sanitizers on.
        kalendo_build build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DKALENDO_SANITIZE=ON -DKALENDO_BENCH=OFF \
            -DKALENDO_DESIGNER_PLUGIN=OFF
        # Leak checking is off: Qt keeps its singletons until exit, uninstrumented.
        ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
        ;;
    fuzz)
        kalendo_need_packages clang libclang-rt-14-dev
        [ -x tools/fuzz.sh ] || { echo "no fuzz targets yet"; exit 0; }
        tools/fuzz.sh "$fuzz_seconds"
        ;;
esac
