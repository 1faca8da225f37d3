/*
 * Supplies translated reason texts and the dates named in them, both following the current locale.
 */
#include "core/TypingReasons.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace Kalendo::TypingReasons {

QString typingText(const char *source)
{
    return QCoreApplication::translate("Kalendo::TypingHelp", source);
}

QString dayText(QDate date, const QCalendar &calendar)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The separator goes with the weekday, so "dddd, MMMM d, yyyy" leaves "MMMM d, yyyy"; stopping
    // at a quote keeps quoted literals whole.
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*"));
    format.remove(weekday);
    return locale.toString(date, format.trimmed(), calendar);
}

} // namespace Kalendo::TypingReasons
