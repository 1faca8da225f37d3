// What people type into a date box, read in their locale: a table of texts and the dates they name (or
// why they name none), on a fixed day (Wednesday, 16 December 2026).
#include "platform/DateReader.h"
#include "platform/Translations.h"

#include <QtTest>

using namespace Kalendo;

namespace {
// Passed to the reader in place of the clock, so the rows hold on any day. In mid-December a later
// day stays in 2026, while an earlier one rolls over into 2027.
const QDate Today(2026, 12, 16);
} // namespace

// Lets the enumeration be a column type for addColumn() and QFETCH. The macro belongs at global
// scope, ahead of its first use.
Q_DECLARE_METATYPE(DateFormat::NumericOrder)

class TstDateReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void ownStyleComesFirst();
    void unpinnedClockGivesToday();
    void localeShortAndLongForms_data();
    void localeShortAndLongForms();
    void typedTimes_data();
    void typedTimes();
};

void TstDateReader::reads_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // null: no date
    QTest::addColumn<QString>("reason"); // with no date: the reason given, in the locale's language
    // The order in which the caller's own style writes numbers. It matters where it differs from
    // the locale's order.
    QTest::addColumn<DateFormat::NumericOrder>("ownOrder");
    QTest::addColumn<QDate>("minimum"); // null: 1900
    QTest::addColumn<QDate>("maximum"); // null: 2100

    const QDate none;
    const QString noReason;
    const auto any = DateFormat::NumericOrder::None;
    const auto monthFirst = DateFormat::NumericOrder::MonthFirst;
    const auto dayFirst = DateFormat::NumericOrder::DayFirst;
    // Rows that leave out the reason and expect no date thereby demand an empty reason: such texts
    // are refused without an explanation.
    auto row = [&](const char *name, const char *locale, const QString &text, QDate expected,
                   const QString &reason = QString(), DateFormat::NumericOrder order = DateFormat::NumericOrder::None,
                   QDate minimum = QDate(), QDate maximum = QDate()) {
        QTest::newRow(name) << QString::fromLatin1(locale) << text << expected << reason << order << minimum << maximum;
    };
    // Numbers in the locale's order, with any of the usual separators.
    row("en_US m/d/y", "en_US", "12/31/2026", {2026, 12, 31});
    row("en_US m-d-yy", "en_US", "12-31-26", {2026, 12, 31});
    row("en_US blanks", "en_US", "12 31 2026", {2026, 12, 31});
    row("en_GB d/m/y", "en_GB", "31/12/2026", {2026, 12, 31});
    row("de d.m.yy", "de_DE", "31.12.26", {2026, 12, 31});
    row("de blanks", "de_DE", "31 12 2026", {2026, 12, 31});
    row("fr d/m/y", "fr_FR", "31/12/2026", {2026, 12, 31});
    row("es d-m-y", "es_ES", "31-12-2026", {2026, 12, 31});
    row("ja y/m/d", "ja_JP", "2026/12/31", {2026, 12, 31});
    row("ISO in en_US", "en_US", "2026-12-31", {2026, 12, 31});
    row("ISO in de", "de_DE", "2026-02-03", {2026, 2, 3});
    // The text is made by QLocale, so the row reads exactly what Qt writes there, invisible marks
    // included. Day 5 and month 12 could be swapped, so the order is tested as well.
    row("ar_EG short form, direction marks", "ar_EG", QLocale(QStringLiteral("ar_EG")).toString(QDate(2026, 12, 5), QLocale::ShortFormat), {2026, 12, 5});
    // Two-digit years: 80 years back, 20 ahead; one digit is a slip.
    row("yy 46 is 2046", "de_DE", "1.1.46", {2046, 1, 1});
    // Seen from 2026, 46 is 20 years ahead and still allowed. 47 would be 21 ahead, so it falls
    // back to 1947. The window moves with today's date, whereas the tryParse() rows test a change
    // of century between 29 and 30.
    row("yy 47 is 1947", "de_DE", "1.1.47", {1947, 1, 1});
    row("one-digit year", "en_US", "1/2/3", none, "Write the year with four digits");
    row("de one-digit year", "de_DE", "1.2.3", none, "Das Jahr vierstellig schreiben");
    // A month-first style in a day-first locale: numbers that fit both ways are refused, naming both.
    row("en_GB both ways", "en_GB", "05/01/2027", none, "5 January or 1 May? Write the month's name, or 2027-01-05", monthFirst);
    // The suggested date is written with the full year even when the text had two digits.
    row("en_GB both ways, yy", "en_GB", "05/01/27", none, "5 January or 1 May? Write the month's name, or 2027-01-05", monthFirst);
    // With no year typed, the suggestion takes the year the locale's reading would get: the next 5
    // January is in 2027.
    row("en_GB day and month both ways", "en_GB", "5/1", none, "5 January or 1 May? Write the month's name, or 2027-01-05", monthFirst);
    // 31 can't be a month, so one reading is left and no question is asked, though the two orders
    // differ.
    row("en_GB one way, day first", "en_GB", "31/12/2026", {2026, 12, 31}, noReason, monthFirst);
    row("en_GB one way, month first", "en_GB", "12/31/2026", {2026, 12, 31}, noReason, monthFirst);
    // Both orders give 5 May, so there is nothing to ask.
    row("en_GB same both ways", "en_GB", "05/05/2027", {2027, 5, 5}, noReason, monthFirst);
    row("en_GB ISO is no question", "en_GB", "2027-01-05", {2027, 1, 5}, noReason, monthFirst);
    // The reading in the locale's order is named first, and the ISO date offered at the end is
    // that same reading: 5 December, 2026-12-05.
    row("de both ways, yy", "de_DE", "05.12.26", none, "5. Dezember oder 12. Mai? Den Monatsnamen schreiben oder 2026-12-05", monthFirst);
    row("de both ways, yyyy", "de_DE", "05.12.2026", none, "5. Dezember oder 12. Mai? Den Monatsnamen schreiben oder 2026-12-05", monthFirst);
    row("fr both ways", "fr_FR", "05/01/2027", none, "5 janvier ou 1 mai ? Écrivez le nom du mois, ou 2027-01-05", monthFirst);
    // Locale and own style agree on month first, so numbers that would fit both ways are simply
    // read that way.
    row("en_US agrees with month first", "en_US", "05/01/2027", {2027, 5, 1}, noReason, monthFirst);
    // The mirror case: the locale's May 1 comes first and the suggestion is 2027-05-01, not the
    // own style's January 5.
    row("en_US day-first style", "en_US", "05/01/2027", none, "May 1 or January 5? Write the month's name, or 2027-05-01", dayFirst);
    row("en_GB agrees with day first", "en_GB", "05/01/2027", {2027, 1, 5}, noReason, dayFirst);
    // Month names of the locale and of English, any case, accents or none.
    row("en 31 dec 2026", "en_US", "31 dec 2026", {2026, 12, 31});
    row("en Dec 31", "en_US", "Dec 31", {2026, 12, 31});
    row("en December 31, 2026", "en_US", "December 31, 2026", {2026, 12, 31});
    row("en Sept", "en_GB", "5 Sept 2027", {2027, 9, 5});
    row("en 31st", "en_US", "31st", {2026, 12, 31});
    row("en December 31st", "en_US", "December 31st", {2026, 12, 31});
    row("en 2nd of March", "en_GB", "2nd March 2027", {2027, 3, 2});
    row("de 31. Dezember 2026", "de_DE", "31. Dezember 2026", {2026, 12, 31});
    row("de MÄRZ", "de_DE", "3 MÄRZ 2026", {2026, 3, 3});
    // Neither the accent nor the capital is needed: "marz" must find the same month as "MÄRZ" in
    // the row above.
    row("de Marz", "de_DE", "3 marz 2026", {2026, 3, 3});
    row("de English name", "de_DE", "31 dec 2026", {2026, 12, 31});
    row("fr 31 décembre", "fr_FR", "31 décembre 2026", {2026, 12, 31});
    row("fr decembre", "fr_FR", "31 decembre 2026", {2026, 12, 31});
    row("fr abbreviated", "fr_FR", "3 févr. 2026", {2026, 2, 3});
    // The ordinal ending is skipped, and since 1 January 2026 has passed, the year becomes 2027.
    row("fr 1er janvier", "fr_FR", "1er janvier", {2027, 1, 1});
    // The small words between the parts carry no meaning and must not count as unknown names.
    row("es de", "es_ES", "31 de diciembre de 2026", {2026, 12, 31});
    // A month's name with two numbers: day and year in the long form's order.
    row("en_CA Dec 5 26", "en_CA", "Dec 5 26", {2026, 12, 5});
    // 5 and 26 could each be the day, giving 5 December 2026 or 26 December 2005. The order of the
    // locale's long form decides.
    row("sv_SE Dec 5 26", "sv_SE", "Dec 5 26", {2026, 12, 5});
    // 2026 can't be a day, so here the number itself shows which one is the year.
    row("en_US 2026 Dec 5", "en_US", "2026 Dec 5", {2026, 12, 5});
    // A weekday beside a date must agree with it; the locale's own weekday wins over an English month.
    row("weekday agrees", "en_US", "Friday, December 18, 2026", {2026, 12, 18});
    row("Thu, Dec 31, 2026", "en_US", "Thu, Dec 31, 2026", {2026, 12, 31});
    // 31 December 2026 is a Thursday. The contradiction is not settled in favour of the date; the
    // reason tells the user the true weekday.
    row("Fri, Dec 31, 2026", "en_US", "Fri, Dec 31, 2026", none, "December 31, 2026 is a Thursday");
    row("de weekday disagrees", "de_DE", "Mo., 31.12.2026", none, "31. Dezember 2026 ist ein Donnerstag");
    // "mar." could be short for Tuesday or for March. In French the weekday wins, giving the first
    // Tuesday after Wednesday the 16th; in English, two rows down, it can be nothing but the
    // month.
    row("fr mar. is Tuesday", "fr_FR", "mar.", {2026, 12, 22});
    row("fr mar. beside a date", "fr_FR", "mar. 22 décembre 2026", {2026, 12, 22});
    row("en mar is March", "en_US", "mar 3 2027", {2027, 3, 3});
    // Without a year: the first such day from today inside the range, else the last before it.
    row("lone day ahead", "en_US", "20", {2026, 12, 20});
    // A lone day number may mean today. A weekday name may not, as the "Wed" row shows.
    row("lone day today", "en_US", "16", {2026, 12, 16});
    // 5 December is past, so the search goes on to January and into the next year.
    row("lone day next month", "en_US", "5", {2027, 1, 5});
    row("lone day 31 skips short months", "en_US", "31", {2026, 12, 31});
    row("en 1/1", "en_US", "1/1", {2027, 1, 1});
    row("en 3/15", "en_US", "3/15", {2027, 3, 15});
    row("de 5.1.", "de_DE", "5.1.", {2027, 1, 5});
    row("de 15.3", "de_DE", "15.3", {2027, 3, 15});
    row("fr 5 janv", "fr_FR", "5 janv", {2027, 1, 5});
    row("es 5 de enero", "es_ES", "5 de enero", {2027, 1, 5});
    row("ja 1月5日", "ja_JP", QStringLiteral("1月5日"), {2027, 1, 5});
    // 1 January 2027 lies beyond the maximum, so the search turns back to the last such day before
    // today that is in the range.
    row("range ends this year: last before", "en_US", "1/1", {2026, 1, 1}, noReason, any, {2026, 1, 1}, {2026, 12, 31});
    row("range ends this year: lone day", "en_US", "5", {2026, 12, 5}, noReason, any, {2026, 1, 1}, {2026, 12, 31});
    row("range starts later", "en_US", "3/1", {2027, 3, 1}, noReason, any, {2027, 2, 1}, {2027, 12, 31});
    // Neither 1 January 2026 nor 2027 is in the range, so the next one is given all the same. A
    // returned date may therefore lie outside minimum and maximum, and a caller can't take the
    // range as checked.
    row("none in the range: the next one", "en_US", "1/1", {2027, 1, 1}, noReason, any, {2027, 2, 1}, {2027, 12, 31});
    // 29 February doesn't exist in 2027, so the search has to pass over years until 2028.
    row("29 February", "en_US", "2/29", {2028, 2, 29});
    // The search starts at the minimum when that is later than today: the first 5th from 1 March
    // 2030.
    row("range years ahead: lone day", "en_US", "5", {2030, 3, 5}, noReason, any, {2030, 3, 1}, {2030, 12, 31});
    // No year has this day, so the search must end without a result and not run on.
    row("30 February is none", "en_US", "2/30", none);
    // Words.
    row("today", "en_US", "today", Today);
    row("Tomorrow", "en_US", "Tomorrow", Today.addDays(1));
    row("yesterday", "de_DE", "yesterday", Today.addDays(-1));
    // Contains "tomorrow", so the whole phrase has to be recognised rather than the word inside
    // it. The same goes for "pasado mañana" below.
    row("day after tomorrow", "en_US", "day after tomorrow", Today.addDays(2));
    row("fr après-demain", "fr_FR", "après-demain", Today.addDays(2));
    row("de übermorgen", "de_DE", "übermorgen", Today.addDays(2));
    row("es pasado mañana", "es_ES", "pasado mañana", Today.addDays(2));
    row("es pasado manana", "es_ES", "pasado manana", Today.addDays(2));
    row("es manana", "es_ES", "manana", Today.addDays(1));
    row("es sabado", "es_ES", "sabado", {2026, 12, 19});
    row("fr aujourd'hui", "fr_FR", "aujourd'hui", Today);
    // The typographic apostrophe has to match the plain one of the row above.
    row("fr aujourd’hui", "fr_FR", QStringLiteral("aujourd\u2019hui"), Today);
    // A signed number without a unit counts days.
    row("+3", "en_US", "+3", Today.addDays(3));
    row("-2", "en_US", "-2", Today.addDays(-2));
    row("+2d", "en_US", "+2d", Today.addDays(2));
    row("+2w", "en_US", "+2w", Today.addDays(14));
    // A calendar month, not 30 days, which would give 15 January.
    row("+1m", "en_US", "+1m", {2027, 1, 16});
    row("+1y", "en_US", "+1y", {2027, 12, 16});
    row("fr +2j", "fr_FR", "+2j", Today.addDays(2));
    row("fr +3 jours", "fr_FR", "+3 jours", Today.addDays(3));
    row("de +2 Tage", "de_DE", "+2 Tage", Today.addDays(2));
    row("es +2 días", "es_ES", "+2 días", Today.addDays(2));
    row("in 2 weeks", "en_US", "in 2 weeks", Today.addDays(14));
    row("de in 3 Tagen", "de_DE", "in 3 Tagen", Today.addDays(3));
    row("fr dans 2 semaines", "fr_FR", "dans 2 semaines", Today.addDays(14));
    row("es en 2 semanas", "es_ES", "en 2 semanas", Today.addDays(14));
    row("friday", "en_US", "friday", {2026, 12, 18});
    // "next" adds nothing: both forms give the coming Friday, the 18th, and not the one a week
    // later.
    row("next friday", "en_US", "next friday", {2026, 12, 18});
    row("de nächsten Freitag", "de_DE", "nächsten Freitag", {2026, 12, 18});
    row("fr vendredi prochain", "fr_FR", "vendredi prochain", {2026, 12, 18});
    row("es el próximo viernes", "es_ES", "próximo viernes", {2026, 12, 18});
    // Today is a Wednesday, and its name means the one in seven days, the 23rd.
    row("wed is next week", "en_US", "Wed", {2026, 12, 23});
    row("C fri", "C", "fri", {2026, 12, 18});
    row("de Freitag", "de_DE", "Freitag", {2026, 12, 18});
    // No date.
    row("empty", "en_US", "", none);
    row("word", "en_US", "soon", none);
    row("next alone", "en_US", "next", none);
    row("31 February", "en_US", "2/31/2026", none);
    row("month 13", "de_DE", "1.13.2026", none);
    row("four numbers", "en_US", "1/2/3/4", none);
    // Six digits in a row are not split into day, month and year.
    row("long number", "en_US", "123456", none);
    row("lone day 32", "en_US", "32", none);
    row("two months", "en_US", "dec jan 2026", none);
    row("unit", "en_US", "+3x", none);
    row("too long", "en_US", QString(300, QLatin1Char('1')), none);
}

