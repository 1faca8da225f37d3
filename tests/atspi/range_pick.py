#!/usr/bin/python3
"""A whole range pick as a screen reader meets it in the real Demo.

Runs the Demo on a form whose picker writes a start into txtDate and an end
into txtEnd (tests/atspi/range_form.json), opens the dialog with a real click
and works it with real keys: the grid says which end is being chosen, the
start's cell says "range start", the days after it "in range" and the end
"range end", the summary line names the range, the presets are named buttons
in a group "Presets", and Enter confirms: both boxes hold the dates chosen.
Run by run-atspi.sh.
"""
import datetime
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grid_table import application, click_centre, fail, find, key, run_demo, wait_for  # noqa: E402

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "range_form.json")
PRESETS = ["Today", "This week", "Next 7 days", "This month", "Next month"]


def main():
    run_demo(check, "--form", FORM)


class NameChanges:
    """The names the bus tells listeners of as they change: what a screen reader is given to read."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.heard, "object:property-change:accessible-name")

    def heard(self, event):
        try:
            # The name as it is when told: Qt's bridge sends the source, not the text, as the event's data.
            self.seen.append((event.source.getRole(), event.source.name))
        except Exception:  # a source gone with the dialog
            pass

    def told(self, probe):
        def pump():
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass
            return any(probe(role, name) for role, name in self.seen)
        return pump


def cell_of(table, day):
    """The cell of day in the table's shown month (the C locale's week starts on Monday), or None."""
    name = table.name  # "December 2026"
    shown_first = datetime.datetime.strptime(name, "%B %Y").date()
    if (day.year, day.month) != (shown_first.year, shown_first.month):
        return None
    start = shown_first - datetime.timedelta(days=shown_first.weekday() or 7)
    offset = (day - start).days
    return table.queryTable().getAccessibleAt(offset // 7, offset % 7)


def check(demo):
    today = datetime.date.today()
    app = wait_for("the Demo on the accessibility bus", lambda: application(demo.pid))
    picker = wait_for("the picker", lambda: find(
        app, lambda n: n.name == "Choose a date" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    click_centre(picker)
    table = wait_for("the range grid", lambda: find(
        app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.description == "Choose the start"))
    second = find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.name != table.name
                  and n.description == "Choose the start")
    if second is None:
        fail("no second month beside the first")

    panel = find(app, lambda n: n.name == "Presets")
    if panel is None:
        fail("no group named Presets")
    names = [panel.getChildAtIndex(i).name for i in range(panel.childCount)
             if panel.getChildAtIndex(i).getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if names != PRESETS:
        fail("presets %r, expected %r" % (names, PRESETS))

    changes = NameChanges()
    # Keys go to the window under the pointer: there is no window manager.
    box = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + 5), str(box.y + 5)], check=True, timeout=10)
    key("space")
    wait_for("the grid asking for the end", lambda: table.description == "Choose the end", 10)
    start_cell = cell_of(table, today)
    if start_cell is not None and "range start" not in start_cell.description:
        fail("the start's cell describes itself as %r" % start_cell.description)

    key("Right")
    key("Right")
    key("Return")
    end = today + datetime.timedelta(days=2)
    wait_for("the grid asking for a new start", lambda: table.description == "Choose the start", 10)
    inside = cell_of(table, today + datetime.timedelta(days=1))
    if inside is not None and "in range" not in inside.description:
        fail("a day inside describes itself as %r" % inside.description)
    end_cell = cell_of(table, end)
    if end_cell is not None and "range end" not in end_cell.description:
        fail("the end's cell describes itself as %r" % end_cell.description)
    summary = find(app, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.endswith("· 3 days"))
    if summary is None:
        fail("no summary line naming 3 days")
    # Read when it changes: the bus tells of the label's new name, not only holds it.
    wait_for("the summary's change told on the bus", changes.told(
        lambda role, name: role == pyatspi.ROLE_LABEL and str(name).endswith("· 3 days")), 10)

    key("Return")
    expected = [today.strftime("%m/%d/%Y"), end.strftime("%m/%d/%Y")]
    # The form's window alone: walking the whole application also walks the dialog's two grids
    # cell by cell over the bus, too slow on a loaded machine.
    frame = wait_for("the Demo's window", lambda: find(
        app, lambda n: n.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG) and n.name == "Kalendo Demo"))

    def written():
        # The form's two boxes, top first.
        found = []
        try:
            for i in range(frame.childCount):
                node = frame.getChildAtIndex(i)
                if node is not None and node.getRole() == pyatspi.ROLE_TEXT:
                    text = node.queryText()
                    y = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
                    found.append((y, text.getText(0, text.characterCount)))
        except Exception:  # the tree changes while the dialog goes
            return None
        texts = [t for _, t in sorted(found)]
        return texts if texts == expected else None

    wait_for("both boxes to hold %r" % expected, written)


if __name__ == "__main__":
    main()
