"""What the Wayland checks share: the demo started with its standard error kept, the compositor's
view of its windows (weston-debug), and the screen-reader helpers of tests/atspi."""
import datetime
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
from picker_keyboard import Failure, find, has_state, medium_date, text_of, wait_for  # noqa: E402,F401

import pyatspi  # noqa: E402

DIALOG = "Halvane Demo"
DEMO_TITLE = "Kalendo Demo"

_VIEW = re.compile(r"role xdg_toplevel, PID (\d+),.*?top-level window '([^']*)'.*?\n\s*position: "
                   r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def views(pid):
    """The demo's top-level windows as weston shows them: {title: (left, top, right, bottom)}."""
    out = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout
    return {m.group(2): tuple(int(m.group(i)) for i in range(3, 7))
            for m in _VIEW.finditer(out) if int(m.group(1)) == pid}


_CURSOR = re.compile(r"role wl_pointer-cursor,.*?\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def pointer_over(x, y):
    """Whether weston shows a client's pointer at (x, y), which it does once the pointer entered the client."""
    out = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout
    return any(int(m.group(1)) <= x <= int(m.group(3)) and int(m.group(2)) <= y <= int(m.group(4))
               for m in _CURSOR.finditer(out))


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, title):
    for role in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG):
        found = find(app, role, title)
        if found is not None and has_state(found, pyatspi.STATE_SHOWING):
            return found
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        raise Failure("%r has no Press action: %r" % (node.name, names))
    action.doAction(names.index("press"))


def button(root, name):
    return wait_for("the button " + name, lambda: find(root, pyatspi.ROLE_PUSH_BUTTON, name))


def confirm_today(app, text_box, how, ok):
    """Runs ok(), which confirms the open dialog, and checks that today's date was written."""
    before = datetime.date.today()
    ok()
    wait_for(how + " to close the dialog", lambda: window(app, DIALOG) is None)
    written = wait_for("the date in the text box", lambda: text_of(text_box))
    today = {medium_date(before), medium_date(datetime.date.today())}
    if written not in today:
        raise Failure("%s wrote %r, not today's date %r" % (how, written, sorted(today)))
    return written


def cancel_open(app, picker, while_open=lambda dialog: None):
    """A pick ended by Cancel, with while_open(dialog) run before it."""
    press(picker)
    dialog = wait_for("another Press to open the dialog", lambda: window(app, DIALOG))
    while_open(dialog)
    press(button(dialog, "Cancel"))
    wait_for("Cancel to close the dialog", lambda: window(app, DIALOG) is None)
    return dialog


def exit_cleanly(demo, frame):
    """Exit ends the demo with status 0, and it printed nothing on standard error."""
    press(button(frame, "Exit"))
    status = demo.ended()
    if status != 0:
        raise Failure("Exit ended the demo with status %d" % status)
    if demo.errors():
        raise Failure("the demo printed on standard error:\n" + demo.errors())


class Demo:
    """The demo as a child process; its standard error goes to a file that errors() reads."""

    def __init__(self, binary, arguments=()):
        self._err = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([binary, *arguments], stderr=self._err, env=dict(os.environ))

    @property
    def pid(self):
        return self.process.pid

    def errors(self):
        self._err.seek(0)
        return self._err.read()

    def alive(self):
        return self.process.poll() is None

    def ended(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the demo did not end")

    def stop(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def run(check, arguments=()):
    """Runs check(demo) against a demo started on the compositor with arguments; 0 when it passes."""
    # timeout(1) ends us with SIGTERM: still end the demo.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    # The accessibility bus and its registry before the demo: an application that comes up while
    # they are still starting may never be announced on the bus.
    wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0).childCount >= 0)
    demo = Demo(sys.argv[1], arguments)
    try:
        check(demo)
        return 0
    except Failure as e:
        print("FAIL: " + str(e), file=sys.stderr)
        errors = demo.errors()
        if errors:
            print("--- the demo's standard error\n" + errors, file=sys.stderr)
        return 1
    finally:
        demo.stop()
