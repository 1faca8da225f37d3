#!/usr/bin/env bash
# Installs the build in $1 into a temporary prefix and uses it the ways a developer
# would: the consumer example built with find_package(Kalendo) and run, the same
# program compiled with pkg-config's flags, and the Designer plugin (when built)
# found in Qt's plugin folder below the prefix with its library resolved.
# The headers installed must be exactly the public ones, each usable on its own.
set -euo pipefail
build=${1:-build}
[ -f "$build/libKalendo.so" ] || { echo "package check: no library in $build"; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

lib=$(find "$prefix" -name libKalendo.so -print -quit)
[ -n "$lib" ] || { echo "package check: libKalendo.so was not installed"; exit 1; }
libdir=$(dirname "$lib")
export PKG_CONFIG_PATH="$libdir/pkgconfig"

# What a host may include; anything else installed would look like API.
public=(DateDelegate.h DayInfo.h LocalePattern.h PlatformError.h PropertyBag.h RangePreset.h SqlRefusalReason.h Translations.h UserControl.h hvDatePicker.h kalendo_export.h kalendo_version.h)
expected=$(printf 'Kalendo\n'; printf 'Kalendo/%s\n' "${public[@]}")
installed=$(cd "$prefix/include" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] || {
    echo "package check: the installed headers are not the public set"
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed") || true
    exit 1
}
for header in "${public[@]}"; do
    # The Qt SQL helper is for hosts that link Qt SQL themselves.
    sql=()
    [ "$header" = SqlRefusalReason.h ] && read -ra sql <<<"$(pkg-config --cflags Qt6Sql)"
    # shellcheck disable=SC2046
    echo "#include <Kalendo/$header>" | c++ -std=c++20 -fPIC -fsyntax-only -x c++ - $(pkg-config --cflags kalendo) "${sql[@]}" || {
        echo "package check: <Kalendo/$header> does not compile on its own"; exit 1; }
done
echo "package check: include/Kalendo holds the ${#public[@]} public headers, each compiling on its own"

cmake -S examples/consumer -B "$prefix/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer-build" -j"$(nproc)" >/dev/null
LD_LIBRARY_PATH="$libdir" QT_QPA_PLATFORM=offscreen "$prefix/consumer-build/consumer" --smoke

# Qt wants position-independent code; its .pc files do not say so.
# shellcheck disable=SC2046
c++ -std=c++20 -fPIC examples/consumer/main.cpp $(pkg-config --cflags --libs kalendo) -o "$prefix/consumer-pc"
LD_LIBRARY_PATH="$libdir" QT_QPA_PLATFORM=offscreen "$prefix/consumer-pc" --smoke

if [ -f "$build/plugins/designer/libkalendowidgets.so" ]; then
    plugin="$libdir/qt6/plugins/designer/libkalendowidgets.so"
    [ -f "$plugin" ] || { echo "package check: the Designer plugin is not at $plugin"; exit 1; }
    # Its run path must find libKalendo next to it in the prefix, without LD_LIBRARY_PATH.
    found=$(env -u LD_LIBRARY_PATH ldd "$plugin" | awk '/libKalendo\.so/ {print $3}')
    [ "$(readlink -f "$found")" = "$(readlink -f "$lib")" ] || {
        echo "package check: the plugin finds libKalendo at '$found', not in the prefix"; exit 1; }
    echo "package check: Designer plugin installed in $(realpath --relative-to="$prefix" "$(dirname "$plugin")")"
fi
echo "package check: installed into a temporary prefix; find_package(Kalendo) and pkg-config work"
