/*
 * Turns a moment into text and text back into a date or moment, following the user's default
 * locale and, where one is passed, another calendar. Writing goes through formatIn(), which hands
 * a pattern to PatternWriter or, without a pattern, writes the general date. Reading has two
 * roads: tryParseParts() splits free text into tokens and tries them as a date with an optional
 * time, while parsePattern() compiles a pattern into a regular expression and demands an exact
 * fit. Both sides draw on locale data and a compiled pattern cached per thread, so no locks are
 * needed. Throughout, a null calendar pointer means the Gregorian calendar.
 */
#include "platform/DateFormat.h"

#include "platform/CalendarSystem.h"
#include "platform/PlatformError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Kalendo::DateFormat {

namespace {

enum class Order { MDY, DMY, YMD };

// One piece of the locale's long time format, compiled once per locale.
struct TimePiece
{
    enum Kind : quint8 { Literal, Hour, Minute, Second, AmPm };
    // The flags belong to certain kinds: padded to Hour, Minute and Second, twelveHour to Hour,
    // lower to AmPm, and text to Literal. appendLongTime() reads just the ones that fit the
    // piece's kind.
    Kind kind = Literal;
    bool padded = false;
    bool twelveHour = false;
    bool lower = false;
    QString text;
};

struct NameEntry
{
    QString name;
    int number; // month 1..12 or day of week 1..7
};

// Everything the writer and the free-text reader need from one locale, worked out by
// buildLocaleData() and handed out as const afterwards. The locale member doubles as the cache key
// in localeData().
struct LocaleData
{
    QLocale locale;
    QString dateSep;
    QString timeSep;
    Order order = Order::MDY;
    bool padDay = false;
    bool padMonth = false;
    std::vector<TimePiece> longTime;
    std::array<QString, 12> monthLong;
    std::array<QString, 12> monthShort;
    std::array<QString, 7> dayLong; // Qt numbering: [0] is Monday
    std::array<QString, 7> dayShort;
    QString am;
    QString pm;
    QString amLower;
    QString pmLower;
    // For reading: names without a trailing period, in the user's language and in English.
    std::vector<NameEntry> monthWords;
    // Long month names, the locale's and the English ones, that monthOf() matches by their
    // beginning. They are pushed in month order, so a beginning shared by two months goes to the
    // earlier one.
    std::vector<NameEntry> monthPrefixes;
    std::vector<NameEntry> dayWords;
};

QString withoutTrailingPeriod(QString s)
{
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Compiles a Qt time format into pieces, so that writing a time needs no parsing. "h:mm:ss AP"
// becomes Hour (twelve-hour), Literal ":", Minute (padded), Literal ":", Second (padded), Literal
// " " and AmPm.
std::vector<TimePiece> compileTimeFormat(const QString &fmt, const QLocale &locale)
{
    std::vector<TimePiece> pieces;
    bool twelve = false;
    {
        // A first pass looks for an unquoted a or A, because the marker usually stands after the
        // hour it changes: Qt's h counts to 12 only in a format with AM/PM, and otherwise to 23
        // like H.
        bool quoted = false;
        for (QChar c : fmt) {
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
                twelve = true;
        }
    }
    // Joins neighbouring literals into one piece, so the trimming at the end meets the whole
    // trailing text at once.
    auto literal = [&pieces](const QString &s) {
        if (!pieces.empty() && pieces.back().kind == TimePiece::Literal)
            pieces.back().text += s;
        else
            pieces.push_back({TimePiece::Literal, false, false, false, s});
    };
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('\'')) {
            QString text;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (fmt[j] == QLatin1Char('\'')) {
                    // A doubled quote inside quoted text stands for one quote character; a single
                    // one closes the text.
                    if (j + 1 < n && fmt[j + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        ++j;
                        continue;
                    }
                    break;
                }
                text += fmt[j];
            }
            // Nothing between the two quotes means the pair itself was an escaped quote, not an
            // empty text.
            if (j == i + 1)
                text = QStringLiteral("'");
            literal(text);
            i = j + 1;
            continue;
        }
        qsizetype k = 1;
        while (i + k < n && fmt[i + k] == c)
            ++k;
        switch (c.unicode()) {
        case u'h':
        case u'H':
            pieces.push_back({TimePiece::Hour, k >= 2, c == u'h' && twelve, false, {}});
            break;
        case u'm':
            pieces.push_back({TimePiece::Minute, k >= 2, false, false, {}});
            break;
        case u's':
            pieces.push_back({TimePiece::Second, k >= 2, false, false, {}});
            break;
        case u'z':
        case u't':
            // Milliseconds and the time zone: the platform's times carry neither.
            break;
        case u'a':
        case u'A':
            pieces.push_back({TimePiece::AmPm, false, false, c == u'a', {}});
            // The marker is two different letters, "AP" or "ap", so the run of equal letters
            // counted just the first. Taking both keeps the p from being written as a literal.
            if (k == 1 && i + 1 < n && (fmt[i + 1] == u'p' || fmt[i + 1] == u'P'))
                k = 2;
            break;
        default:
            literal(QString(k, c));
            break;
        }
        i += k;
    }
    // Dropping the zone leaves its blank behind.
    while (!pieces.empty() && pieces.back().kind == TimePiece::Literal) {
        pieces.back().text = pieces.back().text.trimmed();
        if (!pieces.back().text.isEmpty())
            break;
        pieces.pop_back();
    }
    bool hasHour = false;
    for (const TimePiece &p : pieces)
        hasHour = hasHour || p.kind == TimePiece::Hour;
    // A format without an hour cannot show a time, so a fixed one takes its place. That one has an
    // hour, so the call recurses no further than once.
    if (!hasHour)
        return compileTimeFormat(QStringLiteral("HH:mm:ss"), locale);
    return pieces;
}

