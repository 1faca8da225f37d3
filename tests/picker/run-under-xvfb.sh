#!/usr/bin/env bash
# Runs a test program on a private X server (Xvfb) of its own, bounded in time;
# the server is ended on exit, whatever the outcome. Exit 77 when a tool is missing.
# Usage: run-under-xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
for tool in Xvfb xdotool timeout; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null || true
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 5, so parallel runs never meet.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "run-under-xvfb.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export HOME=$work XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
unset WAYLAND_DISPLAY
set +e
timeout -k 5 90 "$@"
rc=$?
set -e
exit $rc
