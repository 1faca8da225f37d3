/*
 * Table-driven Qt tests pin down how DateFormat turns a moment into text and how it reads text
 * back. A slot ending in _data fills the rows, and Qt then runs the slot of the same name once per
 * row, which fetches the columns and compares. The current locale is shared state: it is put back
 * to en_US after each run, so tables without a locale column can count on English names and
 * month-first order. The later slots work without tables: they compare against Qt's own week
 * numbers, switch locale and time zone midway, and feed in random text.
 */
#include "common/TestSupport.h"
#include "platform/DateFormat.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <ctime>

using namespace Kalendo;

namespace {
// A Thursday whose parts tell mistakes apart: day 3 and month 8 differ and need padding, hour 14
// separates the 12-hour from the 24-hour clock, and minute 7 and second 9 show a lost leading
// zero.
const QDateTime august3(QDate(2000, 8, 3), QTime(14, 7, 9));
}

class TstDateFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls this before the first table is built, so format_data() already runs under en_US
    // when it asks QLocale for an expected text.
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    // Runs after each row, also after a failed one, so a slot may switch locale and return early
    // without harming the next.
    void cleanup() { KalendoTest::useLocale("en_US"); }

    void format_data();
    void format();
    void formatTimesOfDay_data();
    void formatTimesOfDay();
    void formatInLocale_data();
    void formatInLocale();
    void weekOfYear_data();
    void weekOfYear();
    void firstFourDaysMatchesIsoWeeks();
    void separatorsFollowLocaleChanges();
    void invalidMomentGivesEmptyText();

    void parse_data();
    void parse();
    void parseInDaylightSavingGap();
    void roundTrip_data();
    void roundTrip();
    void arbitraryInputNeverCrashes();
};

void TstDateFormat::format_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("small date") << "MM/DD/YYYY" << "08/03/2000";
    QTest::newRow("medium date") << "mmm dd, yyyy" << "Aug 03, 2000";
    QTest::newRow("long date") << "mmmm dd, yyyy" << "August 03, 2000";
    QTest::newRow("iso custom") << "yyyy-mm-dd" << "2000-08-03";
    QTest::newRow("12-hour time") << "hh:nn AM/PM" << "02:07 PM";
    // The same letters mean minutes or month depending on what stands before them: after an hour
    // token "mm" gives 07, while in "mm:ss" below, with no hour, it gives month 08.
    QTest::newRow("m after hour is minutes") << "h:mm" << "14:07";
    QTest::newRow("m after hh is minutes") << "hh:mm:ss" << "14:07:09";
    QTest::newRow("m without hour is month") << "mm:ss" << "08:09";
    // Three or more m's stay a month name even right after an hour, since minutes have no such
    // form.
    QTest::newRow("mmm after hour is a name") << "h mmm" << "14 Aug";
    QTest::newRow("empty gives general date") << "" << "8/3/2000 2:07:09 PM";
    QTest::newRow("unpadded") << "m/d/yy h:n:s" << "8/3/00 14:7:9";
    QTest::newRow("day names") << "ddd, dddd" << "Thu, Thursday";
    // 2000 is a leap year: January to July have 213 days, and 3 August makes 216.
    QTest::newRow("day of year") << "y" << "216";
    // There is no three-letter year token. The longest match "yy" gives 00, and the "y" left over
    // gives the day of the year, 216.
    QTest::newRow("yyy is yy then y") << "yyy" << "00216";
    QTest::newRow("upper case tokens") << "DD-MMM-YY HH:NN:SS" << "03-Aug-00 14:07:09";
    QTest::newRow("quarter") << "q" << "3";
    // Counting from Sunday as 1, Thursday is 5.
    QTest::newRow("weekday, Sunday first") << "w" << "5";
    // 1 January 2000, a Saturday, is week 1 by itself and week 2 starts on the 2nd. Day 216 lies
    // 214 days after that, which is 30 full weeks, hence 32.
    QTest::newRow("week of year, Sunday first") << "ww" << "32";
    // A marker anywhere in the pattern turns the hour into the 12-hour form, even though it comes
    // after the "h": 14 becomes 2.
    QTest::newRow("am/pm lower") << "h am/pm" << "2 pm";
    QTest::newRow("AM/PM as written") << "h Am/Pm" << "2 Pm";
    QTest::newRow("A/P") << "h A/P" << "2 P";
    QTest::newRow("a/p") << "h a/p" << "2 p";
    QTest::newRow("AMPM uses locale text") << "h AMPM" << "2 PM";
    QTest::newRow("quoted literal") << "\"Day\" d \"of\" mmmm" << "Day 3 of August";
    QTest::newRow("quoted token letters") << "\"dd/mm/yyyy\"" << "dd/mm/yyyy";
    // A quote that is never closed makes the rest of the pattern literal, so "mm" is copied and
    // not replaced by a month.
    QTest::newRow("unterminated quote") << "d \"mm" << "3 mm";
    QTest::newRow("escapes") << "\\d\\a\\y d \\\\ \\\"" << "day 3 \\ \"";
    // A backslash with nothing after it is dropped and must not read past the end.
    QTest::newRow("trailing backslash") << "d\\" << "3";
    // Single quotes don't protect their content: the yy between them is still a token and gives
    // 00.
    QTest::newRow("other characters stand for themselves") << "[d] x 'yy' #%" << "[3] x '00' #%";
    // A run of t's is a token at length five, as in the "ttttt" row; shorter ones such as these
    // are copied.
    QTest::newRow("lone a and t are literals") << "a t tt" << "a t tt";
    QTest::newRow("general date token") << "c" << "8/3/2000 2:07:09 PM";
    QTest::newRow("short date token") << "ddddd" << "8/3/2000";
    // The expected text is asked of QLocale when the table is built, since the wording of the long
    // form belongs to Qt's locale data.
    QTest::newRow("long date token") << "dddddd" << QLocale().toString(august3.date(), QLocale::LongFormat);
    QTest::newRow("time token") << "ttttt" << "2:07:09 PM";
}

