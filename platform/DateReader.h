#pragma once

#include <kalendo_export.h>

#include <QCalendar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

/*!
 * The reading half of the date services for what people type: the forms a
 * person enters a date in, in the locale's order and names and in English
 * names, short forms, and words.
 */
namespace Kalendo::DateFormat {

//! Which of day and month a numeric style writes first.
enum class NumericOrder { None, DayFirst, MonthFirst };

struct TypedContext {
    QLocale locale;
    //! "today" and the base of every relative form; invalid: Kalendo::Clock's today.
    QDate today;
    //! The range a date typed without a year lands in; invalid ends: 1900 and 2100.
    QDate minimum;
    QDate maximum;
    //! Tried first (after the check below): a text the caller's own style reads is read that way.
    std::function<std::optional<QDate>(const QString &)> ownStyle;
    /*!
     * The order of the caller's numeric style. Where it differs from the
     * locale's, numbers that could be a day and a month either way are refused
     * with a reason naming both readings, before the own style is asked; those
     * that fit only one way are read so. None: no such check.
     */
    NumericOrder ownOrder = NumericOrder::None;
    /*!
     * The calendar numbers and month names are read in, and months and years counted in. In another
     * than the Gregorian one, its month names (the locale's and English ones, "Farvardin", "Rajab")
     * are read, numbers naming no day of it are refused with the reason, a year outside the years
     * minimum..maximum touch gets the year message, and ISO 8601 is read only for years of the range.
     */
    QCalendar calendar{QCalendar::System::Gregorian};
};

//! What the reader made of a text: a date, or nothing with the reason when it can say more than "no date".
struct TypedReading {
    std::optional<QDate> date;
    //! Translated; empty when the text is simply no date.
    QString reason;
};

/*!
 * The one date \a text names, or nothing. Read, in this order: numbers that
 * the own style and the locale read differently (see ownOrder); the caller's
 * own style; ISO 8601 (2026-12-31); words: today, tomorrow, yesterday, the day
 * after tomorrow, the day before yesterday, a weekday's name (the next such day
 * after today, also after "next"), in the locale's language and in English,
 * with or without accents; +N / -N days and +Nd, +Nw, +Nm, +Ny, +N days (weeks,
 * months, years) and "in N days" in those languages; numbers in the locale's
 * day / month / year order with / . - or blanks between them (direction marks
 * are skipped), a four-digit first number meaning year first, a day with an
 * ordinal ending (31st, 1er); month names and abbreviations of the locale and
 * of English in any letter case, the locale's weekday names winning over
 * English month abbreviations; with a month name, two numbers are a day and a
 * year in the order of the locale's long form; a lone day and a day with a
 * month land on the first such day from today on inside minimum..maximum,
 * else the last before today. Two-digit years fall into the eighty years
 * before this year and the twenty after it; a one-digit year is refused. A
 * weekday named beside a date must agree with it. The text is at most 256
 * characters; anything longer is no date.
 */
KALENDO_EXPORT TypedReading readTypedText(const QString &text, const TypedContext &context);

//! readTypedText() without the reason.
KALENDO_EXPORT std::optional<QDate> readTyped(const QString &text, const TypedContext &context);

//! A time typed after a date, as people write it.
struct TypedTime {
    enum Kind { None, Time, NotATime };
    Kind kind = None;
    //! The text before the time (Time only).
    QString rest;
    QTime time;
};

/*!
 * A time at the end of \a text after a blank: "14:05", "2:05 pm", "3pm",
 * "3 p.m.", "15h", "15h30". NotATime when the end of the text looks like a
 * time but is none ("25:00", "13pm"); None when it does not look like one or
 * nothing stands before it.
 */
KALENDO_EXPORT TypedTime splitTypedTime(const QString &text);

} // namespace Kalendo::DateFormat
