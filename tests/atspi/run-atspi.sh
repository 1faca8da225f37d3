#!/usr/bin/env bash
# Runs a check of what a screen reader sees: a private X server (Xvfb), a
# private D-Bus session whose accessibility bus starts on demand, and then
#   /usr/bin/python3 <python-script> <Demo-binary>
# Everything started here is ended on exit, whatever the outcome.
# Usage: run-atspi.sh <python-script> <Demo-binary>
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 <python-script> <Demo-binary>" >&2
    exit 2
fi
script=$1
demo=$2
for tool in Xvfb dbus-run-session xdotool /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "run-atspi.sh: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
session=
cleanup() {
    # The session's process group holds the bus daemons, the demo and the script.
    [ -n "$session" ] && kill -TERM -- "-$session" 2>/dev/null || true
    [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null || true
    sleep 0.2
    [ -n "$session" ] && kill -KILL -- "-$session" 2>/dev/null || true
    [ -n "$xvfb" ] && kill -KILL "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 5.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "run-atspi.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export LC_ALL=${LC_ALL:-C.UTF-8}
export KALENDO_ATSPI_PIDFILE="$work/demo.pid"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# Bounded in time even when the script hangs: timeout ends the whole group after 150 s.
setsid timeout -k 5 150 dbus-run-session -- /usr/bin/python3 "$script" "$demo" &
session=$!
set +e
wait "$session"
rc=$?
set -e
exit $rc
