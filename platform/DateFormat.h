#pragma once

#include <kalendo_export.h>

#include <QCalendar>
#include <QDateTime>
#include <QString>

#include <optional>

/*!
 * Date and text services: formatting by pattern, the general date text, and
 * reading a date from text. Locale data (month and day names, separators,
 * day/month order, AM/PM) comes from QLocale(), so QLocale::setDefault()
 * and the user's locale both apply.
 *
 * Pattern tokens (case-insensitive): d dd ddd dddd, m mm mmm mmmm (m/mm right
 * after an hour token mean minutes), y yy yyyy, h hh, n nn, s ss, AM/PM am/pm
 * A/P a/p, w ww, q; "/" is the date separator, ":" the time separator;
 * "quoted text" and \x are literals; anything else stands for itself.
 */
namespace Kalendo::DateFormat {

enum class FirstWeek {
    Jan1 = 1,          //!< the week holding 1 January is week 1
    FirstFourDays = 2, //!< the first week with at least four days of the new year
    FirstFullWeek = 3, //!< the first full week of the year
};

//! Writes the wall clock of \a moment: a local time the clocks skip, invalid as a moment, still has its text.
KALENDO_EXPORT QString format(const QDateTime &moment, const QString &pattern,
                              Qt::DayOfWeek firstDayOfWeek = Qt::Sunday,
                              FirstWeek firstWeek = FirstWeek::Jan1);

/*!
 * As above, every date token in \a calendar: its day and month numbers, the locale's names of its
 * months, its year, day of the year and quarter; w counts weeks of its year by \a firstWeek's rule.
 * Weekday names and the time are the same in every calendar. The Gregorian calendar writes as above.
 */
KALENDO_EXPORT QString format(const QDateTime &moment, const QString &pattern, Qt::DayOfWeek firstDayOfWeek,
                              FirstWeek firstWeek, const QCalendar &calendar);

//! The user's short date with a four-digit year, then the long time unless it is midnight.
KALENDO_EXPORT QString generalDate(const QDateTime &moment);
//! As above, the date in \a calendar.
KALENDO_EXPORT QString generalDate(const QDateTime &moment, const QCalendar &calendar);

//! The pattern of generalDate()'s date: the locale's order and padding, a four-digit year ("m/d/yyyy").
KALENDO_EXPORT QString generalDatePattern();

//! The date separator and the time separator of the user's locale.
KALENDO_EXPORT QString dateSeparator();
KALENDO_EXPORT QString timeSeparator();

/*!
 * Reads a date, with an optional time, from text: numeric dates in the
 * user's day/month order, month names and abbreviations, a two-digit year
 * with the window 00-29 = 2000-2029 and 30-99 = 1930-1999, a time with or
 * without seconds and AM/PM. Nothing when the text is no date.
 */
KALENDO_EXPORT std::optional<QDateTime> tryParse(const QString &text);
//! As tryParse(), failing with PlatformError 13 (type mismatch).
KALENDO_EXPORT QDateTime parse(const QString &text);

/*!
 * As tryParse(), giving the date and the time of day apart; false when the
 * text is no date. For callers that need no QDateTime: building a local one
 * costs a time-zone look-up that is several times the reading itself.
 */
KALENDO_EXPORT bool tryParseParts(const QString &text, QDate &date, QTime &time);

/*!
 * The local moment of the wall-clock \a time on \a date. A time the local
 * clocks skip (a daylight-saving jump, or a day that starts at 01:00 because
 * its midnight was skipped) moves on by the length of the skip: 02:30 on a
 * night that jumps from 02:00 to 03:00 gives 03:30, and midnight on a day that
 * starts at 01:00 gives 01:00. Invalid only for an invalid date or time.
 */
KALENDO_EXPORT QDateTime localMoment(QDate date, QTime time);

/*!
 * The date \a text shows when it was written with \a pattern (the pattern
 * language above), or nothing. Only patterns of a day, a month (number or
 * name) and a four-digit year with literals between the numbers read back
 * without doubt; any other pattern (a two-digit year, a day of the year, a
 * week, a time) reads nothing. Weekday names must agree with the date.
 */
KALENDO_EXPORT std::optional<QDate> parsePattern(const QString &text, const QString &pattern);
//! As above, the numbers and month names read in \a calendar; a text naming no day of it reads nothing.
KALENDO_EXPORT std::optional<QDate> parsePattern(const QString &text, const QString &pattern, const QCalendar &calendar);
/*!
 * The date \a text shows when it was written with \a pattern in \a calendar, an empty
 * pattern being the general date text (read when it is written back the same); or nothing.
 */
KALENDO_EXPORT std::optional<QDate> parseWritten(const QString &text, const QString &pattern, const QCalendar &calendar);

} // namespace Kalendo::DateFormat

// ---- patterns from Qt's date formats ---------------------------------------

namespace Kalendo::DateFormat {

/*!
 * The pattern of this language that writes a date as the Qt date format
 * \a qtFormat does (QLocale::dateFormat(), QDate::toString()): d dd ddd dddd,
 * M MM MMM MMMM become d dd ddd dddd, m mm mmm mmmm; a year of two digits
 * (yy) becomes yyyy, so the century is never lost and the text reads back;
 * every other character is a literal, quoted where this language would take
 * it for a token or a separator. Qt's time fields have no place in a date
 * format and are kept as literal letters. Month and day names are the
 * default locale's when the pattern is formatted, and digits are ASCII.
 */
KALENDO_EXPORT QString fromQtDateFormat(const QString &qtFormat);

} // namespace Kalendo::DateFormat
