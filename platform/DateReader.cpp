#include "platform/DateReader.h"

#include "core/TypingReasons.h"
#include "platform/CalendarSystem.h"
#include "platform/Clock.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace Kalendo::DateFormat {

namespace {

constexpr qsizetype MaxTypedLength = 256;
constexpr int MaxParts = 8;
constexpr int LowestYear = 1900;
constexpr int HighestYear = 2100;

enum class Order { DMY, MDY, YMD };

struct Name {
    QString text; // folded
    int value;    // month 1..12 or weekday 1..7
};

// What one locale (and its language's catalog) contributes, built once per locale.
struct Vocabulary {
    QLocale locale{QLocale::C};
    QLocale catalogLocale{QLocale::C};
    QString calendarName; // empty: the Gregorian calendar
    bool built = false;
    // Another calendar's month names of more than one word ("rabiʻ i", "ربيع الأول"), each with the one word
    // the reader takes for it; longest first.
    std::vector<std::pair<QString, QString>> phrases;
    Order order = Order::MDY;
    Order longOrder = Order::MDY;
    // The locale's own names come first: its weekday "mar." is no English "Mar".
    std::vector<Name> ownMonths, ownWeekdays, englishMonths, englishWeekdays;
    QStringList literals; // words of the locale's own date formats that carry no value ("de", "年")
    QStringList today, tomorrow, yesterday, afterTomorrow, beforeYesterday, next, in;
    QStringList days, weeks, months, years; // unit words and letters after a number
    QStringList ordinals;                   // endings after a day's number ("st", "er")
};

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// Case-folded, accents and a trailing period dropped, one apostrophe: "Mañana." and "manana" are one word.
QString fold(QStringView s)
{
    QString f = s.toString().toCaseFolded();
    bool plain = true;
    for (const QChar c : std::as_const(f)) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (!plain) {
        const QString decomposed = f.normalized(QString::NormalizationForm_D);
        f.clear();
        for (const QChar c : decomposed) {
            if (c.category() == QChar::Mark_NonSpacing)
                continue;
            f += isApostrophe(c) ? QLatin1Char('\'') : c;
        }
        f = f.normalized(QString::NormalizationForm_C);
    }
    while (f.endsWith(QLatin1Char('.')))
        f.chop(1);
    return f;
}

void addNames(std::vector<Name> &to, const QString &name, int value)
{
    const QString f = fold(name);
    if (f.isEmpty())
        return;
    for (const Name &n : to) {
        if (n.text == f)
            return;
    }
    to.push_back({f, value});
}

Order orderOf(const QString &format)
{
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    const qsizetype y = format.indexOf(QLatin1Char('y'));
    if (y >= 0 && y < m && y < d)
        return Order::YMD;
    if (m >= 0 && m < d)
        return Order::MDY;
    return Order::DMY;
}

// The letters and words of a format that are not fields: quoted text and letters outside the field letters.
QStringList literalsOf(const QString &format)
{
    QStringList out;
    QString word;
    auto flush = [&] {
        if (!word.trimmed().isEmpty())
            out << fold(word.trimmed());
        word.clear();
    };
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            if (!quoted)
                flush();
            continue;
        }
        if (quoted) {
            word += c;
            continue;
        }
        if (c.isLetter() && !QStringLiteral("dMyhHmsapAPtz").contains(c)) {
            word += c;
            continue;
        }
        flush();
    }
    flush();
    return out;
}

using TypingReasons::typingText;

QStringList wordsFor(const char *source, const char *englishAlso)
{
    QStringList words;
    for (const QString &w : typingText(source).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        words << fold(w.trimmed());
    for (const QString &w : QString::fromLatin1(englishAlso).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        words << fold(w);
    words.removeDuplicates();
    return words;
}

// One word for a month name of several: its letters, marks and periods alone ("rab.ii" stays no "rabii").
QString joined(const QString &folded)
{
    QString out;
    for (const QChar c : folded) {
        if (c.isLetter() || c.isMark() || c == QLatin1Char('.'))
            out += c;
    }
    return out;
}

// Another calendar's month names, as typed: also without the modifier letters an English keyboard lacks
// ("Rabi I" for "Rabiʻ I"); a name of several words is kept as a phrase and named by its joined form.
void addCalendarMonths(Vocabulary &v, std::vector<Name> &to, const QCalendar &calendar, const QLocale &l)
{
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int m = 1; m <= calendar.maximumMonthsInYear(); ++m) {
            for (const QString &name : {calendar.monthName(l, m, QCalendar::Unspecified, type),
                                        calendar.standaloneMonthName(l, m, QCalendar::Unspecified, type)}) {
                QString plain = name;
                plain.remove(QChar(0x02BB)).remove(QChar(0x02BC)).remove(QLatin1Char('\''));
                for (const QString &form : {name, plain}) {
                    const QString f = fold(form);
                    const QString word = joined(f);
                    if (word != f && !word.isEmpty()) {
                        const auto known = std::find_if(v.phrases.cbegin(), v.phrases.cend(),
                                                        [&f](const auto &p) { return p.first == f; });
                        if (known == v.phrases.cend())
                            v.phrases.emplace_back(f, word);
                    }
                    addNames(to, word, m);
                }
            }
        }
    }
}

