#!/usr/bin/python3
"""The QML order form's delivery date as a screen-reader user picks it, with the keyboard alone.

Runs examples/quick (quickorder) with a fixed today, Monday 7 December 2026. Tab reaches the field
named "Delivery date", which has a button "Choose a date"; Alt+Down opens the calendar on today's
cell (named with its whole date, described as today) under the weekdays' column headers, in a table
a screen reader can walk by row and column (6 x 7, Monday first, cells named with their dates, each
cell knowing its place and header; a press on a cell selects its day), and Esc
closes it with nothing written; F4 opens it again, Right, Right and Down move to Wednesday 16 December, each move read back from the
selected cell's name; Christmas Day's cell carries its note and "marked"; Enter writes the day into
the field and the form's summary says it. The moves are announced as focus events on the cells, and a
page turn renames the same cells, the table and its caption. The start's and then the end's calendar
(the window's one, shared) are each one dialog named as their page, and the end's days before its
start read as not enabled; the delivery date's, opened again, its own page. Run by run-atspi.sh, which provides the display and buses.
"""
import datetime
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grid_table import application, fail, find, long_date, run_demo, wait_for  # noqa: E402
from grid_table import key as press  # noqa: E402

TODAY = datetime.date(2026, 12, 7)
FIELD = "Delivery date"
BUTTON = "Choose a date"
# A day is a cell of the month's table, as the Widgets grid shows it.
CELL_ROLES = (pyatspi.ROLE_TABLE_CELL,)
HEADER_ROLES = (pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_COLUMN_HEADER)
# The software scene graph: no GL under Xvfb needed.
os.environ.setdefault("QT_QUICK_BACKEND", "software")


def main():
    run_demo(check, "--today", TODAY.isoformat(), "--controls-style", "Fusion")


def key(name):
    press(name, clear=True)


