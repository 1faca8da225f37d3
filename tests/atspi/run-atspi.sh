#!/usr/bin/env bash
# Runs an AT-SPI script against the demo as a screen reader meets it: on a fresh
# Xvfb display, in a private D-Bus session that starts its own accessibility bus.
# Everything started here ends with the script, whatever happens.
#   run-atspi.sh <python-script> <Demo-binary>
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 <python-script> <Demo-binary>" >&2
    exit 2
fi
script=$1
demo=$2
for tool in Xvfb dbus-run-session xdotool /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    # The demo, if the script could not end it, then the display.
    if [ -s "$work/demo.pid" ]; then
        kill "$(cat "$work/demo.pid")" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number: parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "$0: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 KALENDO_ATSPI_PIDFILE="$work/demo.pid"
unset WAYLAND_DISPLAY
# The Debian modules (pyatspi) are only seen by the system's Python.
timeout -k 5 150 dbus-run-session -- /usr/bin/python3 "$script" "$demo"
