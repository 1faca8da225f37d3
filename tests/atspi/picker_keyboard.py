#!/usr/bin/python3
"""The demo's picker as a screen-reader user meets it, through AT-SPI.

Tab from the text box until the picker has the focus; Space opens the dialog
and Esc closes it with nothing written; the picker's Press action opens it
again and Enter writes today's date, read back through the text box's text
interface. Run by run-atspi.sh, which provides the display and the buses.
"""
import datetime
import os
import signal
import subprocess
import sys
import time

import pyatspi

DEMO = sys.argv[1]
CAPTION = "Halvane Demo"


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under our feet while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def has_state(node, state):
    return node.getState().contains(state)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def dialog_shown(app):
    dialog = find(app, pyatspi.ROLE_DIALOG, CAPTION)
    return dialog is not None and has_state(dialog, pyatspi.STATE_SHOWING)


def medium_date(day):
    return day.strftime("%b %d, %Y")


def run(demo):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == demo.pid:
                return app
        return None

    app = wait_for("the demo on the accessibility bus", application)
    frame = wait_for("the demo's window", lambda: find(app, pyatspi.ROLE_FRAME, "Kalendo Demo")
                     or find(app, pyatspi.ROLE_DIALOG, "Kalendo Demo"))
    text_box = wait_for("the text box named Date", lambda: find(frame, pyatspi.ROLE_TEXT, "Date"))
    picker = wait_for("the picker as a push button", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Choose a date"))
    if "txtDate" not in picker.description and "Date" not in picker.description:
        raise Failure("the picker's description does not name the text box: %r" % picker.description)

    wait_for("the text box to have the focus", lambda: has_state(text_box, pyatspi.STATE_FOCUSED))
    order = []
    for _ in range(4):
        key("Tab")
        time.sleep(0.3)
        focused = [n.name for n in (text_box, picker) if has_state(n, pyatspi.STATE_FOCUSED)]
        order.append(focused[0] if focused else "other")
        if has_state(picker, pyatspi.STATE_FOCUSED):
            break
    if order != ["other", "Choose a date"]:
        raise Failure("Tab from the text box: expected Exit, then the picker; got %r" % order)

    key("space")
    wait_for("Space to open the dialog", lambda: dialog_shown(app))
    key("Escape")
    wait_for("Esc to close the dialog", lambda: not dialog_shown(app))
    if text_of(text_box) != "":
        raise Failure("Esc wrote %r" % text_of(text_box))

    action = picker.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        raise Failure("no Press action: %r" % names)
    started = time.monotonic()
    action.doAction(names.index("press"))
    if time.monotonic() - started > 5:
        raise Failure("the Press action waited for the dialog")
    wait_for("the Press action to open the dialog", lambda: dialog_shown(app))
    before = datetime.date.today()
    key("Return")
    wait_for("Enter to close the dialog", lambda: not dialog_shown(app))
    written = wait_for("the date in the text box", lambda: text_of(text_box))
    today = {medium_date(before), medium_date(datetime.date.today())}
    if written not in today:
        raise Failure("Enter wrote %r, not today's date %r" % (written, sorted(today)))
    print("PASS: Tab order %r, Space/Esc, Press, Enter wrote %r" % (order, written))


def main():
    # timeout(1) ends us with SIGTERM: still end the demo.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    env = dict(os.environ)
    # The accessibility bus and its registry before the demo: an application that comes up while
    # they are still starting may never be announced on the bus.
    wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0).childCount >= 0)
    demo = subprocess.Popen([DEMO], env=env)
    pidfile = os.environ.get("KALENDO_ATSPI_PIDFILE")
    if pidfile:
        with open(pidfile, "w") as f:
            f.write(str(demo.pid))
    try:
        run(demo)
        return 0
    except Failure as e:
        print("FAIL: " + str(e), file=sys.stderr)
        return 1
    finally:
        demo.terminate()
        try:
            demo.wait(10)
        except subprocess.TimeoutExpired:
            demo.kill()
            demo.wait()


if __name__ == "__main__":
    sys.exit(main())
