// What people type in other calendars: numbers in the locale's order and digits, the calendar's month names
// in the locale and in English, and the reasons for texts that name no day of it; on Wednesday, 16 December
// 2026 (25 Azar 1405, 6 Rajab 1448).
#include "platform/CalendarSystem.h"
#include "platform/DateReader.h"

#include <QtTest>

using namespace Kalendo;

namespace {
const QDate Today(2026, 12, 16);
const QCalendar Jalali(QCalendar::System::Jalali);
const QCalendar Islamic(QCalendar::System::IslamicCivil);
const QCalendar Julian(QCalendar::System::Julian);
const QString YearMessage = QStringLiteral("Invalid year!  Year must be between %1 and %2.");
} // namespace

Q_DECLARE_METATYPE(DateFormat::NumericOrder)

class TstDateReaderCalendars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void gregorianContextReadsAsBefore_data();
    void gregorianContextReadsAsBefore();
};

void TstDateReaderCalendars::reads_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // null: no date
    QTest::addColumn<QString>("reason"); // with no date: the reason given
    QTest::addColumn<QDate>("minimum");  // null: 1900
    QTest::addColumn<QDate>("maximum");  // null: 2100
    QTest::addColumn<DateFormat::NumericOrder>("ownOrder");

    const QDate none;
    const QDate nowruz(2026, 3, 21);
    const QDate rajab(2026, 12, 11);
    auto row = [](const char *name, const char *locale, int system, const QString &text, QDate expected,
                  const QString &reason = QString(), QDate minimum = QDate(), QDate maximum = QDate(),
                  DateFormat::NumericOrder order = DateFormat::NumericOrder::None) {
        QTest::newRow(name) << QString::fromLatin1(locale) << system << text << expected << reason << minimum
                            << maximum << order;
    };
    // Jalali: numbers in the locale's order, in ASCII and in Persian digits.
    row("fa_IR y/m/d", "fa_IR", 1, "1405/1/1", nowruz);
    row("fa_IR Persian digits", "fa_IR", 1, QStringLiteral("۱۴۰۵/۱/۱"), nowruz);
    row("fa_IR y-m-d is no ISO date", "fa_IR", 1, "1405-01-01", nowruz);
    row("fa_IR Persian month name", "fa_IR", 1, QStringLiteral("۱ فروردین ۱۴۰۵"), nowruz);
    row("fa_IR English month name", "fa_IR", 1, "1 Farvardin 1405", nowruz);
    row("en_US m/d/y", "en_US", 1, "1/1/1405", nowruz);
    row("en_US month name", "en_US", 1, "Farvardin 1, 1405", nowruz);
    row("en_US month name any case", "en_US", 1, "farvardin 1 1405", nowruz);
    row("en_US abbreviation", "en_US", 1, "Far 1 1405", nowruz);
    row("en_US two-digit year", "en_US", 1, "1/1/05", nowruz);
    row("Esfand 30 in leap 1403", "en_US", 1, "Esfand 30, 1403", QDate(2025, 3, 20));
    row("Esfand 30 in common 1404", "en_US", 1, "Esfand 30, 1404", none, "Esfand 1404 has 29 days");
    row("Mehr 31", "en_US", 1, "7/31/1405", none, "Mehr 1405 has 30 days");
    row("month 13", "en_US", 1, "13/1/1405", none, "There is no month 13; a year has 12");
    row("year before the range's", "en_US", 1, "1/1/1277", none, YearMessage.arg(1278).arg(1479));
    row("year after a narrowed range's", "en_US", 1, "1/1/1406", none, YearMessage.arg(1404).arg(1405),
        QDate(2025, 6, 1), QDate(2026, 6, 1));
    row("Gregorian name is no Jalali month", "en_US", 1, "March 1, 1405", none);
    // Without a year: the next such day, counted in the calendar.
    row("day and month ahead", "en_US", 1, "Farvardin 1", QDate(1406, 1, 1, Jalali));
    row("day and month this year", "en_US", 1, "Dey 10", QDate(1405, 10, 10, Jalali));
    row("lone day", "en_US", 1, "27", QDate(1405, 9, 27, Jalali));
    row("lone day of next month", "en_US", 1, "3", QDate(1405, 10, 3, Jalali));
    // Months and years counted in the calendar, days and weekdays as ever.
    row("+1m", "en_US", 1, "+1m", QDate(1405, 10, 25, Jalali));
    row("in 2 years", "en_US", 1, "in 2 years", QDate(1407, 9, 25, Jalali));
    row("tomorrow", "en_US", 1, "tomorrow", Today.addDays(1));
    row("weekday agrees", "en_US", 1, "Saturday 1 Farvardin 1405", nowruz);
    row("weekday disagrees", "en_US", 1, "Sunday 1 Farvardin 1405", none, "Farvardin 1, 1405 is a Saturday");
    // Islamic civil: English names with and without their marks, the locale's names and Arabic-Indic digits.
    row("en_US Rajab", "en_US", 2, "Rajab 1, 1448", rajab);
    row("en_US Raj.", "en_US", 2, "Raj. 1, 1448", rajab);
    row("en_US m/d/y", "en_US", 2, "7/1/1448", rajab);
    row("Rabi I without its mark", "en_US", 2, "Rabi I 1, 1448", QDate(1448, 3, 1, Islamic));
    row("Rabiʻ II", "en_US", 2, QStringLiteral("Rabiʻ II 1, 1448"), QDate(1448, 4, 1, Islamic));
    row("Rab. II", "en_US", 2, "Rab. II 1 1448", QDate(1448, 4, 1, Islamic));
    row("Dhul-Hijjah", "en_US", 2, "Dhul-Hijjah 10, 1447", QDate(1447, 12, 10, Islamic));
    row("ar_SA d/m/y", "ar_SA", 2, "1/7/1448", rajab);
    row("ar_SA Arabic-Indic digits", "ar_SA", 2, QStringLiteral("١/٧/١٤٤٨"), rajab);
    row("ar_SA month name", "ar_SA", 2, QStringLiteral("١ رجب ١٤٤٨"), rajab);
    row("ar_SA name of two words", "ar_SA", 2, QStringLiteral("1 ربيع الأول 1448"), QDate(1448, 3, 1, Islamic));
    row("fa_IR name joined by ZWNJ", "fa_IR", 2, QStringLiteral("1448/ربیع‌الاول/1"), QDate(1448, 3, 1, Islamic));
    row("30 Dhu'l-Hijjah in leap 1445", "en_US", 2, "12/30/1445", QDate(1445, 12, 30, Islamic));
    row("30 Dhu'l-Hijjah in common 1446", "en_US", 2, "12/30/1446", none,
        QStringLiteral("Dhuʻl-Hijjah 1446 has 29 days"));
    row("islamic year message", "en_US", 2, "1/1/1600", none, YearMessage.arg(1317).arg(1524));
    // A month-first style under a day-first locale: numbers that fit both ways are refused, naming both in the
    // calendar and a form that cannot be mistaken, which reads back.
    row("ambiguous", "en_GB", 2, "1/7/1448", none,
        QStringLiteral("1 Rajab or 7 Muharram? Write the month's name, or 1448-07-01"), {}, {},
        DateFormat::NumericOrder::MonthFirst);
    row("the unambiguous form", "en_GB", 2, "1448-07-01", rajab, {}, {}, {}, DateFormat::NumericOrder::MonthFirst);
    row("fits one way only", "en_GB", 2, "13/7/1448", QDate(1448, 7, 13, Islamic), {}, {}, {},
        DateFormat::NumericOrder::MonthFirst);
    // Julian: Gregorian names, its own leap days; ISO 8601 stays ISO.
    row("julian m/d/y", "en_US", 3, "1/1/2026", QDate(2026, 1, 14));
    row("julian 29 February 1900", "en_US", 3, "February 29, 1900", QDate(1900, 3, 13));
    row("julian ISO is Gregorian", "en_US", 3, "2026-01-01", QDate(2026, 1, 1));
}