void TstDateFormat::format()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(DateFormat::format(august3, pattern), expected);
}

void TstDateFormat::formatTimesOfDay_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // Hour 0 is written as 12 on the 12-hour clock, and so is noon in the next row; what differs
    // is the marker.
    QTest::newRow("midnight, 12-hour") << QTime(0, 5) << "h:nn AM/PM" << "12:05 AM";
    QTest::newRow("noon, 12-hour") << QTime(12, 30) << "hh:nn AM/PM" << "12:30 PM";
    QTest::newRow("morning, 12-hour") << QTime(9, 5) << "h:nn a/p" << "9:05 a";
    QTest::newRow("midnight, 24-hour") << QTime(0, 5) << "hh:nn" << "00:05";
    // The general date leaves out a time of exactly midnight. One second later, in the row below,
    // the full time is back.
    QTest::newRow("general date drops midnight") << QTime(0, 0) << "" << "8/3/2000";
    QTest::newRow("general date keeps one second") << QTime(0, 0, 1) << "" << "8/3/2000 12:00:01 AM";
}

void TstDateFormat::formatTimesOfDay()
{
    QFETCH(QTime, time);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(DateFormat::format(QDateTime(august3.date(), time), pattern), expected);
}

void TstDateFormat::formatInLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QDateTime march1(QDate(2000, 3, 1), QTime(0, 0));
    // "/" in a pattern is a placeholder for the locale's date separator, so the German text has
    // periods.
    QTest::newRow("de small date") << "de_DE" << august3 << "MM/DD/YYYY" << "08.03.2000";
    // The C locale's short form names the month: "/" stands between the numbers, not its blank.
    QTest::newRow("C small date") << "C" << august3 << "MM/DD/YYYY" << "08/03/2000";
    QTest::newRow("de long month") << "de_DE" << august3 << "mmmm" << "August";
    // "August" is spelled alike in German and English and would not show a missing translation;
    // this name does.
    QTest::newRow("de month with umlaut") << "de_DE" << march1 << "mmmm" << QStringLiteral("M\u00e4rz");
    QTest::newRow("de day name") << "de_DE" << august3 << "dddd" << "Donnerstag";
    QTest::newRow("de general date") << "de_DE" << august3 << "" << "03.08.2000 14:07:09";
    QTest::newRow("de time") << "de_DE" << august3 << "hh:nn" << "14:07";
    QTest::newRow("gb general date") << "en_GB" << august3 << "" << "03/08/2000 14:07:09";
    // The pattern fixes the order and the locale supplies the separator: month first here,
    // although the general date above is day first.
    QTest::newRow("gb small date") << "en_GB" << august3 << "MM/DD/YYYY" << "08/03/2000";
    // Finnish uses a period between time parts too, and leaves day and month unpadded while
    // minutes and seconds keep two digits.
    QTest::newRow("fi general date") << "fi_FI" << august3 << "" << "3.8.2000 14.07.09";
}