void TstDateReader::reads()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(QString, reason);
    QFETCH(DateFormat::NumericOrder, ownOrder);
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);
    // Needed before reading, because the reasons are compared in the language of the row's locale.
    loadTranslations(QLocale(locale));
    // The empty braces stand for the own-style reader, a callback that is not used here;
    // ownStyleComesFirst() tests it.
    DateFormat::TypedContext context{QLocale(locale), Today, minimum, maximum, {}, ownOrder};
    const DateFormat::TypedReading read = DateFormat::readTypedText(text, context);
    // An absent date becomes a null QDate, so one comparison serves both for rows with a date and
    // for rows without.
    QCOMPARE(read.date.value_or(QDate()), expected);
    // The reason is checked for refused texts alone; what it holds beside a date is left open.
    if (!expected.isValid())
        QCOMPARE(read.reason, reason);
}

void TstDateReader::ownStyleComesFirst()
{
    // A style that writes month first reads "05.12.2026" as May 12 even in German.
    DateFormat::TypedContext context{QLocale(QStringLiteral("de_DE")), Today, {}, {}, [](const QString &t) {
                                         // The callback knows one text and returns nothing for
                                         // others, which hands them on to the locale's reading.
                                         return t == QLatin1String("05.12.2026") ? std::optional(QDate(2026, 5, 12))
                                                                                 : std::nullopt;
                                     }};
    QCOMPARE(DateFormat::readTyped(QStringLiteral("05.12.2026"), context), std::optional(QDate(2026, 5, 12)));
    // Not known to the callback, so the German order applies: 6 December, not June 12.
    QCOMPARE(DateFormat::readTyped(QStringLiteral("06.12.2026"), context), std::optional(QDate(2026, 12, 6)));
}

