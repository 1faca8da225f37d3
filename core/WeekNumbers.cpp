/*
 * Counts whole weeks from the one holding New Year's Day, except where Qt's ISO numbering applies.
 */
#include "core/WeekNumbers.h"

namespace Kalendo {

int weekNumber(QDate weekStart, Qt::DayOfWeek firstDay, const QCalendar &calendar)
{
    const bool gregorian = calendar.isGregorian();
    if (gregorian && firstDay == Qt::Monday)
        return weekStart.weekNumber();
    const QDate weekEnd = weekStart.addDays(6);
    const QDate newYear = gregorian ? QDate(weekEnd.year(), 1, 1)
                                    : calendar.dateFromParts(calendar.partsFromDate(weekEnd).year, 1, 1);
    // Adding 7 keeps the remainder non-negative: with Sunday (7) first, Wednesday 1 January 2025
    // steps back (3 - 7 + 7) % 7 = 3 days, to 29 December.
    const QDate firstWeek = newYear.addDays(-((newYear.dayOfWeek() - int(firstDay) + 7) % 7));
    return int(firstWeek.daysTo(weekStart) / 7) + 1;
}

} // namespace Kalendo
