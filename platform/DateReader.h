#pragma once

#include <kalendo_export.h>

#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

/*!
 * The reading half of the date services for what people type: the forms a
 * person enters a date in, in the locale's order and names and in English
 * names, short forms, and words.
 */
namespace Kalendo::DateFormat {

struct TypedContext {
    QLocale locale;
    //! "today" and the base of every relative form; invalid: Kalendo::Clock's today.
    QDate today;
    //! The month a lone day belongs to ("15"); invalid: today's month.
    QDate shownMonth;
    //! Tried first: a text the caller's own style reads is read that way.
    std::function<std::optional<QDate>(const QString &)> ownStyle;
};

/*!
 * The one date \a text names, or nothing. Read, in this order: the caller's
 * own style; ISO 8601 (2026-12-31); the words today, tomorrow, yesterday and
 * a weekday's name (the next such day after today), in the locale's language
 * and in English; +N / -N days and +Nw, +Nm, +Ny; numbers in the locale's
 * day / month / year order with / . - or blanks between them, a four-digit
 * first number meaning year first; month names and abbreviations of the
 * locale and of English in any letter case; a lone day (of shownMonth) and a
 * day with a month (of this year). Two-digit years fall into the eighty years
 * before this year and the twenty after it. A weekday named beside a date is
 * not checked. The text is at most 256 characters; anything longer is no date.
 */
KALENDO_EXPORT std::optional<QDate> readTyped(const QString &text, const TypedContext &context);

} // namespace Kalendo::DateFormat