const Vocabulary &vocabularyFor(const QLocale &locale, const QCalendar &calendar)
{
    thread_local Vocabulary v;
    const QLocale catalog = Translations::locale();
    const bool gregorian = isGregorian(calendar);
    const QString calendarName = gregorian ? QString() : calendar.name();
    if (v.built && v.locale == locale && v.catalogLocale == catalog && v.calendarName == calendarName)
        return v;
    v = Vocabulary();
    v.built = true;
    v.locale = locale;
    v.catalogLocale = catalog;
    v.calendarName = calendarName;
    v.order = orderOf(locale.dateFormat(QLocale::ShortFormat));
    v.longOrder = orderOf(locale.dateFormat(QLocale::LongFormat));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    auto names = [](const QLocale &l, std::vector<Name> &months, std::vector<Name> &weekdays) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (int m = 1; m <= 12; ++m) {
                addNames(months, l.monthName(m, type), m);
                addNames(months, l.standaloneMonthName(m, type), m);
            }
            for (int d = 1; d <= 7; ++d) {
                addNames(weekdays, l.dayName(d, type), d);
                addNames(weekdays, l.standaloneDayName(d, type), d);
            }
        }
    };
    names(locale, v.ownMonths, v.ownWeekdays);
    names(english, v.englishMonths, v.englishWeekdays);
    if (!gregorian) {
        v.ownMonths.clear();
        v.englishMonths.clear();
        addCalendarMonths(v, v.ownMonths, calendar, locale);
        addCalendarMonths(v, v.englishMonths, calendar, english);
        // The root names: English abbreviations where en_US writes none ("Far" for "Farvardin").
        addCalendarMonths(v, v.englishMonths, calendar, QLocale::c());
        std::sort(v.phrases.begin(), v.phrases.end(),
                  [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    } else {
        addNames(v.englishMonths, QStringLiteral("Sept"), 9);
    }
    addNames(v.englishWeekdays, QStringLiteral("Tues"), 2);
    addNames(v.englishWeekdays, QStringLiteral("Thur"), 4);
    addNames(v.englishWeekdays, QStringLiteral("Thurs"), 4);
    v.literals = literalsOf(locale.dateFormat(QLocale::LongFormat)) + literalsOf(locale.dateFormat(QLocale::ShortFormat));
    //: Words for the date of today, as typed into a date box; alternatives separated by |
    v.today = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "today"), "today");
    v.tomorrow = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "tomorrow"), "tomorrow");
    v.yesterday = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "yesterday"), "yesterday");
    //: Words for the day after tomorrow, as typed into a date box; alternatives separated by |
    v.afterTomorrow = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "day after tomorrow"), "day after tomorrow");
    //: Words for the day before yesterday, as typed into a date box; alternatives separated by |
    v.beforeYesterday =
        wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "day before yesterday"), "day before yesterday");
    //: The word before (or after) a weekday's name that means its next one ("next friday"); alternatives separated by |
    v.next = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "next"), "next");
    //: The word before a number of days, weeks, ... from today ("in 2 weeks"); alternatives separated by |
    v.in = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "in"), "in");
    //: The letters after +N that mean weeks, months and years ("+2w"), as typed; each its own string
    v.weeks = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "w"), "w");
    v.months = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "m"), "m");
    v.years = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "y"), "y");
    //: The letter after +N that means days ("+2d"), as typed
    v.days = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "d"), "d");
    //: Words for days after a number ("+3 days", "in 3 days"), singular and plural; alternatives separated by |
    v.days += wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "day|days"), "day|days");
    //: Words for weeks after a number ("in 2 weeks"), singular and plural; alternatives separated by |
    v.weeks += wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "week|weeks"), "week|weeks");
    //: Words for months after a number ("in 2 months"), singular and plural; alternatives separated by |
    v.months += wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "month|months"), "month|months");
    //: Words for years after a number ("in 2 years"), singular and plural; alternatives separated by |
    v.years += wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "year|years"), "year|years");
    //: Endings after a day's number ("31st", "1er"); alternatives separated by |
    v.ordinals = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "st|nd|rd|th"), "st|nd|rd|th");
    return v;
}

