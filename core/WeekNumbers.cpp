#include "core/WeekNumbers.h"

namespace Kalendo {

int weekNumber(QDate weekStart, Qt::DayOfWeek firstDay)
{
    if (firstDay == Qt::Monday)
        return weekStart.weekNumber();
    const QDate weekEnd = weekStart.addDays(6);
    const QDate newYear(weekEnd.year(), 1, 1);
    const QDate firstWeek = newYear.addDays(-((newYear.dayOfWeek() - int(firstDay) + 7) % 7));
    return int(firstWeek.daysTo(weekStart) / 7) + 1;
}

} // namespace Kalendo