void TstDateFormat::formatInLocale()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // The locale has to be set before formatting. The temporary from toLatin1() lives until the
    // end of this statement, long enough for the call.
    KalendoTest::useLocale(locale.toLatin1().constData());
    QCOMPARE(DateFormat::format(moment, pattern), expected);
}

void TstDateFormat::weekOfYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("firstWeek");
    QTest::addColumn<QString>("expected");

    // The enumerators go through the table as int, because the columns are declared int;
    // weekOfYear() casts them back.
    const int jan1 = int(DateFormat::FirstWeek::Jan1);
    const int four = int(DateFormat::FirstWeek::FirstFourDays);
    const int full = int(DateFormat::FirstWeek::FirstFullWeek);
    // 1 January 2000 is a Saturday.
    QTest::newRow("Jan1: Saturday 1 January") << QDate(2000, 1, 1) << int(Qt::Sunday) << jan1 << "1";
    QTest::newRow("Jan1: next Sunday starts week 2") << QDate(2000, 1, 2) << int(Qt::Sunday) << jan1 << "2";
    // 31 December 2000 is a Sunday and day 366. It lies 364 days after the Sunday that began week
    // 2, so 52 weeks on: 54.
    QTest::newRow("Jan1: 31 December counts on") << QDate(2000, 12, 31) << int(Qt::Sunday) << jan1 << "54";
    QTest::newRow("Jan1, Monday first") << QDate(2000, 1, 3) << int(Qt::Monday) << jan1 << "2";
    // The Monday week holding 1 January 2000 has two days in the new year, fewer than four, so it
    // counts as the last week of 1999.
    QTest::newRow("four days: belongs to last year") << QDate(2000, 1, 1) << int(Qt::Monday) << four << "52";
    QTest::newRow("four days: first Monday") << QDate(2000, 1, 3) << int(Qt::Monday) << four << "1";
    // This Monday's week has six days in 2002, so it is already week 1 of that year.
    QTest::newRow("four days: late December is week 1") << QDate(2001, 12, 31) << int(Qt::Monday) << four << "1";
    // Before the first full week the count of the previous year goes on: from Sunday, 3 January
    // 1999 to Sunday, 26 December are 51 weeks, which makes 52.
    QTest::newRow("full week: before it") << QDate(2000, 1, 1) << int(Qt::Sunday) << full << "52";
    QTest::newRow("full week: first Sunday") << QDate(2000, 1, 2) << int(Qt::Sunday) << full << "1";
    // Sunday, 2 January tells the fallback apart: with Sunday first it opens week 2, with Monday
    // first it would still be in week 1.
    QTest::newRow("out-of-range first day falls back to Sunday") << QDate(2000, 1, 2) << 0 << jan1 << "2";
}

void TstDateFormat::weekOfYear()
{
    QFETCH(QDate, date);
    QFETCH(int, firstDay);
    QFETCH(int, firstWeek);
    QFETCH(QString, expected);
    // Qt takes a null time beside a valid date as midnight, so the moment is valid and format()
    // gives text.
    QCOMPARE(DateFormat::format(QDateTime(date, QTime()), QStringLiteral("ww"), Qt::DayOfWeek(firstDay),
                                DateFormat::FirstWeek(firstWeek)),
             expected);
}

