#include "platform/DateReader.h"

#include "platform/Clock.h"
#include "platform/Translations.h"

#include <QCoreApplication>

#include <array>

namespace Kalendo::DateFormat {

namespace {

constexpr qsizetype MaxTypedLength = 256;
constexpr int MaxParts = 8;

enum class Order { DMY, MDY, YMD };

struct Name {
    QString text; // folded to lower case
    int value;    // month 1..12 or weekday 1..7
};

// What one locale (and its language's catalog) contributes, built once per locale.
struct Vocabulary {
    QLocale locale{QLocale::C};
    QLocale catalogLocale{QLocale::C};
    bool built = false;
    Order order = Order::MDY;
    std::vector<Name> months;
    std::vector<Name> weekdays;
    QStringList literals; // words of the locale's own date formats that carry no value ("de", "年")
    QStringList today, tomorrow, yesterday;
    QString weekLetters, monthLetters, yearLetters;
};

QString fold(QStringView s)
{
    QString f = s.toString().toCaseFolded();
    if (f.endsWith(QLatin1Char('.')))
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

QStringList wordsFor(const char *source, const char *englishAlso)
{
    QStringList words;
    const QString translated = QCoreApplication::translate("Kalendo::TypingHelp", source);
    for (const QString &w : translated.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        words << fold(w.trimmed());
    for (const QString &w : QString::fromLatin1(englishAlso).split(QLatin1Char('|')))
        words << fold(w);
    return words;
}

const Vocabulary &vocabularyFor(const QLocale &locale)
{
    thread_local Vocabulary v;
    const QLocale catalog = Translations::locale();
    if (v.built && v.locale == locale && v.catalogLocale == catalog)
        return v;
    v = Vocabulary();
    v.built = true;
    v.locale = locale;
    v.catalogLocale = catalog;
    v.order = orderOf(locale.dateFormat(QLocale::ShortFormat));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale &l : {locale, english}) {
        for (int m = 1; m <= 12; ++m) {
            for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                addNames(v.months, l.monthName(m, type), m);
                addNames(v.months, l.standaloneMonthName(m, type), m);
            }
        }
        for (int d = 1; d <= 7; ++d) {
            for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                addNames(v.weekdays, l.dayName(d, type), d);
                addNames(v.weekdays, l.standaloneDayName(d, type), d);
            }
        }
    }
    v.literals = literalsOf(locale.dateFormat(QLocale::LongFormat)) + literalsOf(locale.dateFormat(QLocale::ShortFormat));
    //: Words for the date of today, as typed into a date box; alternatives separated by |
    v.today = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "today"), "today");
    v.tomorrow = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "tomorrow"), "tomorrow");
    v.yesterday = wordsFor(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "yesterday"), "yesterday");
    //: The letters after +N that mean weeks, months and years ("+2w"), as typed; each its own string
    v.weekLetters = QCoreApplication::translate("Kalendo::TypingHelp", "w") + QLatin1Char('w');
    v.monthLetters = QCoreApplication::translate("Kalendo::TypingHelp", "m") + QLatin1Char('m');
    v.yearLetters = QCoreApplication::translate("Kalendo::TypingHelp", "y") + QLatin1Char('y');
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

std::optional<QDate> relative(QStringView s, const Vocabulary &v, QDate today)
{
    if (s.size() < 2 || (s.front() != QLatin1Char('+') && s.front() != QLatin1Char('-')))
        return std::nullopt;
    const int sign = s.front() == QLatin1Char('-') ? -1 : 1;
    qsizetype i = 1;
    int n = 0;
    while (i < s.size() && s.at(i).isDigit() && i < 6)
        n = n * 10 + s.at(i++).digitValue();
    if (i == 1)
        return std::nullopt;
    const QStringView unit = s.mid(i).trimmed();
    if (unit.isEmpty())
        return today.addDays(sign * n);
    if (unit.size() != 1)
        return std::nullopt;
    const QChar u = unit.front().toCaseFolded();
    if (v.weekLetters.contains(u, Qt::CaseInsensitive))
        return today.addDays(sign * 7 * n);
    if (v.monthLetters.contains(u, Qt::CaseInsensitive))
        return today.addMonths(sign * n);
    if (v.yearLetters.contains(u, Qt::CaseInsensitive))
        return today.addYears(sign * n);
    return std::nullopt;
}