struct Part {
    enum Kind { Number, Month, Weekday } kind;
    int value;
    int digits;
};

int windowedYear(int twoDigits, int thisYear)
{
    // The century that puts the year within 80 years before this year and 20 after it.
    int year = thisYear - thisYear % 100 + twoDigits;
    if (year > thisYear + 20)
        year -= 100;
    else if (year < thisYear - 80)
        year += 100;
    return year;
}

struct Range {
    QDate today, minimum, maximum;
    QCalendar calendar;
    bool gregorian = true;
    bool contains(QDate d) const { return d >= minimum && d <= maximum; }
    QCalendar::YearMonthDay parts(QDate d) const
    {
        return gregorian ? QCalendar::YearMonthDay{d.year(), d.month(), d.day()} : calendar.partsFromDate(d);
    }
    QDate date(int y, int m, int d) const { return gregorian ? QDate(y, m, d) : calendar.dateFromParts(y, m, d); }
};

// Of the days at(k), k periods from today's (a year or a month): the first from today on inside the range, else
// the last before today inside it, else the first from today on (which the caller refuses with the range's reason).
template <typename At>
std::optional<QDate> land(const Range &r, int ahead, int back, At at)
{
    std::optional<QDate> first;
    for (int k = 0; k <= ahead; ++k) {
        const QDate d = at(k);
        if (!d.isValid() || d < r.today)
            continue;
        if (!first)
            first = d;
        if (r.contains(d))
            return d;
        if (d > r.maximum)
            break;
    }
    for (int k = 0; k >= -back; --k) {
        const QDate d = at(k);
        if (d.isValid() && d < r.today && r.contains(d))
            return d;
        if (d.isValid() && d < r.minimum)
            break;
    }
    return first;
}

// A day and month without a year; eight years more find a 29 February beyond the range.
std::optional<QDate> landDayMonth(int day, int month, const Range &r)
{
    if (month < 1 || month > r.calendar.maximumMonthsInYear() || day < 1 || day > 31)
        return std::nullopt;
    const int year = r.parts(r.today).year;
    return land(r, std::max(r.parts(r.maximum).year - year, 0) + 8, std::max(year - r.parts(r.minimum).year, 0),
                [&](int k) { return r.date(year + k, month, day); });
}

// A lone day, of this month or another.
std::optional<QDate> landDay(int day, const Range &r)
{
    if (day < 1 || day > 31)
        return std::nullopt;
    const QCalendar::YearMonthDay today = r.parts(r.today);
    const QDate month = r.date(today.year, today.month, 1);
    auto monthsTo = [&](QDate d) {
        const QCalendar::YearMonthDay p = r.parts(d);
        return (p.year - today.year) * 12 + p.month - today.month;
    };
    return land(r, std::max(monthsTo(r.maximum), 0) + 2, std::max(-monthsTo(r.minimum), 0),
                [&](int k) {
                    const QCalendar::YearMonthDay m =
                        r.parts(r.gregorian ? month.addMonths(k) : month.addMonths(k, r.calendar));
                    return r.date(m.year, m.month, day);
                });
}

// The day and month of a date as the locale's long form orders them, without weekday and year: "5 January".
QString dayMonthText(const QLocale &locale, QDate date, const QCalendar &calendar)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*|[^dMy']*d{4}"));
    static const QRegularExpression leadingYear(QStringLiteral("^y+[^dM']*"));
    static const QRegularExpression year(QStringLiteral("(\\s*'[^']*')?[^dMy']*y+"));
    format.remove(weekday);
    if (format.contains(leadingYear))
        format.remove(leadingYear);
    else
        format.remove(year);
    format = format.trimmed();
    while (!format.isEmpty() && (format.back().isPunct() || format.back().isSpace()) && format.back() != QLatin1Char('.'))
        format.chop(1);
    return locale.toString(date, format, calendar);
}

