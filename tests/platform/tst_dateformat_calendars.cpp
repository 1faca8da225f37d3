// Texts written in other calendars: the four styles' patterns and custom tokens, per calendar and locale,
// and what the pattern reader makes of them again.
#include "common/TestSupport.h"
#include "platform/CalendarSystem.h"
#include "platform/DateFormat.h"

#include <QtTest>

using namespace Kalendo;

namespace {
// The civil Islamic calendar is the arithmetic one, so its month lengths follow a fixed rule and
// the expected dates below can be literals.
const QCalendar Jalali(QCalendar::System::Jalali);
const QCalendar Islamic(QCalendar::System::IslamicCivil);
const QCalendar Julian(QCalendar::System::Julian);
// Both dates are held as Gregorian days but are the first of a month in their own calendar: 1
// Farvardin 1405 and 1 Rajab 1448. calendarsByNumber() proves that, and the expected texts
// elsewhere rely on it.
const QDate Nowruz1405(2026, 3, 21);
const QDate Rajab1448(2026, 12, 11);
} // namespace

// Qt Test runs the private slots in the order declared. A slot with a partner ending in _data runs
// once per row that the partner adds, so the two names must stay matched.
class TstDateFormatCalendars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    // Runs after each data row, also a failed one, so a row that switched to fa_IR or ar_SA can't
    // change the names and order seen by the next test. Tests that set no locale themselves count
    // on this en_US.
    void cleanup() { KalendoTest::useLocale("en_US"); }

    void calendarsByNumber();
    void writes_data();
    void writes();
    void readsBack_data();
    void readsBack();
    void namesNoDay_data();
    void namesNoDay();
    void gregorianWritesAsBefore_data();
    void gregorianWritesAsBefore();
    void yearsSpanned();
    void digits();
};

void TstDateFormatCalendars::calendarsByNumber()
{
    QCOMPARE(calendarFor(0).name(), QStringLiteral("Gregorian"));
    QCOMPARE(calendarFor(1).name(), Jalali.name());
    QCOMPARE(calendarFor(2).name(), Islamic.name());
    QCOMPARE(calendarFor(3).name(), Julian.name());
    // Outside the numbers: Gregorian, never an invalid calendar.
    QVERIFY(isGregorian(calendarFor(4)) && isGregorian(calendarFor(-1)));
    // The two functions differ on a bad number: calendarFor() falls back to Gregorian, while
    // isCalendarSystem() says no. 3 is the highest number accepted.
    QVERIFY(!isCalendarSystem(4) && !isCalendarSystem(-1) && isCalendarSystem(3));
    // The anchors the rest of the tests stand on.
    QCOMPARE(QDate(1405, 1, 1, Jalali), Nowruz1405);
    QCOMPARE(QDate(1448, 7, 1, Islamic), Rajab1448);
}