void TstDateReader::unpinnedClockGivesToday()
{
    // No "today" given: the clock's, looked up as the reader needs it.
    const DateFormat::TypedContext context{QLocale(QStringLiteral("en_US")), QDate(), QDate(), QDate(), {}};
    const QDate today = QDate::currentDate();
    QCOMPARE(DateFormat::readTyped(QStringLiteral("today"), context), std::optional(today));
    QCOMPARE(DateFormat::readTyped(QStringLiteral("+1"), context), std::optional(today.addDays(1)));
}

void TstDateReader::localeShortAndLongForms_data()
{
    QTest::addColumn<QString>("locale");
    // The list mixes month-first, day-first and year-first locales with other scripts, since each
    // short form has its own order and separators.
    for (const char *l : {"en_US", "de_DE", "fr_FR", "es_ES", "en_GB", "ja_JP", "ar_EG", "en_CA", "sv_SE", "C"})
        QTest::newRow(l) << QString::fromLatin1(l);
}

void TstDateReader::localeShortAndLongForms()
{
    // Whatever the locale writes, short or long, reads back (the short form's year in its window).
    QFETCH(QString, locale);
    const QLocale l(locale);
    DateFormat::TypedContext context{l, Today, {}, {}, {}};
    // The dates stay within 1947 to 2046, the window for two-digit years on this day, so a short
    // form with two digits returns to the same century. Steps of 97 days vary day, month and
    // weekday.
    for (QDate d(1950, 1, 1); d < QDate(2045, 1, 1); d = d.addDays(97)) {
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QString text = l.toString(d, type);
            // Where a long form includes the weekday, this also checks that a correct one is
            // accepted beside its date.
            QCOMPARE(DateFormat::readTyped(text, context).value_or(QDate()), d);
        }
    }
}