// A date as the locale's long form writes it, without its weekday: "December 31, 2026".
QString dateText(const QLocale &locale, QDate date, const QCalendar &calendar)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*|[^dMy']*d{4}"));
    format.remove(weekday);
    return locale.toString(date, format.trimmed(), calendar);
}

// A day written so that no order can be mistaken: ISO 8601, or year-month-day in another calendar (read year first).
QString unambiguous(QDate date, const QCalendar &calendar)
{
    if (isGregorian(calendar))
        return date.toString(Qt::ISODate);
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"), calendar);
}

// Why numbers name no day of another calendar: the years of the range, its months, a month's length.
QString noSuchDay(int year, int month, int day, const Range &r, const QLocale &locale)
{
    const YearSpan years = yearsSpanned(r.calendar, r.minimum, r.maximum);
    if (year < years.first || year > years.last)
        return QCoreApplication::translate("Kalendo::frmHVCalendar", "Invalid year!  Year must be between %1 and %2.")
            .arg(years.first)
            .arg(years.last);
    const int months = r.calendar.monthsInYear(year);
    if (month < 1 || month > months)
        //: %1: a month's number as typed; %2: how many months the calendar's year has
        return typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "There is no month %1; a year has %2"))
            .arg(month)
            .arg(months);
    if (day < 1 || day > r.calendar.daysInMonth(month, year))
        //: %1: a month and its year ("Esfand 1404"); %2: its number of days
        return typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "%1 has %2 days"))
            .arg(r.calendar.monthName(locale, month, year) + QLatin1Char(' ') + QString::number(year))
            .arg(r.calendar.daysInMonth(month, year));
    return {};
}

struct NumberReading {
    std::optional<QDate> date;
    QString reason;
};

// Numbers (and perhaps one month name) read in \a order; \a longOrder places a day and a year beside a month name.
NumberReading fromNumbers(const std::array<Part, MaxParts> &parts, int count, Order order, Order longOrder,
                          const Range &range, const QLocale &locale)
{
    int numbers[3];
    int digits[3];
    int n = 0;
    int month = 0;
    for (int i = 0; i < count; ++i) {
        if (parts[i].kind == Part::Number) {
            if (n == 3)
                return {};
            numbers[n] = parts[i].value;
            digits[n++] = parts[i].digits;
        } else if (parts[i].kind == Part::Month) {
            if (month)
                return {};
            month = parts[i].value;
        }
    }
    const int thisYear = range.parts(range.today).year;
    auto yearFrom = [&](int k) { return digits[k] <= 2 ? windowedYear(numbers[k], thisYear) : numbers[k]; };
    int day = 0;
    int year = 0;
    int yearAt = -1;
    if (month) {
        // A month name: the numbers are a day and perhaps a year, the year the one that cannot be a day.
        if (n == 1) {
            if (digits[0] > 2)
                return {};
            return {landDayMonth(numbers[0], month, range), {}};
        }
        if (n != 2)
            return {};
        bool firstIsYear = longOrder == Order::YMD;
        if (digits[0] >= 3 || numbers[0] > 31)
            firstIsYear = true;
        else if (digits[1] >= 3 || numbers[1] > 31)
            firstIsYear = false;
        day = numbers[firstIsYear ? 1 : 0];
        yearAt = firstIsYear ? 0 : 1;
    } else if (n == 3) {
        Order o = digits[0] >= 3 ? Order::YMD : order;
        int d = 0, m = 1, y = 2;
        if (o == Order::MDY) {
            m = 0;
            d = 1;
        } else if (o == Order::YMD) {
            y = 0;
            m = 1;
            d = 2;
        }
        day = numbers[d];
        month = numbers[m];
        yearAt = y;
    } else if (n == 2) {
        const bool monthFirst = order != Order::DMY;
        if (digits[0] > 2 || digits[1] > 2)
            return {};
        return {landDayMonth(numbers[monthFirst ? 1 : 0], numbers[monthFirst ? 0 : 1], range), {}};
    } else if (n == 1) {
        if (digits[0] > 2)
            return {};
        return {landDay(numbers[0], range), {}};
    } else {
        return {};
    }
    if (digits[yearAt] == 1)
        return {std::nullopt, typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Write the year with four digits"))};
    year = yearFrom(yearAt);
    const QDate date = range.date(year, month, day);
    if (!range.gregorian) {
        const QString reason = noSuchDay(year, month, day, range, locale);
        if (!reason.isEmpty() || !date.isValid())
            return {std::nullopt, reason};
    }
    if (!date.isValid())
        return {};
    return {date, {}};
}

// The reader runs on every keystroke: the local date is looked up at most once a second.
QDate clockToday()
{
    if (Clock::isPinned())
        return Clock::today();
    thread_local qint64 lookedUpAt = 0;
    thread_local QDate cached;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!cached.isValid() || now - lookedUpAt >= 1000 || now < lookedUpAt) {
        cached = Clock::today();
        lookedUpAt = now;
    }
    return cached;
}