void TstDateFormat::firstFourDaysMatchesIsoWeeks()
{
    // ISO weeks start on Monday and week 1 has at least four days in its year, which is what these
    // arguments ask for. Thirty whole years cover each weekday a year can start on, leap or not,
    // and the extra days at both ends cover the turns of the year.
    for (QDate d(1999, 12, 1); d <= QDate(2030, 1, 31); d = d.addDays(1)) {
        const QString week = DateFormat::format(QDateTime(d, QTime()), QStringLiteral("ww"), Qt::Monday,
                                                DateFormat::FirstWeek::FirstFourDays);
        QVERIFY2(week.toInt() == d.weekNumber(), qPrintable(d.toString(Qt::ISODate)));
        // Qt counts Monday as 1 to Sunday as 7, the same as "w" with Monday as first day.
        const QString weekday = DateFormat::format(QDateTime(d, QTime()), QStringLiteral("w"), Qt::Monday);
        QCOMPARE(weekday.toInt(), d.dayOfWeek());
    }
}

void TstDateFormat::separatorsFollowLocaleChanges()
{
    QCOMPARE(DateFormat::dateSeparator(), QStringLiteral("/"));
    QCOMPARE(DateFormat::timeSeparator(), QStringLiteral(":"));
    // Separators must be looked up anew after a switch. Going to German and back would show a
    // value kept from either earlier locale.
    KalendoTest::useLocale("de_DE");
    QCOMPARE(DateFormat::dateSeparator(), QStringLiteral("."));
    QCOMPARE(DateFormat::format(august3, QStringLiteral("dd/mm")), QStringLiteral("03.08"));
    KalendoTest::useLocale("en_US");
    QCOMPARE(DateFormat::format(august3, QStringLiteral("dd/mm")), QStringLiteral("03/08"));
    // German also writes times with a colon, so Finnish is needed to see the time separator
    // change.
    KalendoTest::useLocale("fi_FI");
    QCOMPARE(DateFormat::timeSeparator(), QStringLiteral("."));
}

void TstDateFormat::invalidMomentGivesEmptyText()
{
    // QCOMPARE holds a null and an empty QString equal, so these lines ask for no text, not for a
    // null string.
    QCOMPARE(DateFormat::format(QDateTime(), QStringLiteral("yyyy")), QString());
    QCOMPARE(DateFormat::generalDate(QDateTime()), QString());
}