// Derives the numeric date layout, the separators and the name lists from what QLocale offers.
// "dd.MM.yy" gives day-month-year order, both fields padded and "." as separator; the year's
// length in the format is ignored, since short dates are written with at least four year digits.
std::unique_ptr<LocaleData> buildLocaleData(const QLocale &locale)
{
    auto d = std::make_unique<LocaleData>();
    d->locale = locale;

    // Order, padding and separator from the short date format.
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    QString fields;
    QString sep;
    bool inSep = false;
    bool quoted = false;
    bool namedMonth = false;
    for (qsizetype i = 0; i < shortDate.size();) {
        const QChar c = shortDate[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype k = 1;
        while (i + k < shortDate.size() && shortDate[i + k] == c)
            ++k;
        // Weekday names (ddd, dddd) are no field here: a format that starts with one must still
        // take its order from the day, month and year numbers.
        const bool field = !quoted && (c == u'y' || c == u'M' || (c == u'd' && k <= 2));
        if (field) {
            if (!fields.contains(c))
                fields += c;
            if (c == u'd')
                d->padDay = k >= 2;
            if (c == u'M') {
                d->padMonth = k >= 2;
                // What stands beside a month's name separates no numbers ("d MMM yyyy" in the C locale).
                namedMonth = k >= 3;
            }
            // The separator is gathered between the first and the second field alone. In "yyyy. M.
            // d." it is ". ", and the final period is left out.
            inSep = fields.size() == 1;
        } else if (inSep && fields.size() == 1 && !c.isLetter()) {
            sep += QString(k, c);
        }
        i += k;
    }
    // An empty separator would run the numbers together, so a slash stands in for it, as it does
    // beside a named month.
    d->dateSep = sep.isEmpty() || namedMonth ? QStringLiteral("/") : sep;
    if (fields.startsWith(QLatin1Char('y')))
        d->order = Order::YMD;
    else if (fields.indexOf(QLatin1Char('d')) >= 0 && fields.indexOf(QLatin1Char('d')) < fields.indexOf(QLatin1Char('M')))
        d->order = Order::DMY;
    else
        d->order = Order::MDY;

    // Time separator: what stands between the hour and the minute.
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    // In "HH:mm" the hour starts at 0 and the minute at 3; skipping the two H leaves the text from
    // 2 up to 3, which is ":".
    const qsizetype h = shortTime.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    const qsizetype m = shortTime.indexOf(QLatin1Char('m'));
    QString tsep;
    if (h >= 0 && m > h) {
        qsizetype i = h;
        while (i < m && (shortTime[i] == u'h' || shortTime[i] == u'H'))
            ++i;
        tsep = shortTime.mid(i, m - i);
    }
    // More than three characters between hour and minute is taken for wording rather than a
    // separator, and a colon is used instead.
    d->timeSep = tsep.isEmpty() || tsep.size() > 3 ? QStringLiteral(":") : tsep;

    d->longTime = compileTimeFormat(locale.timeFormat(QLocale::LongFormat), locale);
    d->am = locale.amText();
    d->pm = locale.pmText();
    if (d->am.isEmpty())
        d->am = QStringLiteral("AM");
    if (d->pm.isEmpty())
        d->pm = QStringLiteral("PM");
    d->amLower = d->am.toLower();
    d->pmLower = d->pm.toLower();

    const QLocale english = QLocale::c();
    for (int i = 0; i < 12; ++i) {
        d->monthLong[i] = locale.monthName(i + 1, QLocale::LongFormat);
        d->monthShort[i] = locale.monthName(i + 1, QLocale::ShortFormat);
        for (const QString &name : {d->monthLong[i], d->monthShort[i],
                                    locale.standaloneMonthName(i + 1, QLocale::LongFormat),
                                    locale.standaloneMonthName(i + 1, QLocale::ShortFormat),
                                    english.monthName(i + 1, QLocale::LongFormat),
                                    english.monthName(i + 1, QLocale::ShortFormat)}) {
            // The reader's words consist of letters only, so an abbreviation such as "Jan." must
            // be stored as "Jan" to match one; the period in the text then arrives as a separator
            // token.
            const QString word = withoutTrailingPeriod(name);
            if (!word.isEmpty())
                d->monthWords.push_back({word, i + 1});
        }
        d->monthPrefixes.push_back({d->monthLong[i], i + 1});
        d->monthPrefixes.push_back({english.monthName(i + 1, QLocale::LongFormat), i + 1});
    }
    for (int i = 0; i < 7; ++i) {
        d->dayLong[i] = locale.dayName(i + 1, QLocale::LongFormat);
        d->dayShort[i] = locale.dayName(i + 1, QLocale::ShortFormat);
        for (const QString &name : {d->dayLong[i], d->dayShort[i],
                                    english.dayName(i + 1, QLocale::LongFormat),
                                    english.dayName(i + 1, QLocale::ShortFormat)}) {
            const QString word = withoutTrailingPeriod(name);
            if (!word.isEmpty())
                d->dayWords.push_back({word, i + 1});
        }
    }
    return d;
}

// Locale data is derived once per locale and thread; QLocale() is compared
// rather than its name so a changed default locale is noticed at once.
const LocaleData &localeData()
{
    // Entries are held by pointer so that their addresses survive the vector's growth. The
    // reference handed out lasts until its entry is evicted, which takes calls under other
    // locales, so use it within one operation and do not store it.
    thread_local std::vector<std::unique_ptr<LocaleData>> cache;
    thread_local const LocaleData *last = nullptr;
    const QLocale current;
    // The shortcut for the usual case: the same locale as in the previous call on this thread.
    if (last && last->locale == current)
        return *last;
    for (const auto &entry : cache) {
        if (entry->locale == current) {
            last = entry.get();
            return *last;
        }
    }
    // Keeps at most 16 locales and drops the one built first. The last pointer may refer to the
    // dropped entry at this moment, but it is set anew before anything reads it.
    if (cache.size() >= 16)
        cache.erase(cache.begin());
    cache.push_back(buildLocaleData(current));
    last = cache.back().get();
    return *last;
}

// Output buffer: building in a local array and making one QString at the end
// is much cheaper than growing a QString character by character.
class Out
{
public:
    void append(char16_t c) { m_buf.append(c); }
    void append(QStringView s) { m_buf.append(reinterpret_cast<const char16_t *>(s.data()), s.size()); }
    // Appends v in decimal, padded with zeros to at least width digits; a longer number is not
    // cut. Digits come out of the division last first, so they are stored and then appended
    // backwards: 45 at width 4 stores 5, 4, pads two zeros and gives "0045". The minus sign is not
    // counted in the width.
    void number(int v, int width)
    {
        if (v < 0) {
            append(u'-');
            v = -v;
        }
        char16_t digits[12];
        int n = 0;
        do {
            digits[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v && n < 12);
        for (int i = n; i < width; ++i)
            append(u'0');
        while (n)
            append(digits[--n]);
    }
    QString take() const { return QString(reinterpret_cast<const QChar *>(m_buf.constData()), m_buf.size()); }

private:
    QVarLengthArray<char16_t, 128> m_buf;
};

// Folds ASCII letters alone and leaves other characters as they are, so pattern letters mean the
// same in each locale.
inline char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// The number of consecutive characters from i that equal lower in either case; lower must itself
// be lowercase. Returns 0 when the character at i is a different one.
inline qsizetype runOf(const QChar *p, qsizetype i, qsizetype n, char16_t lower)
{
    qsizetype k = 0;
    while (i + k < n && lowerAscii(p[i + k].unicode()) == lower)
        ++k;
    return k;
}

// Case-insensitive match of the ASCII token \a token at position i.
inline bool matchesAt(const QChar *p, qsizetype i, qsizetype n, const char *token)
{
    // The token must be written in lowercase, as only the pattern's side is folded. Running past
    // the end of the pattern counts as no match.
    for (qsizetype j = 0; token[j]; ++j) {
        if (i + j >= n || lowerAscii(p[i + j].unicode()) != char16_t(token[j]))
            return false;
    }
    return true;
}

// Length of an AM/PM token at position i, 0 when there is none.
inline int amPmTokenAt(const QChar *p, qsizetype i, qsizetype n)
{
    // The three lengths differ, and PatternWriter::amPm() relies on that to tell which token it
    // found.
    if (matchesAt(p, i, n, "am/pm"))
        return 5;
    if (matchesAt(p, i, n, "ampm"))
        return 4;
    if (matchesAt(p, i, n, "a/p"))
        return 3;
    return 0;
}

// Looks for an AM/PM token anywhere in the pattern before writing starts, since in "h:nn am/pm"
// the hour comes first and already has to know. Quoted and escaped text is passed over the same
// way PatternWriter::literal() does, so the "a/p" in a quoted text does not switch the hours.
bool hasAmPmToken(const QChar *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'"') {
            ++i;
            while (i < n && p[i] != u'"')
                ++i;
        } else if (c == u'\\') {
            ++i;
        } else if ((c == u'a' || c == u'A') && amPmTokenAt(p, i, n)) {
            return true;
        }
    }
    return false;
}

