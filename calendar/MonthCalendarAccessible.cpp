/*
 * Presents the painted month calendar to screen readers as a table of cells, though the cells have
 * no widgets behind them. Qt reaches the table through factory(), which has to be installed before
 * the calendar is first queried. The table makes cells on demand in child() and keeps their ids in
 * m_children until it is destroyed. One index order links everything: weekday headers, then day
 * cells by week, then week-number headers while the week column is shown. A cell stores only its
 * position and asks the calendar, through the table, for its date, name, state and rectangle at
 * each query, so turning the page needs no new cells.
 */
#include "calendar/MonthCalendarAccessible.h"

#include "calendar/MonthCalendar.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

namespace Kalendo {

namespace {

// Qt offers the class names of an object's meta-object chain from the most derived upwards, so a
// subclass of the calendar is matched too. Returning null leaves the object to other factories or
// to Qt's own handling.
QAccessibleInterface *factory(const QString &key, QObject *object)
{
    if (key == QLatin1String("Kalendo::MonthCalendar")) {
        if (auto *calendar = qobject_cast<MonthCalendar *>(object))
            return new MonthCalendarAccessible(calendar);
    }
    return nullptr;
}

// A column header (row -1) or a day cell of the table; it follows the page shown.
class CalendarCell : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface
{
public:
    // Row -1 makes a weekday header and column -1 a week-number header; day cells have both values
    // at zero or above.
    CalendarCell(MonthCalendar *calendar, int row, int column)
        : m_calendar(calendar)
        , m_row(row)
        , m_column(column)
    {
    }

    // The QPointer turns null when the calendar is destroyed, so an interface still registered
    // then reports itself invalid instead of reaching a dead widget.
    bool isValid() const override { return m_calendar; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return table() ? table()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return table(); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_calendar)
            return {};
        if (t == QAccessible::Description)
            return isHeader() || isRowHeader() ? QString() : description();
        if (t != QAccessible::Name)
            return {};
        const MonthCalendarAccessible *tbl = calendarTable();
        if (isRowHeader())
            return MonthCalendarAccessible::weekName(m_calendar->weekNumber(m_row));
        if (isHeader())
            return tbl->weekdayName(m_column);
        // Formatted in the calendar system the page uses, so the spoken day and month agree with
        // the grid even when it is not Gregorian.
        return m_calendar->locale().toString(date(), QLocale::LongFormat, m_calendar->calendar());
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_calendar)
            return {};
        const QRect local = isRowHeader() ? m_calendar->weekRect(m_row)
            : isHeader()                  ? m_calendar->headerRect(m_column)
                                          : m_calendar->dayRect(date());
        return calendarTable()->globalRect(local);
    }
    QAccessible::Role role() const override
    {
        return isRowHeader() ? QAccessible::RowHeader : isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_calendar) {
            s.invalid = true;
            return s;
        }
        if (!m_calendar->isVisible())
            s.invisible = true;
        if (isHeader() || isRowHeader())
            return s;
        const QDate d = date();
        // Days outside the selectable range return here without the selectable and focusable
        // flags, unlike days closed by a rule below.
        if (d < m_calendar->minimumDate() || d > m_calendar->maximumDate()) {
            s.disabled = true;
            return s;
        }
        // Closed by a rule: still selectable, so a reader can move there and hear why.
        if (!m_calendar->dayInfo(d).selectable)
            s.disabled = true;
        s.selectable = true;
        s.focusable = true;
        s.selected = d == m_calendar->date();
        // Keyboard focus stays on the calendar widget, so the selected day stands for the focused
        // cell while the widget has focus. This matches focusChild().
        s.focused = s.selected && m_calendar->hasFocus();
        return s;
    }

    // Each cast must happen here: with several base classes, the void pointer has to address the
    // requested base's part of the object. Headers offer no action interface because pressing them
    // selects nothing.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface && !isHeader() && !isRowHeader())
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return m_calendar && !isHeader() && !isRowHeader() && date() == m_calendar->date();
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        if (isHeader() || isRowHeader() || !table())
            return {};
        // Header cells are the table's first children, so the column number is also the child
        // index.
        return {table()->child(m_column)};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        // Without a visible week column rowHeader() gives null, and this check keeps that null out
        // of the list.
        if (isHeader() || isRowHeader() || !table() || !MonthCalendarAccessible::weeksShown(m_calendar))
            return {};
        return {calendarTable()->rowHeader(m_row)};
    }
    // A week-number header has column -1 inside and reports 0 instead.
    int columnIndex() const override { return qMax(m_column, 0); }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override
    {
        return m_calendar ? QAccessible::queryAccessibleInterface(m_calendar) : nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString &name) override
    {
        if (!m_calendar || isHeader() || isRowHeader())
            return;
        // Setting focus also selects the day below, since the focused cell is by definition the
        // selected one.
        if (name == setFocusAction())
            m_calendar->setFocus(Qt::OtherFocusReason);
        if (name == pressAction() || name == setFocusAction())
            calendarTable()->selectDate(date());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool isHeader() const { return m_row < 0; }
    bool isRowHeader() const { return m_column < 0; }
    // The day's notes, then whether it is marked and whether it is today.
    QString description() const
    {
        const QDate d = date();
        const DayInfo info = m_calendar->dayInfo(d);
        QStringList parts;
        if (!info.note.isEmpty())
            parts << info.note;
        if (info.marked)
            parts << QCoreApplication::translate("Kalendo::MonthCalendar", "marked");
        if (d == MonthCalendar::today())
            parts << QCoreApplication::translate("Kalendo::MonthCalendar", "today");
        // Grey days of the neighbouring months get no range words, even when their dates lie
        // within the band.
        if (m_calendar->rangeMode() && m_calendar->isShownMonth(d)) {
            switch (m_calendar->bandRole(d)) {
            case MonthCalendar::BandRole::Start:
                parts << QCoreApplication::translate("Kalendo::MonthCalendar", "range start");
                break;
            case MonthCalendar::BandRole::End:
                // While the band is a preview its end is only the hovered day, so it is read as
                // "in range" rather than as a chosen end.
                parts << (m_calendar->bandIsPreview()
                              ? QCoreApplication::translate("Kalendo::MonthCalendar", "in range")
                              : QCoreApplication::translate("Kalendo::MonthCalendar", "range end"));
                break;
            case MonthCalendar::BandRole::Inside:
                parts << QCoreApplication::translate("Kalendo::MonthCalendar", "in range");
                break;
            case MonthCalendar::BandRole::None:
                break;
            }
        }
        // A marked day with the note "Holiday" that is also today reads "Holiday, marked, today";
        // a day with nothing to tell gives an empty text.
        return parts.join(QStringLiteral(", "));
    }
    // The unchecked cast relies on the calendar's interface having come from factory().
    MonthCalendarAccessible *calendarTable() const { return static_cast<MonthCalendarAccessible *>(table()); }
    // Needs a living calendar and a day cell: callers check m_calendar and rule out headers first,
    // because the table pointer is used without a test.
    QDate date() const { return calendarTable()->dateOf(m_row, m_column); }

    QPointer<MonthCalendar> m_calendar;
    int m_row;
    int m_column;
};

} // namespace