void TstDateFormat::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: the text is no date

    const QDate aug3(2000, 8, 3);
    // A null QDateTime is invalid, which sends parse() to its branch for refused texts.
    const QDateTime none;
    auto row = [](const char *name, const char *locale, const QString &text, const QDateTime &expected) {
        QTest::newRow(name) << QString::fromLatin1(locale) << text << expected;
    };

    row("small date", "en_US", "08/03/2000", QDateTime(aug3, QTime(0, 0)));
    row("general date with time", "en_US", "8/3/2000 2:07:00 PM", QDateTime(aug3, QTime(14, 7)));
    row("general date with seconds", "en_US", "8/3/2000 2:07:09 PM", QDateTime(aug3, QTime(14, 7, 9)));
    row("medium date", "en_US", "Aug 03, 2000", QDateTime(aug3, QTime(0, 0)));
    row("long date", "en_US", "August 03, 2000", QDateTime(aug3, QTime(0, 0)));
    row("long date, 24-hour time", "en_US", "August 03, 2000 15:05", QDateTime(aug3, QTime(15, 5)));
    row("medium date, 12-hour time", "en_US", "Aug 03, 2000 3:05 PM", QDateTime(aug3, QTime(15, 5)));
    row("two-digit year 00", "en_US", "08/03/00", QDateTime(aug3, QTime(0, 0)));
    row("two-digit year 45", "en_US", "08/03/45", QDateTime(QDate(1945, 8, 3), QTime(0, 0)));
    // 29 is read as 2029 and 30, in the next row, as 1930: the century changes between them.
    row("two-digit year 29", "en_US", "08/03/29", QDateTime(QDate(2029, 8, 3), QTime(0, 0)));
    row("two-digit year 30", "en_US", "08/03/30", QDateTime(QDate(1930, 8, 3), QTime(0, 0)));
    row("day first in en_GB", "en_GB", "08/03/2000", QDateTime(QDate(2000, 3, 8), QTime(0, 0)));
    row("day first in de_DE", "de_DE", "03.08.2000 14:07:09", QDateTime(aug3, QTime(14, 7, 9)));
    // 13 can't be a month, so the locale's order gives way to the one that makes a date. With
    // 13/45 further down neither order works and the text is refused.
    row("only the other order makes sense", "en_US", "13/08/2000", QDateTime(QDate(2000, 8, 13), QTime(0, 0)));
    row("year first", "en_GB", "2000-08-03", QDateTime(aug3, QTime(0, 0)));
    row("day month-name year", "en_US", "3 Aug 2000", QDateTime(aug3, QTime(0, 0)));
    row("dashed with name", "en_US", "03-aug-2000", QDateTime(aug3, QTime(0, 0)));
    row("weekday ignored", "en_US", "Thursday, August 03, 2000", QDateTime(aug3, QTime(0, 0)));
    row("month name prefix", "en_US", "Sept 3, 2000", QDateTime(QDate(2000, 9, 3), QTime(0, 0)));
    row("surrounding blanks", "en_US", "  08/03/2000  ", QDateTime(aug3, QTime(0, 0)));
    row("12 AM is midnight", "en_US", "8/3/2000 12:00 AM", QDateTime(aug3, QTime(0, 0)));
    row("12 PM is noon", "en_US", "8/3/2000 12:30 PM", QDateTime(aug3, QTime(12, 30)));
    // A lone number counts as an hour because of the marker beside it.
    row("hour and AM/PM only", "en_US", "8/3/2000 3 PM", QDateTime(aug3, QTime(15, 0)));
    row("AM/PM without blank", "en_US", "8/3/2000 3:05pm", QDateTime(aug3, QTime(15, 5)));
    row("time first", "en_US", "14:07 8/3/2000", QDateTime(aug3, QTime(14, 7)));
    row("German name with period", "de_DE", "Aug. 03, 2000", QDateTime(aug3, QTime(0, 0)));
    row("German umlaut name", "de_DE", QStringLiteral("3. M\u00e4rz 2000"), QDateTime(QDate(2000, 3, 3), QTime(0, 0)));
    row("English name in German locale", "de_DE", "March 3, 2000", QDateTime(QDate(2000, 3, 3), QTime(0, 0)));
    // Periods divide both the date and the time here, so the second group must be told from a
    // second date, which would be refused.
    row("dotted time in fi_FI", "fi_FI", "3.8.2000 14.07.09", QDateTime(aug3, QTime(14, 7, 9)));
    // Four digits are taken as they are, so 0100 is the year 100. By the same rule 0045 below is
    // not widened to 1945 but refused as too small.
    row("smallest year", "en_US", "1/1/0100", QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    row("largest moment", "en_US", "12/31/9999 23:59:59", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));

    row("empty", "en_US", "", none);
    row("blanks only", "en_US", "   ", none);
    row("letters", "en_US", "abc", none);
    row("no such day or month", "en_US", "13/45/2000", none);
    row("year and month only", "en_US", "2000-08", none);
    // Unlike readTyped(), which fills in a missing year, tryParse() wants day, month and year.
    row("day and month only", "en_US", "8/3", none);
    row("30 February", "en_US", "2/30/2000", none);
    row("hour 24", "en_US", "8/3/2000 24:00", none);
    row("minute 60", "en_US", "8/3/2000 10:60", none);
    row("hour 13 with PM", "en_US", "8/3/2000 13:00 PM", none);
    row("four time parts", "en_US", "8/3/2000 2:07:09:01", none);
    row("time alone", "en_US", "14:07", none);
    row("stray word", "en_US", "8/3/2000 x", none);
    row("stray AM/PM", "en_US", "8/3/2000 PM", none);
    // The number of digits counts, not the value: 00008 would otherwise be month 8.
    row("five-digit number", "en_US", "00008/3/2000", none);
    row("year below 100", "en_US", "8/3/0045", none);
    row("two dates", "en_US", "8/3/2000 8/4/2000", none);
    row("colons as date separators", "en_US", "8:3:2000", none);
    row("two month names", "en_US", "Aug Sep 3 2000", none);
    row("sign", "en_US", "-8/3/2000", none);
    row("ISO with T", "en_US", "2000-08-03T14:07:09", none);
}

