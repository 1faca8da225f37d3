#!/usr/bin/env bash
# The Demo on Xvfb under openbox, driven with xdotool:
#   the Demo's outer frame is centred on the screen;
#   a click on the picker opens the dialog centred over the Demo, transient for it (out of the task bar);
#   dragged elsewhere and closed, the dialog opens again where it was left;
#   Enter writes today's date into the text box; Exit ends the program.
# Usage: demo_under_wm.sh DEMO SCREENSHOT_DIR. Exit 77 when a tool is missing.
set -euo pipefail
demo=$1
shots=$2

for tool in Xvfb openbox xdotool xprop xwininfo import xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$shots"
rm -f "$shots"/*.png

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: stopped after 90 s"; exit 1' TERM INT HUP
# Bounded below ctest's own limit, so that the X server and the window manager always go too.
(sleep 90 & s=$!; trap 'kill $s; exit' TERM; wait $s && kill -TERM $$) >/dev/null 2>&1 &
pids+=($!)

fail() {
    echo "FAIL: $*"
    import -window root "$shots/failure.png" 2>/dev/null || true
    echo "Screenshot: $shots/failure.png"
    [ -s "$work/demo.log" ] && { echo "--- Demo's output"; cat "$work/demo.log"; }
    exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds.
wait_until() {
    local end=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

# A free display of its own, so parallel runs never meet.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <"$work/displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$display
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# Running before the Demo starts, as on a desktop: its startup command runs once it manages windows.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 test -e "$work/wm-ready" || fail "openbox did not start: $(cat "$work/openbox.log")"

KALENDO_MESSAGES=stderr "$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
pids+=($demo_pid)

# The visible top-level window titled exactly $1.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# "x y width height" of a window's client area on the screen.
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print x, y, w, h}'
}
# "x y width height" of the window manager's frame around a window.
frame_geometry() {
    local ext l r t b x y w h
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS) || return 1
    [[ $ext == *=* ]] || return 1
    read -r l r t b <<<"$(echo "${ext#*= }" | tr -d ',')"
    read -r x y w h <<<"$(client_geometry "$1")"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le "$3" ]; }
# centred_in OUTER INNER: the centres of two "x y w h" rectangles lie within 2 px (doubled: halves).
centred_in() {
    local ox oy ow oh ix iy iw ih
    read -r ox oy ow oh <<<"$1"
    read -r ix iy iw ih <<<"$2"
    near $((2 * ox + ow)) $((2 * ix + iw)) 4 && near $((2 * oy + oh)) $((2 * iy + ih)) 4
}
# Pixels from the form's twips (15 a pixel at Xvfb's 96 dpi), as the form description places controls.
px() { echo $(($1 / 15)); }
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
# open_dialog X Y: clicks the picker until the dialog shows (a click while the last modal loop
# is still ending reaches nobody), at most three times.
open_dialog() {
    local attempt
    for attempt in 1 2 3; do
        click_at "$1" "$2"
        wait_until 5 window_named "Halvane Demo" && return 0
    done
    return 1
}

wait_until 20 window_named "Kalendo Demo" || fail "the Demo's window did not appear"
demo_win=$(window_named "Kalendo Demo")
screen="0 0 1024 768"
demo_centred() { centred_in "$screen" "$(frame_geometry "$demo_win")"; }
wait_until 10 demo_centred || fail "the Demo's frame is not centred on the screen: $(frame_geometry "$demo_win")"
demo_frame=$(frame_geometry "$demo_win")
read -r cx cy _ _ <<<"$(client_geometry "$demo_win")"
echo "Demo: frame $demo_frame, centred on $screen"
import -window root "$shots/1-demo.png"

# The picker: 2625, 315 twips, 360 by 330.
picker_x=$((cx + $(px 2625) + $(px 180)))
picker_y=$((cy + $(px 315) + $(px 165)))
open_dialog $picker_x $picker_y || fail "a click on the picker opened no dialog"
dialog=$(window_named "Halvane Demo")
wait_until 5 frame_geometry "$dialog" || fail "the dialog was not framed"
first=$(frame_geometry "$dialog")
centred_in "$demo_frame" "$first" || fail "the dialog ($first) is not centred over the Demo ($demo_frame)"
echo "Dialog: frame $first, centred over the Demo"

transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR)
state=$(xprop -id "$dialog" _NET_WM_STATE)
if [[ $(printf '%d' "${transient##* }" 2>/dev/null) != "$demo_win" && $state != *_NET_WM_STATE_SKIP_TASKBAR* ]]; then
    fail "the dialog may show in the task bar: $transient; $state"
fi
echo "Dialog: $transient"
import -window root "$shots/2-dialog-first.png"

# A real drag by the title bar, 150 px right and 100 px down.
read -r fx fy _ _ <<<"$first"
xdotool mousemove --sync $((fx + 80)) $((fy + 8)) mousedown 1
for _ in $(seq 10); do xdotool mousemove_relative --sync 15 10; sleep 0.02; done
xdotool mouseup 1
moved() { local x y; read -r x y _ _ <<<"$(frame_geometry "$dialog")"; near "$x" $((fx + 150)) 2 && near "$y" $((fy + 100)) 2; }
wait_until 5 moved || fail "the drag did not move the dialog: $(frame_geometry "$dialog")"
dragged=$(frame_geometry "$dialog")
echo "Dialog: dragged to $dragged"

xdotool key Escape
hidden() { [ -z "$(window_named "Halvane Demo")" ]; }
wait_until 5 hidden || fail "Esc did not close the dialog"

open_dialog $picker_x $picker_y || fail "the second click opened no dialog"
dialog=$(window_named "Halvane Demo")
wait_until 5 frame_geometry "$dialog" || fail "the dialog was not framed again"
again=$(frame_geometry "$dialog")
read -r ax ay _ _ <<<"$again"
read -r dx dy _ _ <<<"$dragged"
near "$ax" "$dx" 2 && near "$ay" "$dy" 2 || fail "the dialog opened at $again, not where it was left ($dragged)"
echo "Dialog: opened again at $again, where it was left"
import -window root "$shots/3-dialog-again.png"

active() { [ "$(xdotool getactivewindow)" = "$dialog" ]; }
wait_until 5 active || fail "the dialog did not get the focus"
before=$(date +"%b %d, %Y")
xdotool key Return
wait_until 5 hidden || fail "Enter did not close the dialog"
after=$(date +"%b %d, %Y")

# The text box's text, through the clipboard, as a user would copy it.
click_at $((cx + $(px 105) + $(px 1200))) $((cy + $(px 315) + $(px 165)))
xdotool key ctrl+a ctrl+c
copied() { [ -n "$(xclip -o -selection clipboard)" ]; }
wait_until 5 copied || fail "nothing could be copied from the text box"
text=$(xclip -o -selection clipboard)
[ "$text" = "$before" ] || [ "$text" = "$after" ] || fail "the text box holds '$text', not today's date '$after'"
echo "Text box: $text"
import -window root "$shots/4-date-written.png"

# Exit: 2100, 1680 twips, 1000 by 315.
click_at $((cx + $(px 2100) + $(px 500))) $((cy + $(px 1680) + $(px 157)))
gone() { ! kill -0 "$demo_pid" 2>/dev/null; }
wait_until 10 gone || fail "Exit did not end the Demo"
status=0
wait "$demo_pid" || status=$?
[ "$status" -eq 0 ] || fail "the Demo ended with status $status"
echo "Demo: ended by Exit"
echo "Screenshots in $shots"