MonthCalendarAccessible::MonthCalendarAccessible(MonthCalendar *calendar)
    : QAccessibleWidget(calendar, QAccessible::Table)
{
}

MonthCalendarAccessible::~MonthCalendarAccessible()
{
    // The cells were handed to Qt's accessibility cache by child(), so they are released through
    // their ids. Slots still at zero never had a cell.
    for (QAccessible::Id id : m_children) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void MonthCalendarAccessible::installFactory()
{
    // The static initializer runs once however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface *MonthCalendarAccessible::cellFor(MonthCalendar *calendar, QDate date)
{
    auto *iface = static_cast<MonthCalendarAccessible *>(QAccessible::queryAccessibleInterface(calendar));
    // The day's distance from the first shown date is its cell number, 0 to 41 on a page of six
    // weeks. Dates before or after the page have no cell.
    const qint64 index = calendar->firstShownDate().daysTo(date);
    if (!iface || index < 0 || index >= Columns * Weeks)
        return nullptr;
    return iface->child(Columns + int(index));
}

MonthCalendar *MonthCalendarAccessible::calendar() const
{
    return static_cast<MonthCalendar *>(widget());
}

QDate MonthCalendarAccessible::dateOf(int row, int column) const
{
    // Counts on from the first shown date: row 2, column 3 is 2 * 7 + 3 = 17 days later.
    return calendar()->firstShownDate().addDays(row * Columns + column);
}

QString MonthCalendarAccessible::weekdayName(int column) const
{
    // Qt numbers the days Monday 1 to Sunday 7, so the sum is taken from zero and wrapped. With
    // Sunday first, column 0 gives (7 - 1 + 0) % 7 + 1 = 7 and column 1 gives 1, Monday.
    const int day = (int(calendar()->firstDayOfWeek()) - 1 + column) % 7 + 1;
    return calendar()->locale().dayName(day, QLocale::LongFormat);
}

QRect MonthCalendarAccessible::globalRect(QRect local) const
{
    // An empty rectangle means the cell is not shown; mapping it would give it a screen position.
    if (local.isEmpty())
        return {};
    return QRect(calendar()->mapToGlobal(local.topLeft()), local.size());
}

void MonthCalendarAccessible::selectDate(QDate date)
{
    // selectByUser() is private to the calendar and open to this class as a friend, so cells come
    // through here.
    calendar()->selectByUser(date);
}

int MonthCalendarAccessible::childCount() const
{
    // The row headers come after the day cells, so the cells keep their indices.
    return Columns * (Weeks + 1) + (weeksShown(calendar()) ? Weeks : 0);
}

bool MonthCalendarAccessible::weeksShown(const MonthCalendar *calendar)
{
    // isHidden() rather than isVisible(): a column in a window not yet shown still counts, so the
    // child count does not depend on the window being open.
    return calendar && calendar->weekColumn() && !calendar->weekColumn()->isHidden();
}

QString MonthCalendarAccessible::weekName(int week)
{
    return QCoreApplication::translate("Kalendo::MonthCalendar", "Week %1").arg(week);
}

QAccessibleInterface *MonthCalendarAccessible::rowHeader(int row) const
{
    if (row < 0 || row >= Weeks || !weeksShown(calendar()))
        return nullptr;
    return child(Columns * (Weeks + 1) + row);
}

QAccessibleInterface *MonthCalendarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // A reference, so the id registered below is stored in the slot and later calls return the
    // same cell.
    QAccessible::Id &id = m_children[index];
    if (!id) {
        const int dayCells = Columns * (Weeks + 1);
        // The day part starts with the header row, hence the -1. Index 3 is row -1, column 3;
        // index 10 is row 0, column 3; index 51 is the week header of row 2, as 51 - 49 = 2.
        const int row = index < dayCells ? index / Columns - 1 : index - dayCells;
        const int column = index < dayCells ? index % Columns : -1;
        id = QAccessible::registerAccessibleInterface(new CalendarCell(calendar(), row, column));
    }
    return QAccessible::accessibleInterface(id);
}

int MonthCalendarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || child->parent() != this)
        return -1;
    for (int i = 0; i < childCount(); ++i) {
        // Looks only at cells already made, so searching creates none.
        if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *MonthCalendarAccessible::childAt(int x, int y) const
{
    const QPoint local = calendar()->mapFromGlobal(QPoint(x, y));
    const QDate d = calendar()->dateAt(local);
    // The date's distance from the first shown day is its cell number, and the seven headers come
    // before it: the fifth day shown is child 7 + 4 = 11.
    if (d.isValid())
        return child(Columns + int(calendar()->firstShownDate().daysTo(d)));
    for (int c = 0; c < Columns; ++c) {
        if (calendar()->headerRect(c).contains(local))
            return child(c);
    }
    return nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::focusChild() const
{
    if (!calendar()->hasFocus())
        return nullptr;
    return cellFor(calendar(), calendar()->date());
}

QString MonthCalendarAccessible::text(QAccessible::Text t) const
{
    const MonthCalendar *cal = calendar();
    switch (t) {
    case QAccessible::Name: {
        const QLocale l = cal->locale();
        // The month comes from the shown page and the year from the selected date, which agree
        // because the page shown is that date's month.
        const QCalendar calendar = cal->calendar();
        return calendar.standaloneMonthName(l, cal->calendarMonth(), cal->calendarYear(), QLocale::LongFormat)
            + QLatin1Char(' ') + l.toString(cal->date(), QStringLiteral("yyyy"), calendar);
    }
    case QAccessible::Description:
        // The Name role is taken by the month and year, so a name set on the widget is told here
        // when it has no description.
        return cal->accessibleDescription().isEmpty() ? cal->accessibleName() : cal->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::Role MonthCalendarAccessible::role() const
{
    return QAccessible::Table;
}

void *MonthCalendarAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface *MonthCalendarAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= Weeks || column < 0 || column >= Columns)
        return nullptr;
    // Table rows leave out the header row, so cell (0, 0) is child 7 and cell (5, 6) is child 48.
    return child(Columns + row * Columns + column);
}

int MonthCalendarAccessible::selectedCellCount() const
{
    return 1;
}

QList<QAccessibleInterface *> MonthCalendarAccessible::selectedCells() const
{
    // Null when the selected date is not on the page, which gives an empty list rather than a list
    // holding null.
    QAccessibleInterface *cell = cellFor(calendar(), calendar()->date());
    return cell ? QList<QAccessibleInterface *>{cell} : QList<QAccessibleInterface *>{};
}

QString MonthCalendarAccessible::columnDescription(int column) const
{
    return column >= 0 && column < Columns ? weekdayName(column) : QString();
}

QString MonthCalendarAccessible::rowDescription(int row) const
{
    // Without a shown week column a row has no description, in step with the missing row headers.
    return weeksShown(calendar()) && row >= 0 && row < Weeks ? weekName(calendar()->weekNumber(row)) : QString();
}

int MonthCalendarAccessible::selectedColumnCount() const
{
    return 0;
}

int MonthCalendarAccessible::selectedRowCount() const
{
    return 0;
}

int MonthCalendarAccessible::columnCount() const
{
    return Columns;
}

int MonthCalendarAccessible::rowCount() const
{
    return Weeks;
}

QList<int> MonthCalendarAccessible::selectedColumns() const
{
    return {};
}

QList<int> MonthCalendarAccessible::selectedRows() const
{
    return {};
}

bool MonthCalendarAccessible::isColumnSelected(int) const
{
    return false;
}

bool MonthCalendarAccessible::isRowSelected(int) const
{
    return false;
}

// One day is selected at a time: whole rows and columns cannot be.
bool MonthCalendarAccessible::selectRow(int)
{
    return false;
}

bool MonthCalendarAccessible::selectColumn(int)
{
    return false;
}

bool MonthCalendarAccessible::unselectRow(int)
{
    return false;
}

bool MonthCalendarAccessible::unselectColumn(int)
{
    return false;
}

// Nothing to update: cells keep no dates or texts, only positions.
void MonthCalendarAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
}

} // namespace Kalendo
