#!/usr/bin/python3
"""The grid in other calendars as a screen reader meets it in the real Demo.

Runs the Demo with --calendar jalali, opens the dialog with a real click, types
the Persian year 1405 into the year box and clicks the first month's button:
the table is named "Farvardin 1405" and the cells name whole Persian dates
("Saturday, 1 Farvardin 1405", the C locale's long form), Esfand's last day in
grey before it. Then the Demo runs a form description whose picker stores the
Islamic civil calendar (tests/atspi/islamic_form.json): 1 Rajab 1448 is a
Friday. Last the Demo runs under fa_IR: the same cell in Persian words and
digits, the table right to left. Run by run-atspi.sh.
"""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grid_table import application, click_centre, fail, find, key, open_grid, run_demo, wait_for  # noqa: E402

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "islamic_form.json")


def main():
    run_demo(check_persian, "--calendar", "jalali")
    run_demo(check_islamic, "--form", FORM)
    # The Demo alone in Persian: xdotool needs a locale the C library knows.
    saved = {name: os.environ.get(name) for name in ("LC_ALL", "LANG")}
    os.environ["LC_ALL"] = os.environ["LANG"] = "fa_IR.UTF-8"
    try:
        run_demo(check_in_persian, "--calendar", "jalali")
    finally:
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


def go_to(app, table, year, month_name, shown_year=None):
    """Types year into the year box and clicks the month button named month_name."""
    year_box = wait_for("the year box", lambda: find(
        app, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and n.name in ("Year", "سال")))
    click_centre(year_box)
    wait_for("the year box's focus", lambda: year_box.getState().contains(pyatspi.STATE_FOCUSED), 10)
    # Gaining the focus selects the year: the digits replace it.
    key("Home", "shift+End")
    key(*year)
    month = wait_for("the month button " + month_name, lambda: find(
        app, lambda n: n.name == month_name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    click_centre(month)
    expected = "%s %s" % (month_name, shown_year or year)
    wait_for("the table named " + expected, lambda: table.name == expected, 10)


def selected_name(table):
    grid = table.queryTable()
    for r in range(6):
        for c in range(7):
            cell = grid.getAccessibleAt(r, c)
            if cell.getState().contains(pyatspi.STATE_SELECTED):
                return cell.name
    return None


def check_persian(demo):
    app, table = open_grid(demo)
    # Today's Persian month: a Persian year, not a Gregorian one.
    year = table.name.rsplit(" ", 1)[-1]
    if not year.isdigit() or not 1300 <= int(year) <= 1500:
        fail("table named %r: no Persian year" % table.name)
    go_to(app, table, "1405", "Farvardin")
    grid = table.queryTable()
    # The C locale's weeks start on Monday: 1 Farvardin 1405, a Saturday, is the sixth cell.
    names = [grid.getAccessibleAt(0, c).name for c in range(7)]
    if names[4:6] != ["Friday, 29 Esfand 1404", "Saturday, 1 Farvardin 1405"]:
        fail("first row %r" % names)
    if selected_name(table) != "Saturday, 1 Farvardin 1405":
        fail("selected %r" % selected_name(table))
    # End moves to the month's last day, Farvardin having 31.
    box = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    click_centre(grid.getAccessibleAt(0, 5))
    subprocess.run(["xdotool", "mousemove", str(box.x + 5), str(box.y + 5)], check=True, timeout=10)
    key("End")
    wait_for("the last day of Farvardin", lambda: selected_name(table) == "Monday, 31 Farvardin 1405", 10)


def check_in_persian(demo):
    # xdotool runs in the script's own locale, not the Demo's.
    os.environ["LC_ALL"] = "C.UTF-8"
    os.environ.pop("LANG", None)
    # open_grid() with the picker's and the grid's Persian names.
    app = wait_for("the Demo on the accessibility bus", lambda: application(demo.pid))
    picker = wait_for("the picker", lambda: find(
        app, lambda n: n.name == "تاریخی را انتخاب کنید" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    click_centre(picker)
    table = wait_for("the calendar grid", lambda: find(
        app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.description == "تقویم"))
    go_to(app, table, "1405", "فروردین", "۱۴۰۵")
    if selected_name(table) != "شنبه ۱ فروردین ۱۴۰۵":
        fail("selected %r" % selected_name(table))


def check_islamic(demo):
    app, table = open_grid(demo)
    go_to(app, table, "1448", "Rajab")
    if selected_name(table) != "Friday, 1 Rajab 1448":
        fail("selected %r" % selected_name(table))


if __name__ == "__main__":
    main()
