/*
 * Draws six week numbers beside a month grid, asking the grid for each at paint time, so a date
 * change needs only a repaint.
 */
#include "calendar/WeekColumn.h"

#include "calendar/MonthCalendar.h"

#include <QFontMetrics>
#include <QPainter>

namespace Kalendo {

WeekColumn::WeekColumn(MonthCalendar *calendar, QWidget *parent)
    : QWidget(parent)
    , m_calendar(calendar)
{
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(calendar->font());
    connect(calendar, &MonthCalendar::DateChanged, this, qOverload<>(&QWidget::update));
    calendar->setWeekColumn(this);
}

int WeekColumn::neededWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(locale().toString(53)) + 8;
}

void WeekColumn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::ButtonText));
    const QLocale l = m_calendar->locale();
    for (int row = 0; row < 6; ++row) {
        // The grid's rows: the day names take the first seventh.
        const int top = (row + 1) * height() / 7;
        // Multiplying before dividing keeps rounding from adding up: at height 100 the first row
        // is 14 to 28, the last 85 to 100.
        const int bottom = (row + 2) * height() / 7;
        p.drawText(QRect(0, top, width(), bottom - top), Qt::AlignCenter, l.toString(m_calendar->weekNumber(row)));
    }
}

} // namespace Kalendo
