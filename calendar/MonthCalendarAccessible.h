#pragma once

#include <QAccessibleWidget>
#include <QDate>

#include <array>

namespace Kalendo {

class MonthCalendar;

/*!
 * What a screen reader sees of a MonthCalendar: a table named with the month
 * and year shown, one column header per weekday (its full name) and 6 x 7 day
 * cells, each named with its whole date in the locale's long form, all in the grid's calendar.
 * Children: the 7 column headers, then the day cells row by row, then (with
 * week numbers shown) the 6 row headers.
 */
class MonthCalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit MonthCalendarAccessible(MonthCalendar *calendar);
    ~MonthCalendarAccessible() override;

    //! Installs the factory that gives every MonthCalendar this interface (once per process).
    static void installFactory();
    //! The cell showing \a date, or nullptr when none does.
    static QAccessibleInterface *cellFor(MonthCalendar *calendar, QDate date);

    MonthCalendar *calendar() const;
    QDate dateOf(int row, int column) const;
    QString weekdayName(int column) const;
    QRect globalRect(QRect local) const;
    void selectDate(QDate date);
    //! Whether \a calendar shows its week column: then the table has row headers "Week 51".
    static bool weeksShown(const MonthCalendar *calendar);
    static QString weekName(int week);
    QAccessibleInterface *rowHeader(int row) const;

    // QAccessibleInterface
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    static constexpr int Columns = 7;
    static constexpr int Weeks = 6;
    // Made on first use and registered with QAccessible; deleted with the table.
    mutable std::array<QAccessible::Id, Columns * (Weeks + 1) + Weeks> m_children{};
};

} // namespace Kalendo
