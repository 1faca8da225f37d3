#pragma once

#include <kalendo_export.h>

#include <QCalendar>
#include <QDate>
#include <QLocale>
#include <QString>

/*!
 * The calendars a picker shows and writes its dates in, by the numbers a
 * form stores: 0 Gregorian, 1 Jalali (Persian solar), 2 Islamic civil,
 * 3 Julian. Dates exchanged with hosts stay calendar-free QDates; only the
 * texts and the dialog follow the calendar. No widget header: this joins the
 * widgets-free core.
 */
namespace Kalendo {

//! The calendar numbered \a system; the Gregorian one for a number outside 0..3.
KALENDO_EXPORT QCalendar calendarFor(int system);

//! True for the numbers calendarFor() knows.
KALENDO_EXPORT bool isCalendarSystem(int system);

//! True for the Gregorian calendar, whose texts are written as they always were.
KALENDO_EXPORT bool isGregorian(const QCalendar &calendar);

//! The calendar years the days \a first..\a last touch: 1900-01-01..2100-12-31 are 1278..1479 in the Jalali one.
struct YearSpan {
    int first = 0;
    int last = 0;
};
KALENDO_EXPORT YearSpan yearsSpanned(const QCalendar &calendar, QDate first, QDate last);

//! \a text with its ASCII digits written in \a locale's own ones (Persian, Arabic-Indic); as it is where they are ASCII.
KALENDO_EXPORT QString withLocaleDigits(const QString &text, const QLocale &locale);

//! \a text with every decimal digit of any script written as an ASCII one.
KALENDO_EXPORT QString withAsciiDigits(const QString &text);

} // namespace Kalendo
