#pragma once

#include <kalendo_export.h>

#include <QCalendar>
#include <QDate>

namespace Kalendo {

/*!
 * The number of the week that starts on \a weekStart in a grid whose weeks
 * start on \a firstDay: ISO 8601 weeks when they start on Monday, else the
 * week holding 1 January is week 1 of the year the week ends in. In another
 * calendar than the Gregorian one, the week holding its first day of the year
 * is week 1, whatever the first day of the week.
 */
KALENDO_EXPORT int weekNumber(QDate weekStart, Qt::DayOfWeek firstDay, const QCalendar &calendar = QCalendar());

} // namespace Kalendo
