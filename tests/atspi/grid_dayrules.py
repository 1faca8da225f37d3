#!/usr/bin/python3
"""Day rules as a screen reader meets them in the real Demo.

Runs the Demo on a form whose picker closes Sundays and shows week numbers
(tests/atspi/dayrules_form.json), opens the dialog with a real click and reads
the grid through AT-SPI: a closed Sunday's cell says why and is not enabled,
an open day is, today's cell says "today", and the week column gives the
table its row headers "Week N" (ISO weeks: the C locale starts on Monday).
Run by run-atspi.sh.
"""
import datetime
import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grid_table import fail, open_grid, run_demo  # noqa: E402

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dayrules_form.json")


def main():
    run_demo(check, "--form", FORM)


def check(demo):
    today = datetime.date.today()
    _, table = open_grid(demo)
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns) != (6, 7):
        fail("table is %d x %d" % (grid.nRows, grid.nColumns))

    # The shown month: today's, or the Monday after it when today is a closed Sunday.
    shown = today + datetime.timedelta(days=1) if today.weekday() == 6 else today
    first = datetime.date(shown.year, shown.month, 1)
    start = first - datetime.timedelta(days=first.weekday() or 7)

    for r in range(6):
        week = (start + datetime.timedelta(days=7 * r)).isocalendar()[1]
        header = grid.getRowHeader(r)
        if header is None or header.name != "Week %d" % week:
            fail("row %d header %r, expected 'Week %d'" % (r, header.name if header else None, week))

    sunday = grid.getAccessibleAt(2, 6)
    if "Closed on Sundays" not in sunday.description:
        fail("a Sunday's description is %r" % sunday.description)
    if sunday.getState().contains(pyatspi.STATE_ENABLED) or sunday.getState().contains(pyatspi.STATE_SENSITIVE):
        fail("a closed Sunday is offered as enabled")
    monday = grid.getAccessibleAt(2, 0)
    if not monday.getState().contains(pyatspi.STATE_ENABLED):
        fail("an open Monday is not enabled")

    offset = (today - start).days
    if 0 <= offset < 42:
        cell = grid.getAccessibleAt(offset // 7, offset % 7)
        if "today" not in cell.description:
            fail("today's cell describes itself as %r" % cell.description)


if __name__ == "__main__":
    main()
