#!/usr/bin/python3
"""The calendar grid as a screen reader meets it in the real Demo.

Opens the dialog with a real click on the picker, then reads the grid through
AT-SPI: a table named with the month and year, column headers with the full
weekday names, day cells named with their whole date, the selected day, and
the focus moving with the arrow keys. Run by run-atspi.sh.
"""
import datetime
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]


def long_date(d):
    # The long date form of the C locale the test runs in.
    return "%s, %d %s %d" % (WEEKDAYS[d.weekday()], d.day, MONTHS[d.month - 1], d.year)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def find(node, predicate, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), predicate, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def key(*names, clear=False):
    """Presses the named keys with xdotool; clear lets go of held modifiers first."""
    subprocess.run(["xdotool", "key", *(["--clearmodifiers"] if clear else []), *names], check=True, timeout=10)


def click_centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True, timeout=10)


def registry_up():
    try:
        return pyatspi.Registry.getDesktop(0).childCount >= 0
    except Exception:
        return False


def run_demo(check, *demo_args):
    """Starts the Demo (sys.argv[1]) with demo_args, runs check(demo) and ends the Demo."""
    # The accessibility bus and its registry before the Demo: an application that comes up while
    # they are still starting may never be announced on the bus.
    wait_for("the accessibility registry", registry_up)
    demo = subprocess.Popen([sys.argv[1], *demo_args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        check(demo)
    finally:
        demo.kill()
        demo.wait(timeout=10)
    print("PASS")


def open_grid(demo):
    """Clicks the Demo's picker; returns the application and the dialog's calendar table."""
    app = wait_for("the Demo on the accessibility bus", lambda: application(demo.pid))
    picker = wait_for("the picker", lambda: find(
        app, lambda n: n.name == "Choose a date" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    click_centre(picker)
    table = wait_for("the calendar grid", lambda: find(
        app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.description == "Calendar"))
    return app, table


def main():
    run_demo(check)


def check(demo):
    today = datetime.date.today()
    app, table = open_grid(demo)
    expected_name = "%s %d" % (MONTHS[today.month - 1], today.year)
    if table.name != expected_name:
        fail("table named %r, expected %r" % (table.name, expected_name))
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns) != (6, 7):
        fail("table is %d x %d" % (grid.nRows, grid.nColumns))

    headers = [grid.getColumnDescription(c) for c in range(7)]
    if headers != WEEKDAYS:
        fail("column descriptions %r" % headers)
    header_cells = [grid.getColumnHeader(c) for c in range(7)]
    if [h.name if h else None for h in header_cells] != WEEKDAYS:
        fail("column headers %r" % [h.name if h else None for h in header_cells])
    header_roles = (pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_COLUMN_HEADER)
    if any(h.getRole() not in header_roles for h in header_cells):
        fail("column header roles %r" % [h.getRoleName() for h in header_cells])

    # Every cell names its whole date; the first is the Monday before the 1st (or a week before).
    first = datetime.date(today.year, today.month, 1)
    lead = first.weekday() or 7
    start = first - datetime.timedelta(days=lead)
    selected = []
    for r in range(6):
        for c in range(7):
            cell = grid.getAccessibleAt(r, c)
            day = start + datetime.timedelta(days=r * 7 + c)
            if cell.name != long_date(day):
                fail("cell %d,%d named %r, expected %r" % (r, c, cell.name, long_date(day)))
            if cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                fail("cell %d,%d has role %s" % (r, c, cell.getRoleName()))
            if cell.getState().contains(pyatspi.STATE_SELECTED):
                selected.append(cell.name)
    if selected != [long_date(today)]:
        fail("selected cells %r, expected today %r" % (selected, long_date(today)))

    # The arrow keys move the selection and the focus, and the new day is announced.
    heard = []
    loop = GLib.MainLoop()

    def on_focus(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            heard.append(event.source.name)
            if len(heard) >= 2:
                loop.quit()

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    box = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Keys go to the window under the pointer: there is no window manager.
    subprocess.run(["xdotool", "mousemove", str(box.x + 5), str(box.y + 5)], check=True, timeout=10)
    subprocess.run(["xdotool", "key", "Right"], check=True, timeout=10)
    subprocess.run(["xdotool", "key", "Down"], check=True, timeout=10)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    expected = [long_date(today + datetime.timedelta(days=1)), long_date(today + datetime.timedelta(days=8))]
    if heard[-2:] != expected:
        fail("focus announced %r, expected %r" % (heard, expected))
    chosen = today + datetime.timedelta(days=8)

    # Back into the grid from OK: the last focus a screen reader hears is the selected day's,
    # not the table's own nor its first cell's.
    focused = []
    loop = GLib.MainLoop()

    def on_any_focus(event):
        if event.detail1 == 1:
            focused.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_any_focus, "object:state-changed:focused")
    subprocess.run(["xdotool", "key", "Tab"], check=True, timeout=10)
    subprocess.run(["xdotool", "key", "shift+Tab"], check=True, timeout=10)
    GLib.timeout_add(1500, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_any_focus, "object:state-changed:focused")
    if not focused or focused[-1][1] != long_date(chosen):
        fail("focus back in the grid announced %r, expected the selected day %r last" % (focused, long_date(chosen)))

    # A new month renames every cell, as the screen reader reads them again.
    subprocess.run(["xdotool", "key", "Next"], check=True, timeout=10)
    month_on = chosen.month % 12 + 1
    year_on = chosen.year + (1 if chosen.month == 12 else 0)
    wait_for("the next month's name", lambda: table.name == "%s %d" % (MONTHS[month_on - 1], year_on), 10)
    first = datetime.date(year_on, month_on, 1)
    start = first - datetime.timedelta(days=first.weekday() or 7)
    if grid.getAccessibleAt(0, 0).name != long_date(start):
        fail("after Page Down the first cell is %r, expected %r" % (grid.getAccessibleAt(0, 0).name, long_date(start)))

    # The hidden cancel flag is nobody's business.
    if find(app, lambda n: n.name == "Cancelled") is not None:
        fail("the hidden cancel flag is offered")


if __name__ == "__main__":
    main()