QDate addUnits(QDate today, int n, const QString &unit, const Vocabulary &v, const QCalendar &calendar)
{
    if (unit.isEmpty() || v.days.contains(unit))
        return today.addDays(n);
    if (v.weeks.contains(unit))
        return today.addDays(7 * qint64(n));
    if (v.months.contains(unit))
        return today.addMonths(n, calendar);
    if (v.years.contains(unit))
        return today.addYears(n, calendar);
    return {};
}

// Words that name a day by themselves: today, +3, in 2 weeks, next friday, après-demain.
std::optional<QDate> wordsDate(const QString &folded, const Vocabulary &v, QDate today, bool hasLetters,
                               const QCalendar &calendar)
{
    if (hasLetters) {
        if (v.today.contains(folded))
            return today;
        if (v.tomorrow.contains(folded))
            return today.addDays(1);
        if (v.yesterday.contains(folded))
            return today.addDays(-1);
        if (v.afterTomorrow.contains(folded))
            return today.addDays(2);
        if (v.beforeYesterday.contains(folded))
            return today.addDays(-2);
    }
    static const QRegularExpression relative(QStringLiteral("^([+-])\\s*(\\d{1,5})\\s*(\\w*)$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    if (folded.startsWith(QLatin1Char('+')) || folded.startsWith(QLatin1Char('-'))) {
        const QRegularExpressionMatch m = relative.match(folded);
        if (!m.hasMatch())
            return std::nullopt;
        const int n = m.capturedView(2).toInt() * (m.capturedView(1) == QLatin1String("-") ? -1 : 1);
        const QDate d = addUnits(today, n, m.captured(3), v, calendar);
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (!hasLetters)
        return std::nullopt;
    const QStringList words = folded.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() == 3 && v.in.contains(words[0])) {
        bool ok = false;
        const int n = words[1].toInt(&ok);
        if (!ok || words[1].size() > 5)
            return std::nullopt;
        const QDate d = addUnits(today, n, words[2], v, calendar);
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    return std::nullopt;
}

int named(const std::vector<Name> &names, const QString &w)
{
    for (const Name &n : names) {
        if (n.text == w)
            return n.value;
    }
    return 0;
}

QDate nextWeekday(QDate today, int weekday)
{
    const int ahead = (weekday - today.dayOfWeek() + 7) % 7;
    return today.addDays(ahead == 0 ? 7 : ahead);
}

// The numbers of a text made of numbers and separators only, or nothing.
std::optional<std::array<Part, MaxParts>> onlyNumbers(QStringView s, int &count)
{
    std::array<Part, MaxParts> parts{};
    count = 0;
    for (qsizetype i = 0; i < s.size();) {
        if (s.at(i).isDigit()) {
            qsizetype j = i;
            int value = 0;
            while (j < s.size() && s.at(j).isDigit() && j - i < 5)
                value = value * 10 + s.at(j++).digitValue();
            if ((j < s.size() && s.at(j).isDigit()) || count == MaxParts)
                return std::nullopt;
            parts[count++] = {Part::Number, value, int(j - i)};
            i = j;
            continue;
        }
        const QChar c = s.at(i);
        if (c.isLetter() || !(c.isSpace() || c.isPunct() || c.isSymbol() || c.category() == QChar::Other_Format))
            return std::nullopt;
        ++i;
    }
    return parts;
}

} // namespace

TypedReading readTypedText(const QString &text, const TypedContext &context)
{
    QStringView s = QStringView(text).trimmed();
    if (s.isEmpty() || s.size() > MaxTypedLength)
        return {};
    const QDate today = context.today.isValid() ? context.today : clockToday();
    const Vocabulary &v = vocabularyFor(context.locale, context.calendar);
    const bool gregorian = isGregorian(context.calendar);
    const Range range{today, context.minimum.isValid() ? context.minimum : QDate(LowestYear, 1, 1),
                      context.maximum.isValid() ? context.maximum : QDate(HighestYear, 12, 31), context.calendar,
                      gregorian};

    // Numbers the own style and the locale read differently: only a reading that fits one way is taken.
    const bool localeDayFirst = v.order == Order::DMY;
    if (context.ownOrder != NumericOrder::None && localeDayFirst != (context.ownOrder == NumericOrder::DayFirst)) {
        int count = 0;
        const auto parts = onlyNumbers(s, count);
        const bool yearFirst = parts && count == 3 && (*parts)[0].digits >= 3;
        if (parts && (count == 2 || count == 3) && !yearFirst) {
            const NumberReading dayFirst = fromNumbers(*parts, count, Order::DMY, v.longOrder, range, context.locale);
            const NumberReading monthFirst = fromNumbers(*parts, count, Order::MDY, v.longOrder, range, context.locale);
            if (dayFirst.date && monthFirst.date && *dayFirst.date != *monthFirst.date) {
                const QDate mine = localeDayFirst ? *dayFirst.date : *monthFirst.date;
                const QDate other = localeDayFirst ? *monthFirst.date : *dayFirst.date;
                //: %1 and %2: the two days typed numbers can be ("5 January", "1 May"); %3: the first as 2027-01-05
                return {std::nullopt, typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp",
                                                                   "%1 or %2? Write the month's name, or %3"))
                                          .arg(dayMonthText(context.locale, mine, context.calendar),
                                               dayMonthText(context.locale, other, context.calendar),
                                               unambiguous(mine, context.calendar))};
            }
            if (dayFirst.date || monthFirst.date)
                return {dayFirst.date ? dayFirst.date : monthFirst.date, {}};
            if (!dayFirst.reason.isEmpty())
                return {std::nullopt, dayFirst.reason};
        }
    }
    if (context.ownStyle) {
        if (std::optional<QDate> own = context.ownStyle(s.toString()))
            return {own, {}};
    }
    // A month name of several words becomes the one word the reader knows it by.
    QString withPhrases;
    if (!v.phrases.empty()) {
        const QString folded = fold(s);
        for (const auto &[phrase, word] : v.phrases) {
            if ((withPhrases.isEmpty() ? folded : withPhrases).contains(phrase)) {
                if (withPhrases.isEmpty())
                    withPhrases = folded;
                withPhrases.replace(phrase, word);
                s = withPhrases;
            }
        }
    }

    bool hasLetters = false;
    for (const QChar c : s) {
        if (c.isLetter()) {
            hasLetters = true;
            break;
        }
    }
    QString folded;
    if (hasLetters || s.front() == QLatin1Char('+') || s.front() == QLatin1Char('-')) {
        folded = fold(s).simplified();
        if (std::optional<QDate> d = wordsDate(folded, v, today, hasLetters, context.calendar))
            return {d, {}};
    }

    std::array<Part, MaxParts> parts{};
    int count = 0;
    int weekdayNamed = 0;
    bool nextNamed = false;
    bool isoDashes = true; // digits and '-' only, year first: ISO
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (c.isDigit()) {
            qsizetype j = i;
            int value = 0;
            while (j < s.size() && s.at(j).isDigit() && j - i < 5)
                value = value * 10 + s.at(j++).digitValue();
            if (j < s.size() && s.at(j).isDigit())
                return {}; // six digits and more are no part of a date
            if (count == MaxParts)
                return {};
            parts[count++] = {Part::Number, value, int(j - i)};
            // An ordinal ending right after a day's number: "31st", "1er".
            if (j < s.size() && s.at(j).isLetter() && j - i <= 2) {
                qsizetype k = j;
                while (k < s.size() && s.at(k).isLetter())
                    ++k;
                if (v.ordinals.contains(fold(s.mid(j, k - j)))) {
                    isoDashes = false;
                    j = k;
                }
            }
            i = j;
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i;
            while (j < s.size()
                   && (s.at(j).isLetter() || s.at(j).isMark() || s.at(j) == QLatin1Char('.')
                       || (isApostrophe(s.at(j)) && j + 1 < s.size() && s.at(j + 1).isLetter())))
                ++j;
            QString word = fold(s.mid(i, j - i));
            i = j;
            isoDashes = false;
            // A run of letters may join a literal and a name without a blank ("日日曜日").
            while (!word.isEmpty()) {
                if (const int m = named(v.ownMonths, word)) {
                    if (count == MaxParts)
                        return {};
                    parts[count++] = {Part::Month, m, 0};
                    break;
                }
                // Before weekdays: "月" is Monday and also the month's mark in "1月5日".
                if (v.literals.contains(word))
                    break;
                if (const int d = named(v.ownWeekdays, word)) {
                    weekdayNamed = d;
                    break;
                }
                if (const int m = named(v.englishMonths, word)) {
                    if (count == MaxParts)
                        return {};
                    parts[count++] = {Part::Month, m, 0};
                    break;
                }
                if (const int d = named(v.englishWeekdays, word)) {
                    weekdayNamed = d;
                    break;
                }
                if (v.next.contains(word)) {
                    nextNamed = true;
                    break;
                }
                qsizetype cut = 0;
                for (const QString &literal : v.literals) {
                    if (literal.size() > cut && literal.size() < word.size() && word.startsWith(literal))
                        cut = literal.size();
                }
                if (cut == 0)
                    return {};
                word.remove(0, cut);
            }
            continue;
        }
        // Separators between the parts: / . - , blanks, the locale's own marks and direction marks.
        if (c != QLatin1Char('-'))
            isoDashes = false;
        if (!(c.isSpace() || c.isPunct() || c.isSymbol() || c.category() == QChar::Other_Format))
            return {};
        ++i;
    }
    if (weekdayNamed && count == 0)
        return {nextWeekday(today, weekdayNamed), {}};
    if (nextNamed)
        return {};
    NumberReading reading;
    // In another calendar a year of its own written first is no ISO date.
    const bool gregorianYear = gregorian
        || (parts[0].value >= range.minimum.year() && parts[0].value <= range.maximum.year());
    if (isoDashes && count == 3 && parts[0].digits == 4 && gregorianYear) {
        const QDate iso(parts[0].value, parts[1].value, parts[2].value);
        if (iso.isValid())
            reading.date = iso;
    } else {
        reading = fromNumbers(parts, count, v.order, v.longOrder, range, context.locale);
    }
    if (reading.date && weekdayNamed && reading.date->dayOfWeek() != weekdayNamed) {
        //: %1: a date without its weekday ("December 31, 2026"); %2: the weekday it falls on ("Thursday")
        return {std::nullopt, typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "%1 is a %2"))
                                  .arg(dateText(context.locale, *reading.date, context.calendar),
                                       context.locale.dayName(reading.date->dayOfWeek()))};
    }
    return {reading.date, reading.reason};
}