void TstDateReader::typedTimes_data()
{
    QTest::addColumn<QString>("text");
    // The kind is stored as int, so the enumeration needs no metatype; typedTimes() converts the
    // result in the same way.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QTime>("time");
    const int time = DateFormat::TypedTime::Time;
    const int notATime = DateFormat::TypedTime::NotATime;
    const int none = DateFormat::TypedTime::None;
    QTest::newRow("tomorrow 3pm") << "tomorrow 3pm" << time << "tomorrow" << QTime(15, 0);
    QTest::newRow("3 p.m.") << "12/31/2026 3 p.m." << time << "12/31/2026" << QTime(15, 0);
    // 12 am is hour 0, not 12.
    QTest::newRow("12am") << "friday 12am" << time << "friday" << QTime(0, 0);
    QTest::newRow("2:05 pm") << "2026-12-31 2:05 pm" << time << "2026-12-31" << QTime(14, 5);
    QTest::newRow("15h") << "demain 15h" << time << "demain" << QTime(15, 0);
    QTest::newRow("15h30") << "31/12/2026 15h30" << time << "31/12/2026" << QTime(15, 30);
    QTest::newRow("14:05") << "heute 14:05" << time << "heute" << QTime(14, 5);
    // This looks like a time but can't be one, which is reported apart from having no time at all.
    // Rest and time are then empty.
    QTest::newRow("25:00") << "tomorrow 25:00" << notATime << "" << QTime();
    QTest::newRow("13pm") << "tomorrow 13pm" << notATime << "" << QTime();
    QTest::newRow("14:5x") << "tomorrow 14:5x" << notATime << "" << QTime();
    // Bare numbers at the end belong to the date: 26 must not be taken for an hour.
    QTest::newRow("a date only") << "Dec 5 26" << none << "" << QTime();
    // A time needs date text before it. Alone it gives None, so no empty rest goes on as a date.
    QTest::newRow("a time only") << "3pm" << none << "" << QTime();
}

void TstDateReader::typedTimes()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, rest);
    QFETCH(QTime, time);
    // The split takes no locale, so "15h" and "3pm" are recognised beside words of different
    // languages.
    const DateFormat::TypedTime split = DateFormat::splitTypedTime(text);
    QCOMPARE(int(split.kind), kind);
    // The rest is compared exactly: the time and the blank before it must be gone, so that what is
    // left can be read as a date.
    QCOMPARE(split.rest, rest);
    QCOMPARE(split.time, time);
}

QTEST_MAIN(TstDateReader)
#include "tst_datereader.moc"