std::optional<QDate> fromNumbers(const std::array<Part, MaxParts> &parts, int count, Order order, QDate today,
                                 QDate shownMonth)
{
    int numbers[3];
    int digits[3];
    int n = 0;
    int month = 0;
    for (int i = 0; i < count; ++i) {
        if (parts[i].kind == Part::Number) {
            if (n == 3)
                return std::nullopt;
            numbers[n] = parts[i].value;
            digits[n++] = parts[i].digits;
        } else if (parts[i].kind == Part::Month) {
            if (month)
                return std::nullopt;
            month = parts[i].value;
        }
    }
    int day = 0;
    int year = 0;
    bool yearTyped = false;
    auto yearFrom = [&](int k) {
        yearTyped = true;
        return digits[k] <= 2 ? windowedYear(numbers[k], today.year()) : numbers[k];
    };
    if (month) {
        // A month name: the numbers are a day and perhaps a year, the year the one that cannot be a day.
        if (n == 1) {
            day = numbers[0];
        } else if (n == 2) {
            const bool firstIsYear = digits[0] >= 3 || numbers[0] > 31 || (order == Order::YMD && digits[1] <= 2);
            day = numbers[firstIsYear ? 1 : 0];
            year = yearFrom(firstIsYear ? 0 : 1);
        } else {
            return std::nullopt;
        }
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
        year = yearFrom(y);
    } else if (n == 2) {
        const bool monthFirst = order != Order::DMY;
        month = numbers[monthFirst ? 0 : 1];
        day = numbers[monthFirst ? 1 : 0];
    } else if (n == 1) {
        if (digits[0] > 2)
            return std::nullopt;
        const QDate base = shownMonth.isValid() ? shownMonth : today;
        day = numbers[0];
        month = base.month();
        year = base.year();
        yearTyped = true;
    } else {
        return std::nullopt;
    }
    if (!yearTyped)
        year = today.year();
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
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

} // namespace

std::optional<QDate> readTyped(const QString &text, const TypedContext &context)
{
    const QStringView s = QStringView(text).trimmed();
    if (s.isEmpty() || s.size() > MaxTypedLength)
        return std::nullopt;
    if (context.ownStyle) {
        if (std::optional<QDate> own = context.ownStyle(s.toString()))
            return own;
    }
    const QDate today = context.today.isValid() ? context.today : clockToday();
    const Vocabulary &v = vocabularyFor(context.locale);
    if (std::optional<QDate> r = relative(s, v, today))
        return r;

    std::array<Part, MaxParts> parts{};
    int count = 0;
    int weekdayNamed = 0;
    bool onlyWeekday = true;
    bool isoDashes = true; // digits and '-' only, year first: ISO
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (c.isDigit()) {
            qsizetype j = i;
            int value = 0;
            while (j < s.size() && s.at(j).isDigit() && j - i < 5)
                value = value * 10 + s.at(j++).digitValue();
            if (j < s.size() && s.at(j).isDigit())
                return std::nullopt; // six digits and more are no part of a date
            if (count == MaxParts)
                return std::nullopt;
            parts[count++] = {Part::Number, value, int(j - i)};
            onlyWeekday = false;
            i = j;
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i;
            while (j < s.size() && (s.at(j).isLetter() || s.at(j) == QLatin1Char('.')))
                ++j;
            QString word = fold(s.mid(i, j - i));
            const bool wholeText = count == 0 && j == s.size() && i == 0;
            i = j;
            isoDashes = false;
            const auto named = [](const std::vector<Name> &names, const QString &w) {
                for (const Name &n : names) {
                    if (n.text == w)
                        return n.value;
                }
                return 0;
            };
            if (wholeText && v.today.contains(word))
                return today;
            if (wholeText && v.tomorrow.contains(word))
                return today.addDays(1);
            if (wholeText && v.yesterday.contains(word))
                return today.addDays(-1);
            // A run of letters may join a literal and a name without a blank ("日日曜日").
            while (!word.isEmpty()) {
                if (const int m = named(v.months, word)) {
                    if (count == MaxParts)
                        return std::nullopt;
                    parts[count++] = {Part::Month, m, 0};
                    onlyWeekday = false;
                    break;
                }
                if (const int d = named(v.weekdays, word)) {
                    weekdayNamed = d;
                    break;
                }
                if (v.literals.contains(word))
                    break;
                qsizetype cut = 0;
                for (const QString &literal : v.literals) {
                    if (literal.size() > cut && literal.size() < word.size() && word.startsWith(literal))
                        cut = literal.size();
                }
                if (cut == 0)
                    return std::nullopt;
                word.remove(0, cut);
            }
            continue;
        }
        // Separators between the parts: / . - , blanks and the locale's own marks.
        if (c != QLatin1Char('-'))
            isoDashes = false;
        if (!(c.isSpace() || c.isPunct() || c.isSymbol()))
            return std::nullopt;
        ++i;
    }
    if (weekdayNamed && onlyWeekday && count == 0) {
        // The next such day after today.
        int ahead = (weekdayNamed - today.dayOfWeek() + 7) % 7;
        return today.addDays(ahead == 0 ? 7 : ahead);
    }
    if (isoDashes && count == 3 && parts[0].digits == 4) {
        const QDate iso(parts[0].value, parts[1].value, parts[2].value);
        return iso.isValid() ? std::optional(iso) : std::nullopt;
    }
    return fromNumbers(parts, count, v.order, today, context.shownMonth);
}

} // namespace Kalendo::DateFormat
