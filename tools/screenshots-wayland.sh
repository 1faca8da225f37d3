#!/usr/bin/env bash
# Takes the README's Wayland pictures from the real demo on weston (headless), in docs/images/:
# weston.png (the demo and its dialog as weston places them), weston-<scale>.png the same at the
# fractional scales 1.25, 1.5 and 1.75 (QT_SCALE_FACTOR), and hidpi-picker.png: the picker as each
# of those scales draws it, its device pixels enlarged six times. Needs what ./test.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
kalendo_need_packages "${KALENDO_BUILD_PACKAGES[@]}"
kalendo_build build >/dev/null
out=$PWD/docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KALENDO_SHOT_DIR=$work
crops=()
for scale in 1 1.25 1.5 1.75; do
    name=weston-$scale.png
    [ "$scale" = 1 ] && name=weston.png
    KALENDO_SHOT_PNG=$out/$name QT_SCALE_FACTOR=$scale \
        tests/wayland/run-weston.sh tools/wayland_shots.py build/demo/Demo >/dev/null 2>&1 \
        || { echo "no picture at scale $scale" >&2; exit 1; }
    [ "$scale" = 1 ] && continue
    # The picker stands at 175, 21 and is 24 by 22 logical pixels: with a margin of two, in device pixels.
    read -r x y w h <<<"$(awk -v s="$scale" 'BEGIN { printf "%d %d %d %d", 173 * s, 19 * s, 28 * s + 1, 26 * s + 1 }')"
    convert "$work/demo-$scale.png" -crop "${w}x${h}+${x}+${y}" +repage -filter point -resize 600% \
        -bordercolor white -border 12 "$work/crop-$scale.png"
    crops+=("$work/crop-$scale.png")
done
convert "${crops[@]}" +append "$out/hidpi-picker.png"
echo "Saved weston.png, weston-1.25.png, weston-1.5.png, weston-1.75.png and hidpi-picker.png in $out"