void TstDateFormat::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    KalendoTest::useLocale(locale.toLatin1().constData());

    // tryParse() and parse() must agree: the same value from both, or an empty optional from one
    // and a TypeMismatch error from the other.
    const std::optional<QDateTime> read = DateFormat::tryParse(text);
    if (expected.isValid()) {
        // QVERIFY leaves the slot when it fails, so the dereference below never meets an empty
        // optional.
        QVERIFY(read.has_value());
        QCOMPARE(*read, expected);
        QCOMPARE(DateFormat::parse(text), expected);
        return;
    }
    // A passing row holds an empty optional, so the message has to test it before dereferencing.
    QVERIFY2(!read.has_value(), qPrintable(read ? read->toString(Qt::ISODate) : QString()));
    try {
        DateFormat::parse(text);
        // Reached when parse() returns normally; without it a row would pass although no error was
        // thrown.
        QFAIL("parse() did not fail");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), ErrorNumber::TypeMismatch);
        QCOMPARE(e.description(), PlatformError::standardDescription(ErrorNumber::TypeMismatch));
    }
}

void TstDateFormat::parseInDaylightSavingGap()
{
    // Without the zone's rules there would be no gap at 2:00 and nothing to test.
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin")))
        QSKIP("no time-zone data");
    const QByteArray previous = qgetenv("TZ");
    // qgetenv() gives an empty array both for an unset and for an empty variable, so this flag is
    // needed to restore the right one.
    const bool hadPrevious = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library keeps the zone it has read; tzset() makes it look at TZ again. The same is
    // needed after restoring.
    tzset();
    // 2:30 on 28 March 2021 never happened in Berlin: the clock went from 2:00 to 3:00.
    const std::optional<QDateTime> read = DateFormat::tryParse(QStringLiteral("3/28/2021 2:30 AM"));
    const std::optional<QDateTime> ordinary = DateFormat::tryParse(QStringLiteral("3/28/2021 1:30 AM"));
    // Restored before the checks, since a failing check returns at once and would leave later
    // slots in Berlin time.
    if (hadPrevious)
        qputenv("TZ", previous);
    else
        qunsetenv("TZ");
    tzset();
    QVERIFY(read.has_value());
    QVERIFY(read->isValid());
    QCOMPARE(read->date(), QDate(2021, 3, 28));
    // The missing half past two is moved on by the length of the gap, one hour, instead of being
    // refused.
    QCOMPARE(read->time(), QTime(3, 30));
    QVERIFY(ordinary.has_value());
    QCOMPARE(ordinary->time(), QTime(1, 30));
}

void TstDateFormat::roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("en_GB") << "en_GB";
}

