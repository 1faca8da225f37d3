#!/usr/bin/env bash
# Takes the README's pictures from the real programs under Xvfb:
# docs/images/demo.png (the demo) and docs/images/dialog.png (the calendar dialog
# opened by a real click on the demo's picker), the same two in German
# (demo-de.png, dialog-de.png) and the right-to-left dialog under a Hebrew
# locale (dialog-rtl.png). Needs xvfb, xdotool, imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
kalendo_need_packages xvfb xauth xdotool imagemagick
kalendo_build build >/dev/null
out=docs/images
mkdir -p "$out"

# shoot LANG DEMO_PNG DIALOG_PNG
shoot() {
    LANG=$1 LC_ALL=$1 LANGUAGE= xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        set -e
        build/demo/Demo >/dev/null 2>&1 &
        demo=$!
        trap "kill $demo 2>/dev/null || true" EXIT
        for i in $(seq 150); do win=$(xdotool search --name "^Kalendo Demo$" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.2; done
        sleep 0.5
        [ -z "'"$2"'" ] || import -window "$win" "'"$2"'"
        eval "$(xdotool getwindowgeometry --shell "$win")"
        # The picker stands at 2625, 315 twips: 175, 21 pixels, 24 by 22; mirrored right-to-left.
        if [ "'"$4"'" = rtl ]; then x=$((WIDTH - 187)); else x=187; fi
        xdotool mousemove $((X + x)) $((Y + 32)) click 1
        for i in $(seq 150); do dlg=$(xdotool search --name "^Halvane Demo$" 2>/dev/null | head -1) && [ -n "$dlg" ] && break; sleep 0.2; done
        sleep 0.5
        import -window "$dlg" "'"$3"'"
    '
}

shoot C.UTF-8 "$out/demo.png" "$out/dialog.png" ltr
shoot de_DE.UTF-8 "$out/demo-de.png" "$out/dialog-de.png" ltr
shoot he_IL.UTF-8 "" "$out/dialog-rtl.png" rtl
echo "Saved demo.png, dialog.png, demo-de.png, dialog-de.png and dialog-rtl.png in $out"
