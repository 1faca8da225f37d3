#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the demo.
# With no display it runs under xvfb-run and saves a screenshot to demo.png.
#   ./demo.sh records [--db FILE]   the records example instead (screenshot: records.png)
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
kalendo_need_packages "${KALENDO_BUILD_PACKAGES[@]}" xvfb xauth
kalendo_build build

program=build/demo/Demo
name=demo
if [ "${1:-}" = records ]; then
    shift
    program=build/examples/records/records
    name=records
    [ -x "$program" ] || { echo "The records example needs Qt SQL (libqt6sql6-sqlite, qt6-base-dev)." >&2; exit 1; }
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "$@"
fi
out="$PWD/$name.png"
xvfb-run -a -s "-screen 0 1024x768x24" "$program" --screenshot "$out" "$@"
echo "No display: the $name ran under Xvfb; its screenshot is $out"
