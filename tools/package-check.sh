#!/usr/bin/env bash
# Installs the build in $1 into a temporary prefix and builds the consumer example
# against it with find_package(Kalendo), so a broken package fails the test run.
set -euo pipefail
build=${1:-build}
[ -f "$build/libKalendo.so" ] || { echo "package check: no library in $build"; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S examples/consumer -B "$prefix/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer-build" -j"$(nproc)" >/dev/null
LD_LIBRARY_PATH="$prefix/lib:$prefix/lib/x86_64-linux-gnu" QT_QPA_PLATFORM=offscreen \
    "$prefix/consumer-build/consumer" --smoke
PKG_CONFIG_PATH="$prefix/lib/x86_64-linux-gnu/pkgconfig:$prefix/lib/pkgconfig" pkg-config --modversion kalendo >/dev/null
echo "package check: installed into a temporary prefix; find_package(Kalendo) and pkg-config work"
