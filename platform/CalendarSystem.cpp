/*
 * Turns calendar numbers into QCalendar objects and swaps digits between ASCII and a locale's own.
 * Since calendarFor accepts any int, refusing a bad number is left to isCalendarSystem.
 */
#include "platform/CalendarSystem.h"

namespace Kalendo {

bool isCalendarSystem(int system)
{
    return system >= 0 && system <= 3;
}

QCalendar calendarFor(int system)
{
    switch (system) {
    case 1:
        return QCalendar(QCalendar::System::Jalali);
    case 2:
        return QCalendar(QCalendar::System::IslamicCivil);
    case 3:
        return QCalendar(QCalendar::System::Julian);
    // 0 and numbers outside 0..3 both end here.
    default:
        return QCalendar(QCalendar::System::Gregorian);
    }
}

bool isGregorian(const QCalendar &calendar)
{
    return !calendar.isValid() || calendar.isGregorian();
}

YearSpan yearsSpanned(const QCalendar &calendar, QDate first, QDate last)
{
    // Years are counted in the given calendar: 1 January 1900 to 31 December 2100 gives 1278 to
    // 1479 in Jalali.
    return {calendar.partsFromDate(first).year, calendar.partsFromDate(last).year};
}

QString withLocaleDigits(const QString &text, const QLocale &locale)
{
    const QString zero = locale.zeroDigit();
    // A zero outside the basic plane would need surrogate pairs per digit: such locales keep ASCII.
    if (zero.size() != 1 || zero.at(0) == QLatin1Char('0'))
        return text;
    const char16_t base = zero.at(0).unicode();
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(char16_t(base + (c.unicode() - u'0')));
    }
    return out;
}

QString withAsciiDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Works per UTF-16 unit, so digits stored as surrogate pairs stay as they are; U+0663 has
        // digit value 3 and becomes '3'.
        if (c.unicode() >= 0x80 && c.category() == QChar::Number_DecimalDigit)
            c = QChar(char16_t(u'0' + c.digitValue()));
    }
    return out;
}

} // namespace Kalendo