void TstDateFormat::roundTrip()
{
    QFETCH(QString, locale);
    KalendoTest::useLocale(locale.toLatin1().constData());
    const bool dayFirst = locale != QLatin1String("en_US");

    // Beside the ordinary moment these are the edges: the smallest and largest year, a leap day,
    // noon, and one second past midnight, which must not be dropped like midnight itself.
    QList<QDateTime> moments{august3,
                             QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                             QDateTime(QDate(2100, 12, 31), QTime(23, 59, 59)),
                             QDateTime(QDate(2000, 2, 29), QTime(0, 0, 1)),
                             QDateTime(QDate(1999, 12, 31), QTime(12, 0)),
                             QDateTime(QDate(100, 1, 1), QTime(0, 0)),
                             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))};
    // Steps of 37 days vary day, month and weekday. The time is derived within its limits: the
    // hour stays below 24, the minute is at most 48 and the second below 60. 7 February 1900, for
    // example, gets 07:08:38.
    for (QDate d(1900, 1, 1); d.year() <= 2100; d = d.addDays(37))
        moments.append(QDateTime(d, QTime(d.day() % 24, d.month() * 4, d.dayOfYear() % 60)));

    for (const QDateTime &moment : moments) {
        // The general date keeps seconds, and a midnight it leaves out reads back as midnight, so
        // the whole moment must return.
        const QString general = DateFormat::generalDate(moment);
        QCOMPARE(DateFormat::parse(general), moment);
        // The numeric pattern alone starts with a capital M, which the check below uses to pick it
        // out. In en_GB 3 August gives 08/03/2000, which reads as 8 March and is skipped, while
        // 12/31/9999 is kept.
        for (const char *pattern : {"MM/DD/YYYY", "mmm dd, yyyy", "mmmm dd, yyyy"}) {
            // A month-first text in a day-first locale reads back only when the day cannot be a month.
            if (dayFirst && pattern[0] == 'M' && moment.date().day() <= 12 && moment.date().day() != moment.date().month())
                continue;
            const QString text = DateFormat::format(moment, QString::fromLatin1(pattern));
            // Checked first so that a refused text is named in the failure; parse() would throw
            // without showing it.
            QVERIFY2(DateFormat::tryParse(text).has_value(), qPrintable(text));
            // These patterns write no time, so midnight of the same day is expected.
            QCOMPARE(DateFormat::parse(text), QDateTime(moment.date(), QTime(0, 0)));
        }
    }
}

void TstDateFormat::arbitraryInputNeverCrashes()
{
    // Digits, separators, pieces of names, quotes, pattern letters, a non-ASCII letter and a
    // no-break space: random picks from these come closer to real dates and patterns than
    // arbitrary characters would.
    const QString alphabet = QStringLiteral("0123456789/-.:, APMampAugustDecThu\t\"\\'ydmhnswq\u00e4\u00a0");
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator rng(20000803);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int length = rng.bounded(24);
        for (int j = 0; j < length; ++j)
            text += alphabet[rng.bounded(int(alphabet.size()))];
        // A random text may happen to be a date. Then it must be a valid one within the years 100
        // to 9999; the same text serves as a pattern afterwards.
        if (const auto read = DateFormat::tryParse(text)) {
            QVERIFY2(read->isValid(), qPrintable(text));
            QVERIFY2(read->date().year() >= 100 && read->date().year() <= 9999, qPrintable(text));
        }
        // 0 is out of the enumeration's values but inside its range; 8 would be undefined behaviour.
        DateFormat::format(august3, text, Qt::DayOfWeek(rng.bounded(8)), DateFormat::FirstWeek(rng.bounded(5)));
    }
    // Very long runs, a lone surrogate, a leading null character and a long word must all be
    // refused. 300 trailing blanks are too many, though a few around a date are accepted.
    for (const QString &text : {QString(100000, QLatin1Char('9')), QString(100000, QLatin1Char('/')),
                                QStringLiteral("8/3/2000 ") + QString(300, QLatin1Char(' ')), QString(QChar(0xd800)),
                                QString(QChar(0)) + QStringLiteral("8/3/2000"), QString(60, QLatin1Char('a'))}) {
        QVERIFY(!DateFormat::tryParse(text).has_value());
        // The result doesn't matter; the call has to return.
        DateFormat::format(august3, text);
    }
    // For a negative year the sign comes before the four padded digits, and "yy" gives the last
    // two digits without it.
    QCOMPARE(DateFormat::format(QDateTime(QDate(-44, 3, 15), QTime()), QStringLiteral("yyyy yy")), QStringLiteral("-0044 44"));
}

// Provides main(). The include after it is needed because a Q_OBJECT class defined in a source
// file has its moc output compiled there.
QTEST_MAIN(TstDateFormat)
#include "tst_dateformat.moc"