void TstDateReaderCalendars::reads()
{
    QFETCH(QString, locale);
    QFETCH(int, system);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(QString, reason);
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);
    QFETCH(DateFormat::NumericOrder, ownOrder);
    DateFormat::TypedContext context{QLocale(locale), Today, minimum, maximum, {}, ownOrder, calendarFor(system)};
    const DateFormat::TypedReading read = DateFormat::readTypedText(text, context);
    QCOMPARE(read.date.value_or(QDate()), expected);
    if (!expected.isValid())
        QCOMPARE(read.reason, reason);
}

void TstDateReaderCalendars::gregorianContextReadsAsBefore_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    for (const char *text : {"12/31/2026", "31.12.26", "2/30/2026", "13/1/2026", "March 1", "+1m", "1/1/1600",
                             "2026-12-31", "next friday", "in 3 weeks", "27"}) {
        for (const char *locale : {"en_US", "de_DE", "fa_IR", "ar_SA"})
            QTest::addRow("%s %s", locale, text) << QString::fromLatin1(locale) << QString::fromLatin1(text);
    }
}

void TstDateReaderCalendars::gregorianContextReadsAsBefore()
{
    // Refusals keep their (absent) reasons: an impossible Gregorian day says what it always said.
    QFETCH(QString, locale);
    QFETCH(QString, text);
    DateFormat::TypedContext plain{QLocale(locale), Today, {}, {}};
    DateFormat::TypedContext gregorian = plain;
    gregorian.calendar = calendarFor(0);
    const DateFormat::TypedReading a = DateFormat::readTypedText(text, plain);
    const DateFormat::TypedReading b = DateFormat::readTypedText(text, gregorian);
    QCOMPARE(b.date, a.date);
    QCOMPARE(b.reason, a.reason);
}

QTEST_GUILESS_MAIN(TstDateReaderCalendars)
#include "tst_datereader_calendars.moc"