void TstDateFormatCalendars::writes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("system");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // Midnight matters for the rows with an empty pattern: the general form drops a time of 00:00,
    // giving "1/1/1405", but writes 14:07:09 after the date.
    const QDateTime nowruz(Nowruz1405, QTime(0, 0));
    const QDateTime rajab(Rajab1448, QTime(0, 0));
    // Locale names and patterns come as plain C strings, while the expected text is a QString so
    // that Persian and Arabic month names can be given as string literals.
    auto row = [](const char *name, const char *locale, int system, const QDateTime &moment, const char *pattern,
                  const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(locale) << system << moment << QString::fromUtf8(pattern) << expected;
    };
    // The four styles.
    row("jalali small", "en_US", 1, nowruz, "MM/DD/YYYY", "01/01/1405");
    row("jalali med", "en_US", 1, nowruz, "mmm dd, yyyy", "Farvardin 01, 1405");
    // mmm and mmmm give the same Jalali text in en_US, unlike the Islamic "Raj." and "Rajab"
    // below.
    row("jalali long", "en_US", 1, nowruz, "mmmm dd, yyyy", "Farvardin 01, 1405");
    // An empty pattern means the general date, whose order follows the locale: month first in
    // en_US, year first in fa_IR.
    row("jalali general en_US", "en_US", 1, nowruz, "", "1/1/1405");
    row("jalali general fa_IR", "fa_IR", 1, nowruz, "", "1405/1/1");
    row("islamic small", "en_US", 2, rajab, "MM/DD/YYYY", "07/01/1448");
    row("islamic med", "en_US", 2, rajab, "mmm dd, yyyy", "Raj. 01, 1448");
    row("islamic long", "en_US", 2, rajab, "mmmm dd, yyyy", "Rajab 01, 1448");
    // The month name is Arabic but the digits stay ASCII; turning digits into the locale's own is
    // a separate step, tested in digits().
    row("islamic long ar_SA", "ar_SA", 2, rajab, "d mmmm yyyy", QStringLiteral("1 رجب 1448"));
    row("jalali long fa_IR", "fa_IR", 1, nowruz, "d mmmm yyyy", QStringLiteral("1 فروردین 1405"));
    // The Julian calendar runs 13 days behind the Gregorian in 2026, so 14 January is its 1
    // January.
    row("julian small", "en_US", 3, QDateTime(QDate(2026, 1, 14), QTime(0, 0)), "MM/DD/YYYY", "01/01/2026");
    // Julian leap day in a year the Gregorian calendar has none.
    row("julian 29 February 1900", "en_US", 3, QDateTime(QDate(1900, 3, 13), QTime(0, 0)), "mmmm d, yyyy",
        "February 29, 1900");
    // Custom tokens: weekday, two-digit year, day of the year, quarter, week, and the time left alone.
    row("jalali weekday", "en_US", 1, nowruz, "dddd d mmmm yyyy", "Saturday 1 Farvardin 1405");
    row("jalali yy", "en_US", 1, nowruz, "dd.mm.yy", "01.01.05");
    row("jalali day of year 1", "en_US", 1, nowruz, "y", "1");
    // 20 March 2025 ends the leap year 1403: six months of 31 days, five of 30 and an Esfand of 30
    // make 186 + 150 + 30 = 366.
    row("jalali day of year 366", "en_US", 1, QDateTime(QDate(2025, 3, 20), QTime(0, 0)), "y mmmm d yyyy",
        "366 Esfand 30 1403");
    // Mehr is month 7, the first month of the third quarter.
    row("jalali quarter of Mehr", "en_US", 1, QDateTime(QDate(1405, 7, 1, Jalali), QTime(0, 0)), "q", "3");
    // writes() counts weeks from Saturday, and 1 Farvardin 1405 is a Saturday, so days 1 to 7 fill
    // week 1 and day 8 opens week 2.
    row("jalali week 1 holds Nowruz", "en_US", 1, nowruz, "ww", "1");
    row("jalali week 2", "en_US", 1, QDateTime(QDate(1405, 1, 8, Jalali), QTime(0, 0)), "ww", "2");
    // 29 Esfand 1405 is day 365, which is 52 full weeks and one day, hence week 53.
    row("jalali last day's week", "en_US", 1, QDateTime(QDate(1405, 12, 29, Jalali), QTime(0, 0)), "ww", "53");
    row("islamic day of year", "en_US", 2, rajab, "y", QString::number(rajab.date().dayOfYear(Islamic)));
    row("time unchanged", "en_US", 1, QDateTime(Nowruz1405, QTime(14, 7, 9)), "mmmm d, yyyy hh:nn:ss AM/PM",
        "Farvardin 1, 1405 02:07:09 PM");
    // The same letter has two meanings here: mm straight after h gives the minutes 05, and the
    // later m gives month 7.
    row("m after hour is minutes", "en_US", 2, QDateTime(Rajab1448, QTime(9, 5)), "h:mm m/d/yyyy", "9:05 7/1/1448");
    row("general with time", "en_US", 1, QDateTime(Nowruz1405, QTime(14, 7, 9)), "", "1/1/1405 2:07:09 PM");
    // Year and month edges.
    row("jalali last of 1403", "en_US", 1, QDateTime(QDate(2025, 3, 20), QTime(0, 0)), "m/d/yyyy", "12/30/1403");
    row("jalali first of 1404", "en_US", 1, QDateTime(QDate(2025, 3, 21), QTime(0, 0)), "m/d/yyyy", "1/1/1404");
    // 1404 is a common year, so Esfand ends on day 29, where 1403 went on to day 30.
    row("jalali last of 1404", "en_US", 1, QDateTime(QDate(2026, 3, 20), QTime(0, 0)), "m/d/yyyy", "12/29/1404");
    row("jalali 31 Shahrivar", "en_US", 1, QDateTime(QDate(1405, 6, 31, Jalali), QTime(0, 0)), "mmmm d",
        "Shahrivar 31");
    // Stepping one day on from 31 Shahrivar, the last of the 31-day months, checks that the month
    // rolls over without relying on a second Jalali date.
    row("jalali 1 Mehr", "en_US", 1, QDateTime(QDate(1405, 6, 31, Jalali).addDays(1), QTime(0, 0)), "mmmm d",
        "Mehr 1");
    row("islamic 30 Dhu'l-Hijjah in a leap year", "en_US", 2, QDateTime(QDate(1445, 12, 30, Islamic), QTime(0, 0)),
        "m/d/yyyy", "12/30/1445");
    row("islamic next day is Muharram", "en_US", 2,
        QDateTime(QDate(1445, 12, 30, Islamic).addDays(1), QTime(0, 0)), "mmmm d, yyyy", "Muharram 1, 1446");
}