def poll(probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if probe():
            return True
        time.sleep(0.1)
    return False


def states(node):
    try:
        return node.getState()
    except Exception:
        return None


def has_state(node, state):
    s = states(node)
    return s is not None and s.contains(state)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def all_of(node, predicate, depth=0, found=None):
    found = [] if found is None else found
    if node is None or depth > 30:
        return found
    try:
        if predicate(node):
            found.append(node)
        for i in range(node.childCount):
            all_of(node.getChildAtIndex(i), predicate, depth + 1, found)
    except Exception:
        pass
    return found


def shown_cells(app):
    return all_of(app, lambda n: n.getRole() in CELL_ROLES and has_state(n, pyatspi.STATE_SHOWING))


def calendar_open(app):
    return len(shown_cells(app)) >= 28


def selected_cell(app):
    cells = [c for c in shown_cells(app) if has_state(c, pyatspi.STATE_SELECTED)]
    return cells[0] if len(cells) == 1 else None


def selected_name(app):
    cell = selected_cell(app)
    return cell.name if cell is not None else None


def cell_named(app, name):
    for cell in shown_cells(app):
        if cell.name == name:
            return cell
    return None


def check_table(table, weekdays):
    """The day table as a screen reader walks it: six weeks of seven days, Monday first, from 30 November."""
    try:
        grid = table.queryTable()
        shape = (grid.nRows, grid.nColumns)
    except Exception as error:
        fail("the day table offers no table interface: %s" % error)
    if shape != (6, 7):
        fail("the day table is %d x %d, expected 6 x 7" % shape)
    columns = [grid.getColumnDescription(c) for c in range(7)]
    if columns != weekdays:
        fail("the day table's columns are described as %r, expected %r" % (columns, weekdays))
    header_cells = [grid.getColumnHeader(c) for c in range(7)]
    if [h.name if h else None for h in header_cells] != weekdays:
        fail("the day table's column headers are %r, expected %r" % ([h.name if h else None for h in header_cells], weekdays))
    if any(h.getRole() not in HEADER_ROLES for h in header_cells):
        fail("the column headers' roles are %r" % [h.getRoleName() for h in header_cells])
    index = grid.getIndexAt(3, 4)
    if (grid.getRowAtIndex(index), grid.getColumnAtIndex(index)) != (3, 4):
        fail("the cell at 3,4 (child %d) says it is at %d,%d"
             % (index, grid.getRowAtIndex(index), grid.getColumnAtIndex(index)))
    first = datetime.date(2026, 11, 30)
    for r, c in ((0, 0), (0, 1), (1, 3), (3, 4), (5, 6)):
        cell = grid.getAccessibleAt(r, c)
        expected = long_date(first + datetime.timedelta(days=7 * r + c))
        if cell is None or cell.name != expected:
            fail("the cell at %d,%d is %r, expected %r" % (r, c, cell.name if cell else None, expected))
        if cell.parent is None or cell.parent.name != table.name or cell.parent.getRole() != pyatspi.ROLE_TABLE:
            fail("the cell at %d,%d does not lead back to its table" % (r, c))
    today = grid.getAccessibleAt(1, 0)
    if not has_state(today, pyatspi.STATE_SELECTED):
        fail("today's cell at 1,0 is not selected")


def check(order):
    app = wait_for("the order form on the accessibility bus", lambda: application(order.pid))
    frame = wait_for("the window named Order form", lambda: find(
        app, lambda n: n.getRole() == pyatspi.ROLE_FRAME and n.name == "Order form"))
    field = find(frame, lambda n: n.name == FIELD and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
    if field is None:
        texts = all_of(frame, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
        fail("no text field named %r; text fields are named %r" % (FIELD, [t.name for t in texts]))
    buttons = all_of(frame, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == BUTTON)
    if len(buttons) != 3:
        named = all_of(frame, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        fail("expected a button named %r for each of the three fields; push buttons: %r"
             % (BUTTON, [b.name for b in named]))

    # Keys go to the window under the pointer: there is no window manager.
    box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width - 10), str(box.y + box.height - 10)],
                   check=True, timeout=10)
    # Nor does anything give the window the input focus, as a window manager would: xdotool does.
    for window in subprocess.run(["xdotool", "search", "--pid", str(order.pid)], capture_output=True, text=True,
                                 timeout=10).stdout.split():
        subprocess.run(["xdotool", "windowfocus", window], timeout=10)
    wait_for("the window to be active", lambda: has_state(frame, pyatspi.STATE_ACTIVE), 5)
    for _ in range(3):
        if has_state(field, pyatspi.STATE_FOCUSED):
            break
        key("Tab")
        poll(lambda: has_state(field, pyatspi.STATE_FOCUSED), 2)
    if not has_state(field, pyatspi.STATE_FOCUSED):
        fail("Tab never focused the field %r" % FIELD)

    key("alt+Down")
    if not poll(lambda: calendar_open(app), 20):
        days = all_of(app, lambda n: n.name == long_date(TODAY) and has_state(n, pyatspi.STATE_SHOWING))
        fail("Alt+Down showed no table cells; today's day is shown as %r" % [d.getRoleName() for d in days])
    today = wait_for("a selected day", lambda: selected_cell(app))
    if today.name != long_date(TODAY):
        fail("the calendar opened on %r, expected today %r" % (today.name, long_date(TODAY)))
    if "today" not in today.description:
        fail("today's cell is described as %r, without 'today'" % today.description)
    table = find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and has_state(n, pyatspi.STATE_SHOWING))
    if table is None or table.name != "December 2026":
        fail("the day table is named %r, expected 'December 2026'" % (table.name if table else None))
    headers = [h.name for h in all_of(app, lambda n: n.getRole() in HEADER_ROLES
                                      and has_state(n, pyatspi.STATE_SHOWING))]
    weekdays = [long_date(TODAY + datetime.timedelta(days=i)).split(",")[0] for i in range(7)]
    if sorted(headers) != sorted(weekdays):
        fail("the weekday headers reach AT-SPI as column headers %r, expected %r" % (headers, weekdays))
    check_table(table, weekdays)
    # One dialog around the table, named as the page is: a reader says its name on entering it.
    dialogs = dialogs_around(table)
    if dialogs != ["December 2026"]:
        fail("the calendar reaches AT-SPI as dialogs named %r, expected one named 'December 2026'" % dialogs)
    key("Escape")
    wait_for("Esc to close the calendar", lambda: not calendar_open(app))
    if text_of(field) != "":
        fail("Esc wrote %r into the field" % text_of(field))
    wait_for("the focus back in the field", lambda: has_state(field, pyatspi.STATE_FOCUSED), 5)

    key("F4")
    wait_for("F4 to open the calendar", lambda: calendar_open(app))
    # Each move is announced: the focus goes to the new day's cell.
    focused = []

    def on_focus(event):
        if event.detail1 == 1 and event.source.getRole() in CELL_ROLES:
            focused.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    heard = []
    moves = (("Right", 8), ("Right", 9), ("Down", 16))
    for name, day in moves:
        expected = long_date(datetime.date(2026, 12, day))
        key(name)
        wait_for("%s to select %s" % (name, expected), lambda: selected_name(app) == expected, 10)
        heard.append(selected_name(app))
    announced = [long_date(datetime.date(2026, 12, day)) for _, day in moves]
    loop = GLib.MainLoop()
    GLib.timeout_add(200, lambda: (focused[-3:] == announced and loop.quit()) or True)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if focused[-3:] != announced:
        fail("the moves announced the focus on %r, expected %r" % (focused, announced))

    # A page turn: the table, its caption and the same cells now tell of January, and back.
    table = find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and has_state(n, pyatspi.STATE_SHOWING))
    grid = table.queryTable()
    if grid.caption is None or grid.caption.name != "December 2026":
        fail("the day table's caption is %r, expected 'December 2026'" % (grid.caption.name if grid.caption else None))
    key("Next")
    wait_for("Page Down to show January", lambda: table.name == "January 2027", 10)
    if grid.caption is None or grid.caption.name != "January 2027":
        fail("after Page Down the caption is %r" % (grid.caption.name if grid.caption else None))
    if grid.getAccessibleAt(0, 0).name != long_date(datetime.date(2026, 12, 28)):
        fail("after Page Down the first cell is %r" % grid.getAccessibleAt(0, 0).name)
    key("Prior")
    expected = long_date(datetime.date(2026, 12, 16))
    wait_for("Page Up to come back to %s" % expected, lambda: selected_name(app) == expected, 10)
    christmas = cell_named(app, long_date(datetime.date(2026, 12, 25)))
    if christmas is None:
        fail("no cell named %r" % long_date(datetime.date(2026, 12, 25)))
    if "Christmas Day" not in christmas.description or "marked" not in christmas.description:
        fail("Christmas Day's cell is described as %r" % christmas.description)
    # A screen reader's press on a cell selects its day, as the widgets' cells do.
    for day in (25, 16):
        cell = cell_named(app, long_date(datetime.date(2026, 12, day)))
        action = cell.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        action.doAction(names.index("press"))
        wait_for("the press to select %s" % cell.name, lambda: selected_name(app) == cell.name, 10)

    key("Return")
    wait_for("Enter to close the calendar", lambda: not calendar_open(app))
    written = wait_for("the date in the field", lambda: text_of(field))
    if "16" not in written or "2026" not in written:
        fail("Enter wrote %r, not 16 December 2026" % written)
    wait_for("the summary of the delivery day", lambda: find(
        frame, lambda n: n.name == "Delivery on 2026-12-16"), 5)
    wait_for("the focus back in the field", lambda: has_state(field, pyatspi.STATE_FOCUSED), 5)
    check_other_fields(app, frame)
    print("picked with Alt+Down/Esc, F4, %r, Enter: the field reads %r" % (heard, written))