// A date's year, month and day, in \a calendar or (null) the Gregorian one.
QCalendar::YearMonthDay partsOf(QDate date, const QCalendar *calendar)
{
    if (calendar)
        return calendar->partsFromDate(date);
    // One conversion from the day number, not three.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    return {y, m, d};
}

// Month must be in 1..12, as it indexes the arrays. Another calendar supplies its own names,
// written in the locale's language.
QString monthNameOf(const LocaleData &l, const QCalendar *calendar, int month, int year, QLocale::FormatType type)
{
    if (!calendar)
        return type == QLocale::ShortFormat ? l.monthShort[month - 1] : l.monthLong[month - 1];
    return calendar->monthName(l.locale, month, year, type);
}

// Writes the numeric date in the locale's order, with the year at no fewer than four digits. For 5
// March 2024, an unpadded month-day-year locale with "/" gives "3/5/2024"; a padded day-month-year
// one with "." gives "05.03.2024".
void appendShortDate(Out &out, const LocaleData &l, QDate date, const QCalendar *calendar = nullptr)
{
    const QCalendar::YearMonthDay parts = partsOf(date, calendar);
    const int y = parts.year;
    const int m = parts.month;
    const int d = parts.day;
    const int mw = l.padMonth ? 2 : 1;
    const int dw = l.padDay ? 2 : 1;
    switch (l.order) {
    case Order::MDY:
        out.number(m, mw), out.append(l.dateSep), out.number(d, dw), out.append(l.dateSep), out.number(y, 4);
        break;
    case Order::DMY:
        out.number(d, dw), out.append(l.dateSep), out.number(m, mw), out.append(l.dateSep), out.number(y, 4);
        break;
    case Order::YMD:
        out.number(y, 4), out.append(l.dateSep), out.number(m, mw), out.append(l.dateSep), out.number(d, dw);
        break;
    }
}