void TstDateFormatCalendars::writes()
{
    QFETCH(QString, locale);
    QFETCH(int, system);
    QFETCH(QDateTime, moment);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // The locale must be set before format() is called, because month names and the general date's
    // order depend on it.
    KalendoTest::useLocale(locale.toLatin1().constData());
    // Saturday and Jan1 affect the week rows; the expected week numbers hold only for this pair.
    QCOMPARE(DateFormat::format(moment, pattern, Qt::Saturday, DateFormat::FirstWeek::Jan1, calendarFor(system)),
             expected);
}

void TstDateFormatCalendars::readsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("system");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("pattern");

    // Besides the two anchors, these are 30 Esfand 1403, 29 Esfand 1404, the Julian 29 February
    // 1900, and both ends of the years 1900 to 2100.
    const QList<QDate> days{Nowruz1405, Rajab1448, QDate(2025, 3, 20), QDate(2026, 3, 20), QDate(1900, 3, 13),
                            QDate(2100, 12, 31), QDate(1900, 1, 1)};
    for (const char *locale : {"en_US", "fa_IR", "ar_SA"}) {
        for (int system : {1, 2, 3}) {
            for (const char *pattern : {"MM/DD/YYYY", "mmm dd, yyyy", "mmmm dd, yyyy", "dddd, d mmmm yyyy"}) {
                // Three locales, three calendars, four patterns and seven days make 252 rows; the
                // ISO date in the row name tells them apart.
                for (const QDate day : days)
                    QTest::addRow("%s %d %s %s", locale, system, pattern, qPrintable(day.toString(Qt::ISODate)))
                        << QString::fromLatin1(locale) << system << day << QString::fromLatin1(pattern);
            }
        }
    }
}

void TstDateFormatCalendars::readsBack()
{
    // What a style writes in a calendar reads back as the same day: the dialog opens on the bound control's date.
    QFETCH(QString, locale);
    QFETCH(int, system);
    QFETCH(QDate, date);
    QFETCH(QString, pattern);
    KalendoTest::useLocale(locale.toLatin1().constData());
    const QCalendar calendar = calendarFor(system);
    // Writing and reading must use the same locale, pattern and calendar, since the text itself
    // doesn't say which calendar it is in.
    const QString text = DateFormat::format(QDateTime(date, QTime(0, 0)), pattern, Qt::Sunday,
                                            DateFormat::FirstWeek::Jan1, calendar);
    // The expected date is wrapped in an optional, so a refused text fails the comparison instead
    // of passing for some date.
    QCOMPARE(DateFormat::parsePattern(text, pattern, calendar), std::optional<QDate>(date));
}

void TstDateFormatCalendars::namesNoDay_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Esfand 30 in common 1404") << 1 << "12/30/1404" << "MM/DD/YYYY";
    QTest::newRow("Esfand 30 by name") << 1 << "Esfand 30, 1404" << "mmmm dd, yyyy";
    QTest::newRow("month 13") << 1 << "13/01/1405" << "MM/DD/YYYY";
    // Day 1 and year 1405 would both fit; the month name alone makes this text unreadable in
    // Jalali.
    QTest::newRow("Gregorian name in Jalali") << 1 << "March 01, 1405" << "mmmm dd, yyyy";
    QTest::newRow("30 Dhu'l-Hijjah in common 1446") << 2 << "12/30/1446" << "MM/DD/YYYY";
    // Only the first six Jalali months have 31 days, and Mehr is the seventh.
    QTest::newRow("Mehr 31") << 1 << "07/31/1405" << "MM/DD/YYYY";
}

