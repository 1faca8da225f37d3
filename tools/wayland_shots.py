#!/usr/bin/python3
"""The README's Wayland pictures: the demo with its dialog open on weston at the scale in
QT_SCALE_FACTOR, cropped to the two windows, saved to KALENDO_SHOT_PNG; and the demo's own
window, as Demo --screenshot saves it, to KALENDO_SHOT_DIR/demo-<scale>.png.
Run by tools/screenshots-wayland.sh through tests/wayland/run-weston.sh."""
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "wayland"))
from weston import (DEMO_TITLE, DIALOG, application, button, find, press, run, views,  # noqa: E402
                    wait_for, window)

import pyatspi  # noqa: E402


def shoot(demo):
    scale = os.environ.get("QT_SCALE_FACTOR", "1")
    subprocess.run([sys.argv[1], "--screenshot", os.path.join(os.environ["KALENDO_SHOT_DIR"], "demo-%s.png" % scale)],
                   check=True, timeout=60)
    app = wait_for("the demo on the accessibility bus", lambda: application(demo.pid))
    frame = wait_for("the demo's window", lambda: window(app, DEMO_TITLE))
    picker = wait_for("the picker", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Choose a date"))
    press(picker)
    dialog = wait_for("the dialog", lambda: window(app, DIALOG))
    shown = wait_for("both windows on the compositor", lambda: len(views(demo.pid)) == 2 and views(demo.pid))
    subprocess.run(["sleep", "0.5"], check=True)
    boxes = shown.values()
    left, top = min(b[0] for b in boxes) - 8, min(b[1] for b in boxes) - 8
    right, bottom = max(b[2] for b in boxes) + 8, max(b[3] for b in boxes) + 8
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=30)
        picture = glob.glob(os.path.join(folder, "*.png"))[0]
        subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, max(left, 0),
                        max(top, 0)), "+repage", os.environ["KALENDO_SHOT_PNG"]], check=True, timeout=30)
    press(button(dialog, "Cancel"))


if __name__ == "__main__":
    sys.exit(run(shoot))
