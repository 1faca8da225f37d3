#!/usr/bin/env bash
# Runs a check of the Demo on a Wayland compositor: weston in a private runtime folder, either
# headless or (with --x11) as a window of a private X server (Xvfb) so that xdotool can give it real
# pointer input; a private D-Bus session whose accessibility bus starts on demand; then
#   /usr/bin/python3 <python-script> <Demo-binary> [script arguments]
# with WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland and KALENDO_WESTON_DEBUG (weston-debug works) set.
# Everything started here is ended on exit, whatever the outcome.
# Usage: run-weston.sh [--x11] <python-script> <Demo-binary> [script arguments]. Exit 77 when a tool is missing.
set -euo pipefail
backend=headless
if [ "${1:-}" = --x11 ]; then
    backend=x11
    shift
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--x11] <python-script> <Demo-binary> [script arguments]" >&2
    exit 2
fi
script=$1
demo=$2
shift 2
tools=(weston weston-debug dbus-run-session /usr/bin/python3 /usr/libexec/at-spi-bus-launcher)
[ $backend = x11 ] && tools+=(Xvfb xdotool)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
[ -e "$(dpkg -L qt6-wayland 2>/dev/null | grep -m1 'libqwayland-generic.so')" ] \
    || { echo "SKIP: Qt's Wayland plugin is not installed (qt6-wayland)"; exit 77; }

work=$(mktemp -d)
groups=()
cleanup() {
    # Each group: weston with its shell helpers, the X server, the bus session with the demo and the script.
    local g
    for g in "${groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null || true; done
    sleep 0.2
    for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
for sig in TERM INT HUP; do trap "echo 'run-weston.sh: stopped by SIG$sig'; exit 1" $sig; done

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/weston.log" ] && { echo "--- weston's log" >&2; tail -n 20 "$work/weston.log" >&2; }
    exit 1
}

export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A plain background and no panel: nothing on the screen but the demo's windows, and no clock that changes.
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff305070
animation=none
startup-animation=none
close-animation=none
focus-animation=none
INI

options=(--use-pixman --socket=kalendo --config="$work/weston.ini" --debug --width=1024 --height=768)
if [ $backend = x11 ]; then
    # Xvfb picks a free display and writes its number to fd 5.
    # Larger than weston's window at its top left, so that the pointer can leave it and come back.
    setsid Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
    groups+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    options+=(--backend=x11-backend.so)
else
    unset DISPLAY
    options+=(--backend=headless-backend.so)
fi
setsid weston "${options[@]}" >"$work/weston.log" 2>&1 &
groups+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/kalendo" ] && WAYLAND_DISPLAY=kalendo weston-debug -l >/dev/null 2>&1 && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/kalendo" ] || fail "weston did not start"
export WAYLAND_DISPLAY=kalendo QT_QPA_PLATFORM=wayland KALENDO_WESTON_DEBUG=1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export LC_ALL=${LC_ALL:-C.UTF-8}
# The checks import each other from the source tree: leave no compiled copies there.
export PYTHONDONTWRITEBYTECODE=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# Bounded in time even when the script hangs: timeout ends the whole group after 150 s.
setsid timeout -k 5 150 dbus-run-session -- /usr/bin/python3 "$script" "$demo" "$@" &
session=$!
groups+=($session)
set +e
wait "$session"
rc=$?
set -e
if [ $rc -ne 0 ] && [ $rc -ne 77 ]; then
    echo "run-weston.sh: the check ended with status $rc"
    echo "--- weston's log"
    tail -n 20 "$work/weston.log"
fi
exit $rc
