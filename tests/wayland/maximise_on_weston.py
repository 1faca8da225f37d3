#!/usr/bin/python3
"""The demo and its dialog maximised on a Wayland compositor by a real click on the maximise
button of the title bar that Qt draws there (weston inside Xvfb, xdotool): the demo lives on and
keeps its designed layout, restores to its size, the maximised dialog takes a real click on OK,
which writes today's date, and opens again at its own size. Exit ends the demo with status 0.
With --design: the design mode's property page, maximised, lives on and lays itself out, and
restores to its size.
Run by run-weston.sh --x11, which provides the compositor, the X server and the buses."""
import subprocess
import sys
import time

import pyatspi

from weston import (DEMO_TITLE, DIALOG, Failure, application, button, cancel_open, confirm_today,
                    exit_cleanly, find, pointer_over, press, run, views, wait_for, window)

SCREEN = (0, 0, 1024, 768)
OUTSIDE = (1200, 1000)


def point(x, y):
    # weston follows the X pointer only after it entered weston's window, which a pointer that was
    # already there when the window appeared never did: in from outside (the X screen is larger), until
    # weston shows the pointer there. Not --sync, which waits for ever when the pointer is there already.
    for attempt in range(10):
        subprocess.run(["xdotool", "mousemove", str(OUTSIDE[0]), str(OUTSIDE[1]), "sleep", "0.05", "mousemove",
                        str(x), str(y)], check=True, timeout=10)
        try:
            wait_for("the pointer at %d, %d" % (x, y), lambda: pointer_over(x, y), 1)
            return
        except Failure:
            continue
    raise Failure("the compositor did not follow the pointer to %d, %d" % (x, y))


def click(x, y, count=1):
    point(x, y)
    subprocess.run(["xdotool", "click", "--repeat", str(count), "--delay", "80", "1"], check=True, timeout=10)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return box.x, box.y, box.width, box.height


def content_origin(view, frame):
    """Where the window's client area starts on the screen: the title bar Qt draws is above it and
    thin borders are at its sides and bottom, all of one width."""
    left, top, right, bottom = view
    _, _, width, height = extents(frame)
    side = (right - left - width) // 2
    return left + side, bottom - side - height


def maximise_button(view):
    # Qt's title bar: close, maximise, minimise from the right, 18 px wide, 5 px apart, 8 px from the edge.
    left, top, right, bottom = view
    return right - 8 - 18 - 5 - 9, top + 15


def maximise(demo, title):
    before = wait_for(title + " on the compositor", lambda: views(demo.pid).get(title))
    click(*maximise_button(before))
    try:
        wait_for(title + " maximised", lambda: views(demo.pid).get(title) == SCREEN or not demo.alive())
    except Failure:
        print(subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout)
        raise
    time.sleep(0.5)  # a protocol error ends the program a moment after the first maximised frame
    if not demo.alive():
        raise Failure("maximising %s ended the demo with status %s:\n%s" % (title, demo.process.poll(), demo.errors()))
    return before


def check(demo):
    app = wait_for("the demo on the accessibility bus", lambda: application(demo.pid))
    frame = wait_for("the demo's window", lambda: window(app, DEMO_TITLE))
    text_box = wait_for("the text box named Date", lambda: find(frame, pyatspi.ROLE_TEXT, "Date"))
    picker = wait_for("the picker", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Choose a date"))
    layout = [extents(text_box), extents(picker)]

    normal = maximise(demo, DEMO_TITLE)
    if [extents(text_box), extents(picker)] != layout:
        raise Failure("maximised, the demo moved its controls: %r, was %r"
                      % ([extents(text_box), extents(picker)], layout))
    click(*maximise_button(SCREEN))
    wait_for("the demo restored", lambda: views(demo.pid).get(DEMO_TITLE) == normal)

    press(picker)
    dialog = wait_for("Press to open the dialog", lambda: window(app, DIALOG))
    designed = wait_for("the dialog on the compositor", lambda: views(demo.pid).get(DIALOG))
    maximise(demo, DIALOG)
    ok = button(dialog, "OK")
    x, y = content_origin(SCREEN, dialog)
    ox, oy, ow, oh = extents(ok)
    written = confirm_today(app, text_box, "a click on OK in the maximised dialog",
                            lambda: click(x + ox + ow // 2, y + oy + oh // 2))

    def own_size(_):
        again = wait_for("the dialog on the compositor again", lambda: views(demo.pid).get(DIALOG))
        if (again[2] - again[0], again[3] - again[1]) != (designed[2] - designed[0], designed[3] - designed[1]):
            raise Failure("the dialog opened again as %r, not at its own size as %r" % (again, designed))
    cancel_open(app, picker, own_size)
    exit_cleanly(demo, frame)
    print("PASS: demo and dialog maximised and alive, layout kept, OK clicked wrote %r, Exit ended with 0"
          % written)


def check_page(demo):
    app = wait_for("the demo on the accessibility bus", lambda: application(demo.pid))
    design = wait_for("the design window", lambda: next(iter(views(demo.pid).items()), None))
    title, (left, top, _, _) = design
    # Double-click the picker (175, 21, 24 by 22, below Qt's 30-pixel title bar) for its property page.
    click(left + 3 + 187, top + 30 + 32, 2)
    page = wait_for("the property page", lambda: window(app, "Property Pages"))
    normal = maximise(demo, "Property Pages")
    # A resizable window lays itself out: the buttons go with its bottom edge.
    _, _, _, height = extents(page)
    _, ok_top, _, ok_height = extents(button(page, "OK"))
    if height <= normal[3] - normal[1] or ok_top + ok_height < height - 40:
        raise Failure("the maximised property page (height %d) left OK at %d" % (height, ok_top))
    click(*maximise_button(SCREEN))
    wait_for("the property page restored", lambda: views(demo.pid).get("Property Pages") == normal)
    press(button(page, "Cancel"))
    wait_for("Cancel to close the property page", lambda: window(app, "Property Pages") is None)
    if demo.errors():
        raise Failure("the demo printed on standard error:\n" + demo.errors())
    print("PASS: the property page maximised, alive and laid out, restored to its size")


if __name__ == "__main__":
    if sys.argv[2:] == ["--design"]:
        sys.exit(run(check_page, ["--design"]))
    sys.exit(run(check))
