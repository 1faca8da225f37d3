#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the demo.
# With no display it runs under xvfb-run and saves a screenshot to demo.png.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
kalendo_need_packages "${KALENDO_BUILD_PACKAGES[@]}" xvfb xauth
kalendo_build build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/demo/Demo "$@"
fi
out="$PWD/demo.png"
xvfb-run -a -s "-screen 0 1024x768x24" build/demo/Demo --screenshot "$out" "$@"
echo "No display: the demo ran under Xvfb; its screenshot is $out"
