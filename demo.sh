#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the demo: on the Wayland display when
# one answers, else on the X display, else under xvfb-run with a screenshot saved to demo.png.
#   ./demo.sh records [--db FILE]   the records example instead (screenshot: records.png)
#   ./demo.sh quick [--controls-style NAME] [--dark] [--rtl] [--open] [--calendar NAME]   the QML order form (screenshot: quick.png)
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
kalendo_need_packages "${KALENDO_BUILD_PACKAGES[@]}" xvfb xauth
# Only the library, the Demo and the examples it starts: the tests and benchmarks wait for ./test.sh.
kalendo_build build -- kalendo_demo

program=build/demo/Demo
name=demo
if [ "${1:-}" = records ]; then
    shift
    program=build/examples/records/records
    name=records
    [ -x "$program" ] || { echo "The records example needs Qt SQL (libqt6sql6-sqlite, qt6-base-dev)." >&2; exit 1; }
elif [ "${1:-}" = quick ]; then
    shift
    program=build/examples/quick/quickorder
    name=quick
    [ -x "$program" ] || { echo "The QML order form needs Qt Quick Controls (qt6-declarative-dev)." >&2; exit 1; }
fi

# Whether a Wayland compositor answers on $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR, or a path).
wayland_answers() {
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
    [ -S "$socket" ] || return 1
    python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.settimeout(2); s.connect(sys.argv[1])' \
        "$socket" 2>/dev/null
}

if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    if wayland_answers; then
        export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-wayland}
        exec "$program" "$@"
    fi
    if [ -n "${DISPLAY:-}" ]; then
        echo "demo.sh: no Wayland compositor answers on '$WAYLAND_DISPLAY'; using the X display $DISPLAY" >&2
    else
        echo "demo.sh: no Wayland compositor answers on '$WAYLAND_DISPLAY' and there is no X display; using Xvfb" >&2
    fi
    unset WAYLAND_DISPLAY
fi
if [ -n "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
    exec "$program" "$@"
fi
out="$PWD/$name.png"
status=0
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$program" --screenshot "$out" "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "No display: the $name ran under Xvfb, but no screenshot was saved (status $status)" >&2
    exit "$status"
fi
echo "No display: the $name ran under Xvfb; its screenshot is $out"