void TstDateFormatCalendars::namesNoDay()
{
    QFETCH(int, system);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    // An impossible day must give no date at all: Esfand 30, 1404 may neither shrink to the 29th
    // nor roll on to 1 Farvardin 1405.
    QCOMPARE(DateFormat::parsePattern(text, pattern, calendarFor(system)), std::nullopt);
}

void TstDateFormatCalendars::gregorianWritesAsBefore_data()
{
    QTest::addColumn<QString>("pattern");
    for (const char *p : {"MM/DD/YYYY", "mmm dd, yyyy", "mmmm dd, yyyy", "", "dddddd", "ddddd y q ww w yy c"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TstDateFormatCalendars::gregorianWritesAsBefore()
{
    // A Gregorian calendar given is the calendar-free writer, in every locale.
    QFETCH(QString, pattern);
    for (const char *locale : {"en_US", "fa_IR", "ar_SA", "de_DE"}) {
        KalendoTest::useLocale(locale);
        const QDateTime moment(QDate(2026, 12, 31), QTime(14, 7, 9));
        // A default QCalendar is Gregorian. The two results are compared with each other rather
        // than with fixed texts, as names and order vary by locale.
        QCOMPARE(DateFormat::format(moment, pattern, Qt::Sunday, DateFormat::FirstWeek::FirstFourDays, QCalendar()),
                 DateFormat::format(moment, pattern, Qt::Sunday, DateFormat::FirstWeek::FirstFourDays));
        // Written without a calendar and read back with an explicit Gregorian one, so the two
        // forms must also agree across writing and reading.
        const QString written = DateFormat::format(moment, QStringLiteral("MM/DD/YYYY"));
        QCOMPARE(DateFormat::parsePattern(written, QStringLiteral("MM/DD/YYYY"), QCalendar()),
                 std::optional<QDate>(QDate(2026, 12, 31)));
    }
}

void TstDateFormatCalendars::yearsSpanned()
{
    const QDate first(1900, 1, 1);
    const QDate last(2100, 12, 31);
    // The namespace is spelled out because this test slot has the same name and would hide the
    // function. 1 January 1900 comes before Nowruz, so it is still in 1278 (1900 - 622); 31
    // December 2100 comes after it, in 1479 (2100 - 621).
    QCOMPARE(Kalendo::yearsSpanned(Jalali, first, last).first, 1278);
    QCOMPARE(Kalendo::yearsSpanned(Jalali, first, last).last, 1479);
    QCOMPARE(Kalendo::yearsSpanned(Islamic, first, last).first, 1317);
    // 1 January 1900 is 20 December 1899 in the Julian calendar, so the span starts a year earlier
    // than the Gregorian one.
    QCOMPARE(Kalendo::yearsSpanned(Julian, first, last).first, 1899);
    QCOMPARE(Kalendo::yearsSpanned(Julian, first, last).last, 2100);
}

void TstDateFormatCalendars::digits()
{
    // Persian and Arabic-Indic digits are different characters, so each locale needs its own
    // check. Slashes, colons and blanks pass through unchanged.
    QCOMPARE(withLocaleDigits(QStringLiteral("1405/1/1 14:05"), QLocale(QStringLiteral("fa_IR"))),
             QStringLiteral("۱۴۰۵/۱/۱ ۱۴:۰۵"));
    QCOMPARE(withLocaleDigits(QStringLiteral("07/01/1448"), QLocale(QStringLiteral("ar_SA"))),
             QStringLiteral("٠٧/٠١/١٤٤٨"));
    QCOMPARE(withLocaleDigits(QStringLiteral("07/01/1448"), QLocale(QStringLiteral("en_US"))),
             QStringLiteral("07/01/1448"));
    // No locale is given here: both digit sets are turned to ASCII within one text, while letters
    // and ASCII digits stay as they are.
    QCOMPARE(withAsciiDigits(QStringLiteral("۱۴۰۵/۱/۱ and ٠٧/٠١ and 12")), QStringLiteral("1405/1/1 and 07/01 and 12"));
}

// The guiless main starts no GUI application, so widgets can't be used in these tests.
QTEST_GUILESS_MAIN(TstDateFormatCalendars)
#include "tst_dateformat_calendars.moc"
