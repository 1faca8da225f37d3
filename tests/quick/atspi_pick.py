#!/usr/bin/python3
"""The QML order form's delivery date as a screen-reader user meets it, through AT-SPI.

The field and its calendar button by their names; F4 opens the calendar on today, a cell named
with its whole date and described as today; Esc closes it with nothing written; F4 again, Right
to the next day (its cell takes the focus), Enter writes that day, read back through the field's
text interface. Run by tests/atspi/run-atspi.sh, which provides the display and the buses.
"""
import os
import signal
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under our feet while popups come and go
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


def descendants(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find(root, roles, name=None, state=None):
    for node in descendants(root):
        if node.getRole() in roles and (name is None or node.name == name) \
                and (state is None or node.getState().contains(state)):
            return node
    return None


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True, timeout=10)


def run(program):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    app = wait_for("the order form on the accessibility bus", application)
    texts = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
    field = wait_for("the field named Delivery date", lambda: find(app, texts, "Delivery date"))
    button = wait_for("the button Choose a date", lambda: find(app, (pyatspi.ROLE_PUSH_BUTTON,), "Choose a date"))
    if button.description != "Opens a calendar":
        raise Failure("the button's description is %r" % button.description)

    click(field)
    wait_for("the field to have the focus", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    cells = (pyatspi.ROLE_TABLE_CELL,)

    key("F4")
    table = wait_for("F4 to open the calendar", lambda: find(app, (pyatspi.ROLE_TABLE,), "December 2026"))
    today = wait_for("the focused day", lambda: find(table, cells, state=pyatspi.STATE_FOCUSED))
    if today.name != "Thursday, December 10, 2026" or "today" not in today.description:
        raise Failure("the calendar opened on %r (%r)" % (today.name, today.description))
    closed = find(table, cells, "Sunday, December 13, 2026")
    if closed is None or "Closed on Sundays" not in closed.description:
        raise Failure("Sunday's cell says %r" % (closed.description if closed else None))
    key("Escape")
    wait_for("Esc to close the calendar", lambda: find(app, (pyatspi.ROLE_TABLE,), "December 2026") is None)
    if text_of(field) != "":
        raise Failure("Esc wrote %r" % text_of(field))

    key("F4")
    table = wait_for("F4 to open the calendar again", lambda: find(app, (pyatspi.ROLE_TABLE,), "December 2026"))
    key("Right")
    moved = wait_for("Right to focus the next day",
                     lambda: find(table, cells, "Friday, December 11, 2026", pyatspi.STATE_FOCUSED))
    key("Return")
    wait_for("Enter to close the calendar", lambda: find(app, (pyatspi.ROLE_TABLE,), "December 2026") is None)
    written = wait_for("the date in the field", lambda: text_of(field))
    if written != "12/11/2026":
        raise Failure("Enter wrote %r, not 12/11/2026" % written)
    print("PASS: %r and %r found; F4, Esc, Right to %r, Enter wrote %r" % (field.name, button.name, moved.name, written))


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    env = dict(os.environ, LC_ALL="en_US.UTF-8", LANG="en_US.UTF-8", QT_QUICK_BACKEND="software")
    wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0).childCount >= 0)
    program = subprocess.Popen([PROGRAM, "--today", "2026-12-10"], env=env)
    pidfile = os.environ.get("KALENDO_ATSPI_PIDFILE")
    if pidfile:
        with open(pidfile, "w") as f:
            f.write(str(program.pid))
    try:
        run(program)
        return 0
    except Failure as e:
        print("FAIL: " + str(e), file=sys.stderr)
        return 1
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


if __name__ == "__main__":
    sys.exit(main())