def dialogs_around(table):
    names = []
    node = table.parent
    while node is not None and node.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_APPLICATION):
        if node.getRole() == pyatspi.ROLE_DIALOG:
            names.append(node.name)
        node = node.parent
    return names


def shown_table(app):
    return find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and has_state(n, pyatspi.STATE_SHOWING))


def text_field(frame, name):
    return find(frame, lambda n: n.name == name and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))


# Keys focus the field, F4 opens the calendar: one dialog named as the page, on the day expected.
def open_field(app, field, name, keys, page, day):
    for k in keys:
        key(k)
    wait_for("%s to focus the %s" % ("+".join(keys), name), lambda: has_state(field, pyatspi.STATE_FOCUSED), 5)
    key("F4")
    wait_for("F4 to open the %s's calendar" % name, lambda: calendar_open(app))
    table = shown_table(app)
    if table is None or table.name != page or dialogs_around(table) != [page]:
        fail("the %s's calendar shows the table %r in dialogs %r, expected %s in one named so"
             % (name, table.name if table else None, dialogs_around(table) if table else None, page))
    if selected_name(app) != long_date(day):
        fail("the %s's calendar opened on %r, expected %s" % (name, selected_name(app), long_date(day)))
    return table


# The window's fields share one calendar: opened from the start, the end and the delivery date again, a
# reader finds one dialog named as that field's page, and the end's days before its start not to be chosen.
def check_other_fields(app, frame):
    start = text_field(frame, "Start")
    end = text_field(frame, "End")
    table = open_field(app, start, "start", ["Tab"], "December 2026", TODAY)
    key("Next")
    wait_for("Page Down to show January", lambda: table.name == "January 2027", 10)
    if dialogs_around(table) != ["January 2027"]:
        fail("the start's calendar reaches AT-SPI as dialogs named %r" % dialogs_around(table))
    key("Return")
    wait_for("Enter to close the start's calendar", lambda: not calendar_open(app))
    if not text_of(start).startswith("Jan") or "7" not in text_of(start) or "2027" not in text_of(start):
        fail("the start reads %r, expected 7 January 2027" % text_of(start))

    # Its minimum, the start's day.
    open_field(app, end, "end", ["Tab"], "January 2027", datetime.date(2027, 1, 7))
    before = cell_named(app, long_date(datetime.date(2027, 1, 6)))
    if before is None or has_state(before, pyatspi.STATE_ENABLED):
        fail("the day before the end's minimum reads as one that may be chosen")
    key("Escape")
    wait_for("Esc to close the end's calendar", lambda: not calendar_open(app))
    if text_of(end) != "":
        fail("Esc wrote %r into the end" % text_of(end))

    open_field(app, text_field(frame, FIELD), "delivery date", ["shift+Tab", "shift+Tab"], "December 2026",
               datetime.date(2026, 12, 16))
    key("Escape")
    wait_for("Esc to close the delivery date's calendar", lambda: not calendar_open(app))


if __name__ == "__main__":
    main()
