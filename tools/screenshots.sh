#!/usr/bin/env bash
# Takes the README's pictures from the real programs under Xvfb, in docs/images/:
# demo.png (the demo), demo-picker-focus.png (the picker reached by Tab, with its
# focus frame), dialog.png (the calendar dialog opened by a real click on the
# demo's picker), dialog-dark.png (the same with Demo --dark: Fusion on a dark
# palette), demo-de.png and dialog-de.png (German), dialog-rtl.png (a Hebrew
# locale, right to left), demo-fa.png, dialog-fa.png and dialog-ar.png (Persian
# and Arabic), and dialog-dayrules.png / dialog-dayrules-dark.png (the
# examples/dayrules form: Sundays closed, two holidays, week numbers), and range.png,
# range-dark.png, range-rtl.png (the examples/booking range pick), dialog-jalali.png (the
# Persian calendar under fa_IR) and dialog-islamic.png (Islamic civil under ar_SA). Needs xvfb,
# xdotool, imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
kalendo_need_packages xvfb xauth xdotool imagemagick
kalendo_build build >/dev/null
out=docs/images
mkdir -p "$out"

# shoot LOCALE DEMO-PNG DIALOG-PNG [Demo options]; an empty DEMO-PNG takes only the dialog.
shoot() {
    local locale=$1
    shift
    LANG=$locale LC_ALL=$locale LANGUAGE= xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        set -e
        demoPng=$1; dialogPng=$2; shift 2
        build/demo/Demo "$@" >/dev/null 2>&1 &
        demo=$!
        trap "kill $demo 2>/dev/null || true" EXIT
        for i in $(seq 150); do win=$(xdotool search --name "^Kalendo Demo$" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.2; done
        sleep 0.5
        if [ -n "$demoPng" ]; then
            import -window "$win" "$demoPng"
            # Text box, Exit, picker.
            xdotool key Tab key Tab
            sleep 0.5
            import -window "$win" "${demoPng%.png}-picker-focus.png"
            xdotool key shift+Tab key shift+Tab
        fi
        eval "$(xdotool getwindowgeometry --shell "$win")"
        # The picker stands at 2625, 315 twips: 175, 21 pixels, 24 by 22; mirrored right to left.
        x=187
        case "${LANG%%_*}" in he|ar|fa) x=$((WIDTH - 187)) ;; esac
        xdotool mousemove $((X + x)) $((Y + 32)) click 1
        for i in $(seq 150); do dlg=$(xdotool search --name "^Halvane Demo$" 2>/dev/null | head -1) && [ -n "$dlg" ] && break; sleep 0.2; done
        sleep 0.5
        import -window "$dlg" "$dialogPng"
    ' shoot "$@"
}

shoot C.UTF-8 "$out/demo.png" "$out/dialog.png"
shoot C.UTF-8 "" "$out/dialog-dark.png" --dark
shoot de_DE.UTF-8 "$out/demo-de.png" "$out/dialog-de.png"
shoot he_IL.UTF-8 "" "$out/dialog-rtl.png"
shoot fa_IR.UTF-8 "$out/demo-fa.png" "$out/dialog-fa.png"
shoot ar_SA.UTF-8 "" "$out/dialog-ar.png"
shoot fa_IR.UTF-8 "" "$out/dialog-jalali.png" --calendar jalali
shoot ar_SA.UTF-8 "" "$out/dialog-islamic.png" --calendar islamic
for mode in light dark; do
    name=dialog-dayrules.png
    args=()
    [ $mode = dark ] && name=dialog-dayrules-dark.png && args=(--dark)
    LANG=C.UTF-8 LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1024x768x24" \
        build/examples/dayrules/dayrules "${args[@]}" --screenshot "$out/$name"
done
# The range dialog of examples/booking: a start chosen, the pointer's preview into the next month.
for mode in light dark rtl; do
    name=range.png
    args=()
    [ $mode = dark ] && name=range-dark.png && args=(--dark)
    [ $mode = rtl ] && name=range-rtl.png && args=(--rtl)
    LANG=C.UTF-8 LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1024x768x24" \
        build/examples/booking/booking "${args[@]}" --screenshot "$out/$name"
done
# The German focus picture is a by-product.
rm -f "$out/demo-de-picker-focus.png" "$out/demo-fa-picker-focus.png"
echo "Saved demo.png, demo-picker-focus.png, dialog.png, dialog-dark.png, demo-de.png, dialog-de.png, dialog-rtl.png," \
     "demo-fa.png, dialog-fa.png, dialog-ar.png," \
     "dialog-dayrules.png, dialog-dayrules-dark.png, range.png, range-dark.png, range-rtl.png, dialog-jalali.png" \
     "and dialog-islamic.png in $out"
