#!/usr/bin/env bash
# Takes the README's pictures from the real programs under Xvfb:
# docs/images/demo.png (the demo), docs/images/demo-picker-focus.png (the picker
# reached by Tab, with its focus frame), docs/images/dialog.png (the calendar dialog
# opened by a real click on the demo's picker) and docs/images/dialog-dark.png
# (the same with Demo --dark: Fusion on a dark palette). Needs xvfb, xdotool, imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
kalendo_need_packages xvfb xauth xdotool imagemagick
kalendo_build build >/dev/null
out=docs/images
mkdir -p "$out"
# shot DEMO-PNG DIALOG-PNG [Demo options]
shot() {
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        set -e
        demoPng=$1; dialogPng=$2; shift 2
        build/demo/Demo "$@" >/dev/null 2>&1 &
        demo=$!
        for i in $(seq 50); do win=$(xdotool search --name "^Kalendo Demo$" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.2; done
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
        # The picker stands at 2625, 315 twips: 175, 21 pixels, 24 by 22.
        xdotool mousemove $((X + 187)) $((Y + 32)) click 1
        for i in $(seq 50); do dlg=$(xdotool search --name "^Halvane Demo$" 2>/dev/null | head -1) && [ -n "$dlg" ] && break; sleep 0.2; done
        sleep 0.5
        import -window "$dlg" "$dialogPng"
        kill $demo
    ' shot "$@"
}
shot "$out/demo.png" "$out/dialog.png"
shot "" "$out/dialog-dark.png" --dark
echo "Saved $out/demo.png, $out/demo-picker-focus.png, $out/dialog.png and $out/dialog-dark.png"
