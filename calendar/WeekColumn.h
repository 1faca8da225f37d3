#pragma once

#include <QWidget>

namespace Kalendo {

class MonthCalendar;

/*!
 * The week numbers beside a MonthCalendar: one number per week row, lined up
 * with the grid's rows. A sibling of the grid, so the grid keeps its own
 * geometry; a screen reader meets the numbers as the grid table's row headers.
 */
class WeekColumn : public QWidget
{
    Q_OBJECT
public:
    explicit WeekColumn(MonthCalendar *calendar, QWidget *parent = nullptr);

    //! The width that shows every week number of the calendar's font.
    int neededWidth() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    MonthCalendar *m_calendar;
};

} // namespace Kalendo
