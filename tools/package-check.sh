#!/usr/bin/env bash
# Installs the build in $1 into a temporary prefix and uses it the ways a developer
# would: the consumer example built with find_package(Kalendo) and run, the same
# program compiled with pkg-config's flags, the core alone (find_package(Kalendo
# COMPONENTS Core) and kalendo-core.pc, no Qt Widgets linked), a QML program
# importing the installed module Kalendo (when built), and the Designer plugin
# (when built) found in Qt's plugin folder below the prefix with its library resolved.
# The headers installed must be exactly the public ones, each usable on its own.
set -euo pipefail

# Prints (and so succeeds on) the Kalendo libraries an ldd listing could not find.
unresolved() { grep -E 'libKalendo.*not found' <<<"$1"; }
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

# The core alone: a program of Qt Core without Qt Widgets anywhere in what it loads.
cmake -S examples/consumer/core -B "$prefix/consumer-core-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer-core-build" >/dev/null
for core in "$prefix/consumer-core-build/consumer-core" "$prefix/consumer-core-pc"; do
    if [ "$core" = "$prefix/consumer-core-pc" ]; then
        # shellcheck disable=SC2046
        c++ -std=c++20 -fPIC examples/consumer/core/main.cpp $(pkg-config --cflags --libs kalendo-core) -o "$core"
    fi
    LD_LIBRARY_PATH="$libdir" "$core"
    if LD_LIBRARY_PATH="$libdir" ldd "$core" | grep -q 'libQt6Widgets'; then
        echo "package check: $(basename "$core") loads Qt Widgets"; exit 1
    fi
done

if [ -f "$build/qml/Kalendo/qmldir" ]; then
    qmldir=$(pkg-config --variable=qmldir kalendo-quick)
    [ -f "$qmldir/Kalendo/qmldir" ] || { echo "package check: the QML module is not in $qmldir/Kalendo"; exit 1; }
    cmake -S examples/consumer/quick -B "$prefix/consumer-quick-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$prefix/consumer-quick-build" >/dev/null
    LD_LIBRARY_PATH="$libdir" QT_QPA_PLATFORM=offscreen "$prefix/consumer-quick-build/consumer-quick"
    # Found through QML_IMPORT_PATH as well, as a program that knows nothing of the prefix finds it.
    # shellcheck disable=SC2046
    c++ -std=c++20 -fPIC examples/consumer/quick/main.cpp $(pkg-config --cflags --libs kalendo-quick Qt6Quick) \
        -o "$prefix/consumer-quick-pc"
    LD_LIBRARY_PATH="$libdir" QML_IMPORT_PATH="$qmldir" QT_QPA_PLATFORM=offscreen "$prefix/consumer-quick-pc"
    # Qt loads the plugin into programs that know nothing of the prefix: its libraries and theirs resolve from it.
    plugin="$qmldir/Kalendo/libKalendoQuickplugin.so"
    if unresolved "$(env -u LD_LIBRARY_PATH ldd "$plugin")"; then
        echo "package check: the QML plugin's libraries are not all found in the prefix"; exit 1
    fi
    echo "package check: import Kalendo works from $(realpath --relative-to="$prefix" "$qmldir")"
fi

if [ -f "$build/plugins/designer/libkalendowidgets.so" ]; then
    plugin="$libdir/qt6/plugins/designer/libkalendowidgets.so"
    [ -f "$plugin" ] || { echo "package check: the Designer plugin is not at $plugin"; exit 1; }
    # Its run path must find libKalendo next to it in the prefix, without LD_LIBRARY_PATH.
    deps=$(env -u LD_LIBRARY_PATH ldd "$plugin")
    found=$(awk '/libKalendo\.so/ {print $3}' <<<"$deps")
    [ "$(readlink -f "$found")" = "$(readlink -f "$lib")" ] || {
        echo "package check: the plugin finds libKalendo at '$found', not in the prefix"; exit 1; }
    if unresolved "$deps"; then
        echo "package check: the Designer plugin's libraries are not all found in the prefix"; exit 1
    fi
    echo "package check: Designer plugin installed in $(realpath --relative-to="$prefix" "$(dirname "$plugin")")"
fi
echo "package check: installed into a temporary prefix; find_package(Kalendo) and pkg-config work"