std::optional<QDate> readTyped(const QString &text, const TypedContext &context)
{
    return readTypedText(text, context).date;
}

TypedTime splitTypedTime(const QString &text)
{
    static const QRegularExpression twelve(
        QStringLiteral("^(.*\\S)\\s+(\\d{1,2})(?:[:.](\\d{2}))?\\s*([ap])\\.?\\s*m\\.?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hours(QStringLiteral("^(.*\\S)\\s+(\\d{1,2})(?:\\s*h\\s*(\\d{2})?|:(\\d{2}))$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression timeLike(QStringLiteral("^(.*\\S)\\s+\\d+(?::\\S*|\\s*[ap]\\.?\\s*m\\.?|\\s*h\\S*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    TypedTime out;
    const QString t = text.trimmed();
    if (QRegularExpressionMatch m = twelve.match(t); m.hasMatch()) {
        const int hour = m.capturedView(2).toInt();
        const int minute = m.capturedView(3).isEmpty() ? 0 : m.capturedView(3).toInt();
        const bool pm = m.capturedView(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        if (hour >= 1 && hour <= 12 && minute <= 59)
            return {TypedTime::Time, m.captured(1), QTime(hour % 12 + (pm ? 12 : 0), minute)};
    } else if (QRegularExpressionMatch m = hours.match(t); m.hasMatch()) {
        const int hour = m.capturedView(2).toInt();
        const QStringView minutes = m.capturedView(3).isEmpty() ? m.capturedView(4) : m.capturedView(3);
        const int minute = minutes.isEmpty() ? 0 : minutes.toInt();
        if (hour <= 23 && minute <= 59)
            return {TypedTime::Time, m.captured(1), QTime(hour, minute)};
    }
    if (timeLike.match(t).hasMatch())
        out.kind = TypedTime::NotATime;
    return out;
}

} // namespace Kalendo::DateFormat
