#!/usr/bin/python3
"""The demo on a headless Wayland compositor, driven as a screen reader drives it (AT-SPI):
the picker's Press opens the dialog, OK writes today's date, a second Press and Cancel write
nothing, Exit ends the demo with status 0, and the demo prints nothing on standard error all along.
Then Demo --screenshot, which cannot read the screen there, saves the window's own picture.
Run by run-weston.sh, which provides the compositor and the buses."""
import os
import subprocess
import sys
import tempfile

import pyatspi

from weston import (DEMO_TITLE, DIALOG, Failure, application, button, cancel_open, confirm_today,
                    exit_cleanly, find, press, run, text_of, views, wait_for, window)


def check(demo):
    app = wait_for("the demo on the accessibility bus", lambda: application(demo.pid))
    frame = wait_for("the demo's window", lambda: window(app, DEMO_TITLE))
    wait_for("the demo's window on the compositor", lambda: DEMO_TITLE in views(demo.pid))
    text_box = wait_for("the text box named Date", lambda: find(frame, pyatspi.ROLE_TEXT, "Date"))
    picker = wait_for("the picker", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Choose a date"))

    press(picker)
    dialog = wait_for("Press to open the dialog", lambda: window(app, DIALOG))
    wait_for("the dialog on the compositor", lambda: DIALOG in views(demo.pid))
    written = confirm_today(app, text_box, "OK", lambda: press(button(dialog, "OK")))
    cancel_open(app, picker)
    if text_of(text_box) != written:
        raise Failure("Cancel changed the text box to %r" % text_of(text_box))
    exit_cleanly(demo, frame)

    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "demo.png")
        shot = subprocess.run([sys.argv[1], "--screenshot", path], capture_output=True, text=True, timeout=60)
        if shot.returncode != 0 or shot.stderr:
            raise Failure("Demo --screenshot ended with %d: %s" % (shot.returncode, shot.stderr))
        with open(path, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                raise Failure("Demo --screenshot saved no PNG")
    print("PASS: Press, OK wrote %r; Press, Cancel wrote nothing; Exit ended with 0; nothing on stderr; "
          "--screenshot saved a PNG" % written)


if __name__ == "__main__":
    sys.exit(run(check))