void appendLongTime(Out &out, const LocaleData &l, QTime time)
{
    for (const TimePiece &p : l.longTime) {
        switch (p.kind) {
        case TimePiece::Literal:
            out.append(p.text);
            break;
        case TimePiece::Hour: {
            int h = time.hour();
            if (p.twelveHour) {
                // Hours 0 and 12 both show as 12 on a twelve-hour clock, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out.number(h, p.padded ? 2 : 1);
            break;
        }
        case TimePiece::Minute:
            out.number(time.minute(), p.padded ? 2 : 1);
            break;
        case TimePiece::Second:
            out.number(time.second(), p.padded ? 2 : 1);
            break;
        case TimePiece::AmPm: {
            if (p.lower)
                out.append(time.hour() < 12 ? l.amLower : l.pmLower);
            else
                out.append(time.hour() < 12 ? l.am : l.pm);
            break;
        }
        }
    }
}

void appendGeneralDate(Out &out, const LocaleData &l, const QDateTime &moment, const QCalendar *calendar = nullptr)
{
    appendShortDate(out, l, moment.date(), calendar);
    const QTime t = moment.time();
    // Midnight is written as the date alone, the counterpart of tryParseParts(), which gives a
    // text without a time the time 00:00. Milliseconds are not looked at, so half a second past
    // midnight still counts as midnight.
    if (t.hour() || t.minute() || t.second()) {
        out.append(u' ');
        appendLongTime(out, l, t);
    }
}

QDate yearStart(int year, const QCalendar *calendar)
{
    return calendar ? calendar->dateFromParts(year, 1, 1) : QDate(year, 1, 1);
}

// The day on which week 1 begins. offsetOfJan1 is the number of days from the start of its week to
// the first day of the year, 0..6, so 7 minus it is how many days of that week lie in the new
// year.
QDate weekOneStart(int year, int offsetOfJan1, FirstWeek rule, const QCalendar *calendar)
{
    const QDate jan1 = yearStart(year, calendar);
    switch (rule) {
    case FirstWeek::FirstFourDays:
        // An offset of up to 3 leaves at least four days in the new year, so that week is week 1.
        // With weeks from Monday, 1 January 2020 is a Wednesday (offset 2) and week 1 starts on 30
        // December 2019; 1 January 2021 is a Friday (offset 4) and week 1 starts on 4 January.
        return offsetOfJan1 <= 3 ? jan1.addDays(-offsetOfJan1) : jan1.addDays(7 - offsetOfJan1);
    case FirstWeek::FirstFullWeek:
        return offsetOfJan1 == 0 ? jan1 : jan1.addDays(7 - offsetOfJan1);
    case FirstWeek::Jan1:
        break;
    }
    // Under the Jan1 rule, week 1 is whatever week holds the first day, even when it begins in the
    // old year.
    return jan1.addDays(-offsetOfJan1);
}

int dayOffset(QDate date, int firstDay)
{
    // Days since the week began, 0..6. Adding 7 keeps the remainder from turning negative: for a
    // Monday (1) in weeks from Sunday (7), 1 - 7 + 7 is 1.
    return (date.dayOfWeek() - firstDay + 7) % 7;
}

// The week of the year; in another calendar, of that calendar's year.
int weekOfYear(QDate date, int firstDay, FirstWeek rule, const QCalendar *calendar)
{
    int year = partsOf(date, calendar).year;
    const auto startOf = [&](int y) { return weekOneStart(y, dayOffset(yearStart(y, calendar), firstDay), rule, calendar); };
    QDate start = startOf(year);
    // Days before week 1 belong to the last week of the year before. By the four-day rule with
    // weeks from Monday, 1 January 2021 lies before 4 January, so counting restarts from 30
    // December 2019: 368 days, 52 whole weeks, hence week 53.
    if (date < start) {
        --year;
        start = startOf(year);
    } else if (rule == FirstWeek::FirstFourDays) {
        // Late December can already belong to week 1 of the next year.
        const QDate next = startOf(year + 1);
        // With weeks from Monday, 30 December 2024 is such a day: week 1 of 2025 starts on it. The
        // other two rules skip this check: a full week never starts before the year does, and
        // under Jan1 the last days keep the old year's number.
        if (date >= next)
            return 1;
    }
    return int(start.daysTo(date) / 7) + 1;
}

// One moment written by one pattern. Each step appends one literal or field
// and returns how many pattern characters it took, 0 when none starts there.
class PatternWriter
{
public:
    PatternWriter(const QDateTime &moment, const QString &pattern, int firstDay, FirstWeek firstWeek,
                  const QCalendar *calendar)
        : m_l(localeData())
        , m_moment(moment)
        , m_date(moment.date())
        , m_cal(calendar)
        , m_parts(partsOf(m_date, calendar))
        , m_time(moment.time())
        , m_p(pattern.constData())
        , m_n(pattern.size())
        , m_firstDay(firstDay)
        , m_firstWeek(firstWeek)
        , m_twelveHour(hasAmPmToken(m_p, m_n))
    {
    }

    // Literals are tried before fields, and a character that is neither is copied as it stands.
    // The three branches each advance by at least one character, so the loop ends.
    QString write()
    {
        // "m" means minutes when the field before it (literals aside) is an hour.
        bool afterHour = false;
        qsizetype i = 0;
        while (i < m_n) {
            if (const qsizetype literalLength = literal(i)) {
                i += literalLength;
            } else if (const qsizetype fieldLength = field(i, afterHour)) {
                // Only a field changes this state, which is why the colon in "hh:mm" does not
                // break the link. In "hh:mm dd/mm" the first mm is the minutes; dd then resets the
                // state and the second mm is the month.
                afterHour = lowerAscii(m_p[i].unicode()) == u'h';
                i += fieldLength;
            } else {
                m_out.append(m_p[i].unicode());
                ++i;
            }
        }
        return m_out.take();
    }

private:
    // A run longer than the longest token is cut there, and the rest is read as a new field: seven
    // d give the long date and then the day number.
    qsizetype run(qsizetype i, char16_t lower, qsizetype longest) const
    {
        return std::min(runOf(m_p, i, m_n, lower), longest);
    }

    // Quoted text, an escaped character, a date or time separator.
    qsizetype literal(qsizetype i)
    {
        switch (m_p[i].unicode()) {
        case u'"': {
            qsizetype j = i + 1;
            // Without a closing quote the text runs to the pattern's end. The length returned then
            // points one past the end, which write()'s loop condition allows for.
            while (j < m_n && m_p[j] != u'"')
                ++j;
            m_out.append(QStringView(m_p + i + 1, j - i - 1));
            return j + 1 - i;
        }
        case u'\\':
            // A backslash at the very end has nothing to escape and writes nothing.
            if (i + 1 < m_n)
                m_out.append(m_p[i + 1].unicode());
            return 2;
        case u'/':
            m_out.append(m_l.dateSep);
            return 1;
        case u':':
            m_out.append(m_l.timeSep);
            return 1;
        default:
            return 0;
        }
    }

    qsizetype field(qsizetype i, bool afterHour)
    {
        const char16_t c = lowerAscii(m_p[i].unicode());
        switch (c) {
        case u'd':
            return day(run(i, u'd', 6));
        case u'm':
            return monthOrMinute(run(i, u'm', 4), afterHour);
        case u'y':
            return year(runOf(m_p, i, m_n, u'y'));
        case u'h':
            return hour(run(i, u'h', 2));
        case u'n':
        case u's': {
            const qsizetype k = run(i, c, 2);
            m_out.number(c == u'n' ? m_time.minute() : m_time.second(), int(k));
            return k;
        }
        case u'w':
            return week(run(i, u'w', 2));
        case u'q':
            // Months 1..3 give quarter 1 and 4..6 quarter 2: for April (4 + 2) / 3 is 2, for March
            // 5 / 3 is 1.
            m_out.number((m_parts.month + 2) / 3, 1);
            return 1;
        case u'c':
            appendGeneralDate(m_out, m_l, m_moment, m_cal);
            return 1;
        case u't':
            // Fewer than five t are no token. Returning 0 makes write() copy one t and ask again
            // at the next position, where the run is shorter still, so they all come out as
            // letters.
            if (runOf(m_p, i, m_n, u't') < 5)
                return 0;
            appendLongTime(m_out, m_l, m_time);
            return 5;
        case u'a':
            return amPm(i);
        default:
            return 0;
        }
    }

    qsizetype day(qsizetype k)
    {
        switch (k) {
        case 1:
        case 2:
            m_out.number(m_parts.day, int(k));
            break;
        case 3:
            // QDate numbers the days from Monday 1 to Sunday 7, while the name arrays start with
            // Monday at 0.
            m_out.append(m_l.dayShort[m_date.dayOfWeek() - 1]);
            break;
        case 4:
            m_out.append(m_l.dayLong[m_date.dayOfWeek() - 1]);
            break;
        case 5:
            appendShortDate(m_out, m_l, m_date, m_cal);
            break;
        default:
            m_out.append(m_cal ? m_l.locale.toString(m_date, QLocale::LongFormat, *m_cal)
                               : m_l.locale.toString(m_date, QLocale::LongFormat));
            break;
        }
        return k;
    }

    qsizetype monthOrMinute(qsizetype k, bool afterHour)
    {
        // Just one or two m can mean minutes; three or more are a month name even straight after
        // an hour.
        if (k <= 2 && afterHour)
            m_out.number(m_time.minute(), int(k));
        else if (k <= 2)
            m_out.number(m_parts.month, int(k));
        else
            m_out.append(monthNameOf(m_l, m_cal, m_parts.month, m_parts.year,
                                     k == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
        return k;
    }

    // A run of y: four or more the year, two or three its last two digits, one the day of the year.
    qsizetype year(qsizetype run)
    {
        // Takes as many letters as it writes for and leaves the others to the next round: in a run
        // of three, two give the short year and the third is read as the day of the year.
        const qsizetype k = run >= 4 ? 4 : run >= 2 ? 2 : 1;
        if (k == 4)
            m_out.number(m_parts.year, 4);
        else if (k == 2)
            m_out.number(std::abs(m_parts.year) % 100, 2);
        else
            m_out.number(m_cal ? m_date.dayOfYear(*m_cal) : m_date.dayOfYear(), 1);
        return k;
    }

    qsizetype hour(qsizetype k)
    {
        int h = m_time.hour();
        if (m_twelveHour) {
            h %= 12;
            if (h == 0)
                h = 12;
        }
        m_out.number(h, int(k));
        return k;
    }

    qsizetype week(qsizetype k)
    {
        // A single w is the weekday's number counted from the first day of the week, 1..7; two are
        // the week of the year, written without padding.
        if (k == 1)
            m_out.number(dayOffset(m_date, m_firstDay) + 1, 1);
        else
            m_out.number(weekOfYear(m_date, m_firstDay, m_firstWeek, m_cal), 1);
        return k;
    }

    qsizetype amPm(qsizetype i)
    {
        const int k = amPmTokenAt(m_p, i, m_n);
        if (!k)
            return 0;
        const bool am = m_time.hour() < 12;
        // The lengths stand for the tokens: 4 is "ampm" and writes the locale's own texts, 3 is
        // "a/p" and writes the one letter found at the start or two further on, 5 is "am/pm".
        if (k == 4) {
            m_out.append(am ? m_l.am : m_l.pm);
        } else if (k == 3) {
            m_out.append(m_p[am ? i : i + 2].unicode());
        } else {
            // The half of the token as written, so its letter case carries over.
            m_out.append(QStringView(m_p + (am ? i : i + 3), 2));
        }
        return k;
    }

    // The pattern, the moment and the calendar are referred to, not copied, so a writer must not
    // outlive the arguments it was made from. formatIn() uses it as a temporary within one
    // expression.
    const LocaleData &m_l;
    const QDateTime &m_moment;
    const QDate m_date;
    const QCalendar *const m_cal;
    const QCalendar::YearMonthDay m_parts;
    const QTime m_time;
    const QChar *const m_p;
    const qsizetype m_n;
    const int m_firstDay;
    const FirstWeek m_firstWeek;
    // Must stay below m_p and m_n: members are initialised in the order they are declared, and
    // this one is computed from those two. The same holds for m_parts, which needs m_date.
    const bool m_twelveHour;
    Out m_out;
};

// ---- reading -------------------------------------------------------------

struct Token
{
    enum Kind : quint8 { Number, Word, Space, Sep };
    Kind kind;
    char16_t ch;
    quint8 digits;
    // For a number, its value, with digits telling how it was typed: "05" and "5" are equal here,
    // but a count of three or more marks a year. pos and len give the place in the text, from
    // which words are taken again.
    int value;
    qsizetype pos;
    qsizetype len;
};

// These limits bound the work on arbitrary input and let tokenize() fill a fixed array on the
// caller's stack. A longer text is refused as a whole instead of being read in part.
constexpr qsizetype MaxTextLength = 256;
constexpr int MaxTokens = 40;

inline bool isBlank(char16_t c)
{
    // The last two are the no-break space and the narrow no-break space, which locale data likes
    // to put before AM/PM or between fields.
    return c == u' ' || c == u'\t' || c == 0x00a0 || c == 0x202f;
}

// Splits the text into numbers, words, blanks and single-character separators. "5 Mar 2024" gives
// Number, Space, Word, Space, Number; "10am" gives a Number and a Word although nothing stands
// between them. Just ASCII digits form numbers.
bool tokenize(QStringView s, Token *tokens, int &count)
{
    count = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        if (count == MaxTokens)
            return false;
        const char16_t c = s[i].unicode();
        Token t{Token::Sep, c, 0, 0, i, 1};
        if (c >= u'0' && c <= u'9') {
            qsizetype j = i;
            int v = 0;
            while (j < n && s[j].unicode() >= u'0' && s[j].unicode() <= u'9') {
                // A fifth digit refuses the whole text, which also keeps the value far below any
                // overflow.
                if (j - i >= 4)
                    return false;
                v = v * 10 + (s[j].unicode() - u'0');
                ++j;
            }
            t = {Token::Number, 0, quint8(j - i), v, i, j - i};
        } else if (s[i].isLetter()) {
            qsizetype j = i;
            while (j < n && s[j].isLetter())
                ++j;
            t = {Token::Word, 0, 0, 0, i, j - i};
        } else if (isBlank(c)) {
            qsizetype j = i;
            while (j < n && isBlank(s[j].unicode()))
                ++j;
            t = {Token::Space, u' ', 0, 0, i, j - i};
        }
        tokens[count++] = t;
        i += t.len;
    }
    return true;
}

bool sameWord(QStringView word, const QString &name)
{
    return word.size() == name.size() && word.compare(name, Qt::CaseInsensitive) == 0;
}

int monthOf(QStringView word, const LocaleData &l)
{
    // Whole names come first, in the user's language and in English; the second loop accepts
    // beginnings from three letters on, such as "Sept" for September. Shorter ones would fit too
    // many months. 0 means the word names no month.
    for (const NameEntry &e : l.monthWords) {
        if (sameWord(word, e.name))
            return e.number;
    }
    if (word.size() >= 3) {
        for (const NameEntry &e : l.monthPrefixes) {
            if (QStringView(e.name).startsWith(word, Qt::CaseInsensitive))
                return e.number;
        }
    }
    return 0;
}

bool isDayName(QStringView word, const LocaleData &l)
{
    for (const NameEntry &e : l.dayWords) {
        if (sameWord(word, e.name))
            return true;
    }
    return false;
}

// 1 for AM, 2 for PM, 0 for neither.
int amPmOf(QStringView word, const LocaleData &l)
{
    // The English forms, with the single letters, are accepted in any locale, next to the locale's
    // own text.
    if (sameWord(word, QStringLiteral("AM")) || sameWord(word, QStringLiteral("A")) || sameWord(word, l.am))
        return 1;
    if (sameWord(word, QStringLiteral("PM")) || sameWord(word, QStringLiteral("P")) || sameWord(word, l.pm))
        return 2;
    return 0;
}

bool isDateSep(char16_t c, const LocaleData &l)
{
    switch (c) {
    case u' ':
    case u'/':
    case u'-':
    case u'.':
    case u',':
        return true;
    default:
        // A colon is never a date separator, even for a locale whose own separator holds one,
        // because it marks a time.
        return c != u':' && l.dateSep.contains(QChar(c));
    }
}

bool isTimeSep(const Token &t, const LocaleData &l)
{
    return t.kind == Token::Sep && (t.ch == u':' || (l.timeSep.size() == 1 && t.ch == l.timeSep[0].unicode()));
}

bool makeDate(int year, int yearDigits, int month, int day, QDate &out)
{
    // Two-digit years fall into 1930..2029: 29 becomes 2029 and 30 becomes 1930. A year typed with
    // more digits is taken literally, and one below 100, such as "0050", is refused.
    if (yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    else if (year < 100)
        return false;
    // out is written on success alone, so callers can chain a second attempt with another order of
    // day and month.
    if (!QDate::isValid(year, month, day))
        return false;
    out = QDate(year, month, day);
    return true;
}

// Reads the date from the tokens outside [skipFrom, skipTo).
bool readDate(QStringView s, const Token *tokens, int count, int skipFrom, int skipTo, const LocaleData &l, QDate &out)
{
    struct Item
    {
        int value;
        int digits;
    };
    Item items[3];
    int itemCount = 0;
    int nameAt = -1;
    bool sawDayName = false;
    for (int i = 0; i < count; ++i) {
        if (i >= skipFrom && i < skipTo)
            continue;
        const Token &t = tokens[i];
        switch (t.kind) {
        case Token::Number:
            // A fourth number cannot belong to a date, which is how a text with a time fails here
            // and goes on to the time search in tryParseParts().
            if (itemCount == 3)
                return false;
            items[itemCount++] = {t.value, t.digits};
            break;
        case Token::Word: {
            const QStringView word = s.mid(t.pos, t.len);
            if (const int month = monthOf(word, l)) {
                if (nameAt >= 0 || itemCount == 3)
                    return false;
                // Remembers which of the three values is the name. Its digit count of 0 keeps it
                // from passing as a year.
                nameAt = itemCount;
                items[itemCount++] = {month, 0};
            } else if (!sawDayName && isDayName(word, l)) {
                // One weekday name is accepted and then ignored; it is not checked against the
                // date.
                sawDayName = true;
            } else {
                return false;
            }
            break;
        }
        case Token::Space:
            break;
        case Token::Sep:
            // A leading separator would let "-8/3/2000" pass as a date.
            if (!isDateSep(t.ch, l) || (itemCount == 0 && !sawDayName))
                return false;
            break;
        }
    }
    if (itemCount != 3)
        return false;

    if (nameAt >= 0) {
        const int month = items[nameAt].value;
        // a and b are the two numbers beside the name, in the order typed: "March 5 2024" and "5
        // March 2024" both give a = 5 and b = 2024.
        const Item &a = items[nameAt == 0 ? 1 : 0];
        const Item &b = items[nameAt == 2 ? 1 : 2];
        // Three or more digits in front mean the year leads, as in "2024 March 5"; otherwise the
        // day comes first and the year second.
        if (a.digits >= 3)
            return makeDate(a.value, a.digits, month, b.value, out);
        // With the name last and two short numbers, as in "5 24 March", nothing tells day from
        // year, so the text is refused.
        if (nameAt == 2 && b.digits < 3)
            return false;
        return makeDate(b.value, b.digits, month, a.value, out);
    }

    const Item &a = items[0];
    const Item &b = items[1];
    const Item &c = items[2];
    // A long first number is the year, and month before day is tried first: "2024-13-05" fails
    // with month 13 and is then read as 13 May.
    if (a.digits >= 3)
        return makeDate(a.value, a.digits, b.value, c.value, out) || makeDate(a.value, a.digits, c.value, b.value, out);
    // No order in use puts the year in the middle.
    if (b.digits >= 3)
        return false;
    if (l.order == Order::YMD && c.digits <= 2)
        return makeDate(a.value, a.digits, b.value, c.value, out) || makeDate(a.value, a.digits, c.value, b.value, out);
    // The user's day/month order first; a text that only makes sense the other way round is read that way.
    if (l.order == Order::DMY)
        return makeDate(c.value, c.digits, b.value, a.value, out) || makeDate(c.value, c.digits, a.value, b.value, out);
    // For a month-first user "3/5/2024" is 5 March, while "13/5/2024" has no month 13 and so
    // becomes 13 May.
    return makeDate(c.value, c.digits, a.value, b.value, out) || makeDate(c.value, c.digits, b.value, a.value, out);
}

// A time starting at token i: hour[:minute[:second]] with an optional AM/PM.
// On success sets [i, end) and the time.
bool readTimeAt(QStringView s, const Token *tokens, int count, int i, const LocaleData &l, int &end, QTime &out)
{
    // A number straight after a time separator is the middle of a time; starting there would read
    // "10:30:15 am" as 30:15.
    if (tokens[i].kind != Token::Number || (i > 0 && isTimeSep(tokens[i - 1], l)))
        return false;
    int parts[3] = {tokens[i].value, 0, 0};
    int partCount = 1;
    int j = i;
    // Each round takes a separator and the number behind it. A fourth part, or one of more than
    // two digits, makes the whole attempt fail rather than end early.
    while (j + 2 < count && isTimeSep(tokens[j + 1], l) && tokens[j + 2].kind == Token::Number) {
        if (partCount == 3 || tokens[j + 2].digits > 2)
            return false;
        parts[partCount++] = tokens[j + 2].value;
        j += 2;
    }
    // A separator with no number behind it, as in "10:", is an unfinished time.
    if (j + 1 < count && isTimeSep(tokens[j + 1], l))
        return false;
    if (tokens[i].digits > 2)
        return false;
    int amPm = 0;
    // The time ends after its last number unless an AM/PM word follows. Any other word stays
    // outside the range, so readDate() can still take it as a month or weekday name.
    end = j + 1;
    int k = j + 1;
    if (k < count && tokens[k].kind == Token::Space)
        ++k;
    if (k < count && tokens[k].kind == Token::Word) {
        amPm = amPmOf(s.mid(tokens[k].pos, tokens[k].len), l);
        if (amPm)
            end = k + 1;
    }
    // A lone number is a time only with AM/PM: "3 pm" is one, while "3" could as well be a day.
    if (partCount == 1 && !amPm)
        return false;
    int h = parts[0];
    if (amPm) {
        if (h > 12)
            return false;
        // 12 AM becomes 0 and 12 PM becomes 12, because 12 % 12 is 0 before the half day is added;
        // 3 PM becomes 15.
        h = h % 12 + (amPm == 2 ? 12 : 0);
    } else if (h > 23) {
        return false;
    }
    if (parts[1] > 59 || parts[2] > 59)
        return false;
    out = QTime(h, parts[1], parts[2]);
    return true;
}

} // namespace

namespace {
// The wall clock is what is written: a local time the clocks skip is invalid as a moment but keeps its parts.
bool hasWallClock(const QDateTime &moment)
{
    return moment.date().isValid() && moment.time().isValid();
}
} // namespace

namespace {
// The common end of the format() and generalDate() functions. An invalid date or time gives an
// empty text, and an empty pattern gives the general date.
QString formatIn(const QDateTime &moment, const QString &pattern, Qt::DayOfWeek firstDayOfWeek, FirstWeek firstWeek,
                 const QCalendar *calendar)
{
    if (!hasWallClock(moment))
        return QString();
    if (pattern.isEmpty()) {
        Out out;
        appendGeneralDate(out, localeData(), moment, calendar);
        return out.take();
    }
    // Callers may pass numbers from stored settings, so a weekday outside 1..7 falls back to
    // Sunday and, below, an unknown week rule to Jan1.
    const int firstDay = (firstDayOfWeek >= Qt::Monday && firstDayOfWeek <= Qt::Sunday) ? int(firstDayOfWeek) : int(Qt::Sunday);
    if (firstWeek != FirstWeek::FirstFourDays && firstWeek != FirstWeek::FirstFullWeek)
        firstWeek = FirstWeek::Jan1;
    return PatternWriter(moment, pattern, firstDay, firstWeek, calendar).write();
}

// Null for the Gregorian calendar: its texts take the path they always took.
const QCalendar *otherCalendar(const QCalendar &calendar)
{
    // The pointer refers to the caller's own calendar, so it is good for the duration of the call
    // and must not be kept.
    return isGregorian(calendar) ? nullptr : &calendar;
}
} // namespace

QString format(const QDateTime &moment, const QString &pattern, Qt::DayOfWeek firstDayOfWeek, FirstWeek firstWeek)
{
    return formatIn(moment, pattern, firstDayOfWeek, firstWeek, nullptr);
}

QString format(const QDateTime &moment, const QString &pattern, Qt::DayOfWeek firstDayOfWeek, FirstWeek firstWeek,
               const QCalendar &calendar)
{
    return formatIn(moment, pattern, firstDayOfWeek, firstWeek, otherCalendar(calendar));
}

QString generalDate(const QDateTime &moment)
{
    return formatIn(moment, QString(), Qt::Sunday, FirstWeek::Jan1, nullptr);
}

QString generalDate(const QDateTime &moment, const QCalendar &calendar)
{
    return formatIn(moment, QString(), Qt::Sunday, FirstWeek::Jan1, otherCalendar(calendar));
}

// Spells the general date as a pattern, for example "m/d/yyyy" or "dd/mm/yyyy". It uses "/" and
// not the separator itself, since in a pattern "/" already stands for the locale's own one.
QString generalDatePattern()
{
    const LocaleData &l = localeData();
    const QString m = l.padMonth ? QStringLiteral("mm") : QStringLiteral("m");
    const QString d = l.padDay ? QStringLiteral("dd") : QStringLiteral("d");
    switch (l.order) {
    case Order::DMY:
        return d + u'/' + m + QStringLiteral("/yyyy");
    case Order::YMD:
        return QStringLiteral("yyyy/") + m + u'/' + d;
    case Order::MDY:
        break;
    }
    return m + u'/' + d + QStringLiteral("/yyyy");
}

QString dateSeparator()
{
    return localeData().dateSep;
}

QString timeSeparator()
{
    return localeData().timeSep;
}

// Reads the text as a date alone and, failing that, searches for a time. In "3/5/2024 10:30" five
// numbers are too many for a date; the search passes 3, 5 and 2024, reads 10:30 from the seventh
// token and gives the rest to readDate(). The outputs mean something only when the result is true,
// as a failed attempt may have set them.
bool tryParseParts(const QString &text, QDate &date, QTime &time)
{
    const QStringView s(text);
    if (s.isEmpty() || s.size() > MaxTextLength)
        return false;
    Token tokens[MaxTokens];
    int count = 0;
    if (!tokenize(s, tokens, count))
        return false;
    const LocaleData &l = localeData();

    // The date comes first because a locale may use "." for times as well: "3.5.2024" must not be
    // searched for a time before it has been tried as a date.
    if (readDate(s, tokens, count, 0, 0, l, date)) {
        time = QTime(0, 0);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        int end = 0;
        // The time may stand before or after the date. A candidate counts only if the remaining
        // tokens form a complete date; otherwise the search moves on.
        if (readTimeAt(s, tokens, count, i, l, end, time) && readDate(s, tokens, count, i, end, l, date))
            return true;
    }
    return false;
}

std::optional<QDateTime> tryParse(const QString &text)
{
    QDate date;
    QTime time;
    if (!tryParseParts(text, date, time))
        return std::nullopt;
    const QDateTime moment = localMoment(date, time);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

QDateTime parse(const QString &text)
{
    if (auto moment = tryParse(text))
        return *moment;
    // The throwing form of tryParse(), for callers that treat unreadable text as an error.
    throw PlatformError(ErrorNumber::TypeMismatch);
}

// Gives a moment for a wall clock time even when the clocks jumped over it. An invalid date or
// time is not repaired and comes back invalid.
QDateTime localMoment(QDate date, QTime time)
{
    QDateTime moment(date, time);
    if (moment.isValid() || !date.isValid() || !time.isValid())
        return moment;
    // Read the wall clock with the offset in force a day earlier, before the skip.
    const QDateTime asUtc(date, time, Qt::UTC);
    // Say the clocks go from 2:00 to 3:00 and the offset changes from -5 to -4 hours. For 02:30
    // the day before has -5 hours, so the moment is 07:30 UTC, which local time now shows as
    // 03:30.
    const int offsetBefore = asUtc.addDays(-1).toLocalTime().offsetFromUtc();
    return asUtc.addSecs(-offsetBefore).toLocalTime();
}

namespace {

// A date pattern as a reader: one field per token, numbers and names captured in order.
struct PatternReader {
    enum Kind { Day, Month, MonthName, Year, Weekday };
    // One entry for each capture group, in the same order, so field f is found in group f + 1. A
    // new kind of field must add exactly one group to keep them aligned.
    QList<Kind> fields;
    QRegularExpression expression;
};

QString nameAlternatives(const QStringList &names)
{
    QStringList escaped;
    // Abbreviated names may hold a period, which would match any character if it were not escaped.
    for (const QString &n : names)
        escaped << QRegularExpression::escape(n);
    // Longest first, so "June" is not read as "Jun" and a rest.
    std::sort(escaped.begin(), escaped.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return QStringLiteral("(%1)").arg(escaped.join(QLatin1Char('|')));
}

// Lists four names a month, in month order: long, standalone long, short, standalone short.
// readPattern() computes the month from the position, so neither the count nor the order may
// change on its own.
QStringList monthNames(const QCalendar *calendar)
{
    const QLocale locale;
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (calendar)
                names << calendar->monthName(locale, m, QCalendar::Unspecified, type)
                      << calendar->standaloneMonthName(locale, m, QCalendar::Unspecified, type);
            else
                names << locale.monthName(m, type) << locale.standaloneMonthName(m, type);
        }
    }
    return names;
}

QStringList dayNames()
{
    const QLocale locale;
    QStringList names;
    for (int d = 1; d <= 7; ++d)
        names << locale.dayName(d, QLocale::LongFormat) << locale.dayName(d, QLocale::ShortFormat);
    return names;
}

// Only patterns of day, month and four-digit year with literals between them read back unambiguously:
// a two-digit year, a day of the year, a week or a time gives up, as do two numbers without a literal between.
std::optional<PatternReader> readerFor(const QString &pattern, const QCalendar *calendar)
{
    PatternReader reader;
    QString regex;
    bool lastNumeric = false;
    bool day = false, month = false, year = false;
    auto literal = [&](const QString &text) {
        regex += QRegularExpression::escape(text);
        lastNumeric = false;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            literal(pattern.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            literal(pattern.at(i + 1));
            i += 2;
            continue;
        }
        if (lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
                ++run;
            i += run;
            const bool numeric = run <= 2 || (lower == QLatin1Char('y') && run == 4);
            // Two number fields side by side have no clear border: for "dm", the text "111" could
            // be 1 November or 11 January.
            if (numeric && lastNumeric)
                return std::nullopt;
            if (lower == QLatin1Char('y')) {
                if (run != 4)
                    return std::nullopt;
                reader.fields << PatternReader::Year;
                regex += QStringLiteral("(\\d{4})");
                year = true;
            } else if (run <= 2) {
                reader.fields << (lower == QLatin1Char('d') ? PatternReader::Day : PatternReader::Month);
                regex += QStringLiteral("(\\d{1,2})");
                (lower == QLatin1Char('d') ? day : month) = true;
            } else if (run <= 4) {
                // Three or four letters stand for a name. A weekday does not count as the day, so
                // "dddd mmmm yyyy" lacks one and is refused below.
                const bool isDay = lower == QLatin1Char('d');
                reader.fields << (isDay ? PatternReader::Weekday : PatternReader::MonthName);
                regex += nameAlternatives(isDay ? dayNames() : monthNames(calendar));
                month = month || !isDay;
            } else {
                return std::nullopt;
            }
            lastNumeric = numeric;
            continue;
        }
        // An hour anywhere gives up, so an m in a readable pattern is never the minutes that
        // PatternWriter makes of it after an hour.
        if (QStringLiteral("hnsqw:").contains(lower) || pattern.mid(i).startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)
            || pattern.mid(i).startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive))
            return std::nullopt;
        // The separator is fixed into the expression here, one reason why the cached reader is
        // tied to its locale.
        literal(c == QLatin1Char('/') ? dateSeparator() : QString(c));
        ++i;
    }
    if (!day || !month || !year)
        return std::nullopt;
    reader.expression = QRegularExpression(QLatin1Char('^') + regex + QLatin1Char('$'),
                                           QRegularExpression::CaseInsensitiveOption);
    return reader;
}

// The date \a text shows in \a pattern; nothing unless every field agrees with the others and with the pattern.
// The reader of the last pattern, for the locale it was made in: typing help reads on every keystroke.
struct CachedReader {
    QString pattern;
    QLocale locale{QLocale::C};
    QString calendar; // its name; empty for the Gregorian one
    std::optional<PatternReader> reader;
    // The list from monthNames() in the same locale and calendar as the expression, so a name the
    // expression captured is found in it.
    QStringList months;
};

// Keeps one pattern per thread. The reference stays good until the next call with another pattern,
// calendar or locale overwrites the entry.
const CachedReader &cachedReaderFor(const QString &pattern, const QCalendar *calendar)
{
    thread_local CachedReader cache;
    const QLocale locale;
    const bool sameCalendar = calendar ? cache.calendar == calendar->name() : cache.calendar.isEmpty();
    // An empty month list marks a cache that was never filled. A pattern that cannot be read is
    // cached as well, so it is not analysed again on each call.
    if (cache.locale != locale || cache.pattern != pattern || cache.months.isEmpty() || !sameCalendar) {
        cache.pattern = pattern;
        cache.locale = locale;
        cache.calendar = calendar ? calendar->name() : QString();
        cache.reader = readerFor(pattern, calendar);
        cache.months = monthNames(calendar);
    }
    return cache;
}

std::optional<QDate> readPattern(const QString &text, const QString &pattern, const QCalendar *calendar)
{
    const CachedReader &cached = cachedReaderFor(pattern, calendar);
    const std::optional<PatternReader> &reader = cached.reader;
    if (!reader)
        return std::nullopt;
    const QRegularExpressionMatch match = reader->expression.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int values[3] = {0, 0, 0}; // day, month, year
    // A slot of 0 is still unset. A field that appears twice, such as the month as name and as
    // number, must give the same value both times. A typed day or month of 0 leaves the slot at 0,
    // and the date then turns out invalid.
    auto agree = [&values](int slot, int value) {
        if (values[slot] && values[slot] != value)
            return false;
        values[slot] = value;
        return true;
    };
    QStringList weekdays;
    const QStringList &months = cached.months;
    for (qsizetype f = 0; f < reader->fields.size(); ++f) {
        const QString captured = match.captured(int(f) + 1);
        bool ok = true;
        switch (reader->fields.at(f)) {
        case PatternReader::Day:
            ok = agree(0, captured.toInt());
            break;
        case PatternReader::Month:
            ok = agree(1, captured.toInt());
            break;
        case PatternReader::MonthName: {
            // With English names, "March" is found at position 8, and 8 / 4 + 1 gives month 3.
            const auto at = std::find_if(months.cbegin(), months.cend(), [&captured](const QString &name) {
                return name.compare(captured, Qt::CaseInsensitive) == 0;
            });
            // Four names to a month.
            ok = at != months.cend() && agree(1, int((at - months.cbegin()) / 4) + 1);
            break;
        }
        case PatternReader::Year:
            ok = agree(2, captured.toInt());
            break;
        case PatternReader::Weekday:
            weekdays << captured;
            break;
        }
        if (!ok)
            return std::nullopt;
    }
    const QDate date = calendar ? calendar->dateFromParts(values[2], values[1], values[0])
                                : QDate(values[2], values[1], values[0]);
    if (!date.isValid())
        return std::nullopt;
    const QLocale locale;
    // Weekdays are compared last, as they may stand before the numbers that decide the date.
    // "Tuesday 5 March 2024" is read, while "Monday 5 March 2024" gives nothing.
    for (const QString &name : std::as_const(weekdays)) {
        if (name.compare(locale.dayName(date.dayOfWeek(), QLocale::LongFormat), Qt::CaseInsensitive) != 0
            && name.compare(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    return date;
}

} // namespace

std::optional<QDate> parsePattern(const QString &text, const QString &pattern)
{
    return readPattern(text, pattern, nullptr);
}

std::optional<QDate> parsePattern(const QString &text, const QString &pattern, const QCalendar &calendar)
{
    return readPattern(text, pattern, otherCalendar(calendar));
}

// Accepts just the text that writing would produce for a date. An empty pattern means the general
// date, which another calendar reads through generalDatePattern().
std::optional<QDate> parseWritten(const QString &text, const QString &pattern, const QCalendar &calendar)
{
    if (!pattern.isEmpty())
        return parsePattern(text, pattern, calendar);
    if (!isGregorian(calendar))
        return parsePattern(text, generalDatePattern(), calendar);
    // The general date text: whatever the platform reads, if it writes it back the same.
    QDate d;
    QTime t;
    // Reading is lenient, so the result is written again and compared. Where "3/5/2024" is the
    // written form, "3/5/24" reads as the same day but is refused, and so is a text with a time,
    // because the comparison is made at midnight.
    if (tryParseParts(text, d, t) && generalDate(QDateTime(d, QTime(0, 0))) == text)
        return d;
    return std::nullopt;
}

} // namespace Kalendo::DateFormat

// ---- patterns from Qt's date formats ---------------------------------------

namespace Kalendo::DateFormat {

namespace {

// This language takes a letter for a token (or part of one), and "/" and ":" for the
// user's separators; a double quote and a backslash are its own quoting.
bool needsQuotes(QChar c)
{
    return c.isLetter() || c == u'/' || c == u':';
}

void appendLiteral(QString &pattern, const QString &text)
{
    // Quoted text ends at the next double quote and cannot contain one, so such a text is escaped
    // character by character instead. Others are quoted as a whole if they hold a letter, "/" or
    // ":", and are left bare if not, like ". ".
    if (text.contains(u'"') || text.contains(u'\\')) {
        for (QChar c : text) {
            if (c == u'"' || c == u'\\' || needsQuotes(c))
                pattern += u'\\';
            pattern += c;
        }
    } else if (std::any_of(text.cbegin(), text.cend(), needsQuotes)) {
        pattern += u'"' + text + u'"';
    } else {
        pattern += text;
    }
}

} // namespace

// Translates a Qt date format into this pattern language. "dd/MM/yyyy" becomes dd"/"mm"/"yyyy,
// with the slashes quoted because in Qt's format they are plain text and must not turn into the
// locale's separator.
QString fromQtDateFormat(const QString &qtFormat)
{
    QString pattern;
    // Literal text is collected here until the next field or the end, so neighbouring pieces share
    // one pair of quotes.
    QString literal;
    QChar lastField;
    auto field = [&](QChar letter, qsizetype count) {
        if (!literal.isEmpty()) {
            appendLiteral(pattern, literal);
            literal.clear();
        } else if (letter == lastField) {
            // Two fields of one letter side by side would read as one longer field.
            pattern += QLatin1String("\"\"");
        }
        pattern += QString(count, letter);
        lastField = letter;
    };
    const qsizetype n = qtFormat.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = qtFormat.at(i);
        if (c == u'\'') {
            // 'text' is literal, '' a quote, inside quotes or out.
            qsizetype j = i + 1;
            // A quote directly behind a quote is an escaped one. This must be checked before the
            // loop below, which would take it for the end of an empty text.
            if (j < n && qtFormat.at(j) == u'\'') {
                literal += u'\'';
                i = j + 1;
                continue;
            }
            for (; j < n; ++j) {
                if (qtFormat.at(j) != u'\'') {
                    literal += qtFormat.at(j);
                } else if (j + 1 < n && qtFormat.at(j + 1) == u'\'') {
                    literal += u'\'';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && qtFormat.at(i + run) == c)
            ++run;
        if (c == u'y') {
            // The year is written with four digits whatever the run's length, the one form that
            // parsePattern() can read back.
            field(u'y', 4);
        } else if (c == u'd' || c == u'M') {
            // Qt reads a run longer than four as fields of four and a rest.
            for (qsizetype left = run; left > 0; left -= 4)
                field(c == u'd' ? u'd' : u'm', std::min<qsizetype>(left, 4));
        } else {
            // Other letters, time fields among them, are kept as text and quoted by
            // appendLiteral().
            literal += QString(run, c);
        }
        i += run;
    }
    if (!literal.isEmpty())
        appendLiteral(pattern, literal);
    return pattern;
}

} // namespace Kalendo::DateFormat
