// What people type into a date box, read in their locale: a table of texts and the dates they name,
// on a fixed day (Wednesday, 16 December 2026) with the box showing March 2026.
#include "platform/DateReader.h"

#include <QtTest>

using namespace Kalendo;

namespace {
const QDate Today(2026, 12, 16);
const QDate Shown(2026, 3, 10);
} // namespace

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
};

void TstDateReader::reads_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // null: no date

    const QDate none;
    // Numbers in the locale's order, with any of the usual separators.
    QTest::newRow("en_US m/d/y") << "en_US" << "12/31/2026" << QDate(2026, 12, 31);
    QTest::newRow("en_US m-d-yy") << "en_US" << "12-31-26" << QDate(2026, 12, 31);
    QTest::newRow("en_US blanks") << "en_US" << "12 31 2026" << QDate(2026, 12, 31);
    QTest::newRow("en_GB d/m/y") << "en_GB" << "31/12/2026" << QDate(2026, 12, 31);
    QTest::newRow("de d.m.yy") << "de_DE" << "31.12.26" << QDate(2026, 12, 31);
    QTest::newRow("de blanks") << "de_DE" << "31 12 2026" << QDate(2026, 12, 31);
    QTest::newRow("fr d/m/y") << "fr_FR" << "31/12/2026" << QDate(2026, 12, 31);
    QTest::newRow("es d-m-y") << "es_ES" << "31-12-2026" << QDate(2026, 12, 31);
    QTest::newRow("ja y/m/d") << "ja_JP" << "2026/12/31" << QDate(2026, 12, 31);
    QTest::newRow("ISO in en_US") << "en_US" << "2026-12-31" << QDate(2026, 12, 31);
    QTest::newRow("ISO in de") << "de_DE" << "2026-02-03" << QDate(2026, 2, 3);
    // Two-digit years: 80 years back, 20 ahead.
    QTest::newRow("yy 46 is 2046") << "de_DE" << "1.1.46" << QDate(2046, 1, 1);
    QTest::newRow("yy 47 is 1947") << "de_DE" << "1.1.47" << QDate(1947, 1, 1);
    // Month names of the locale and of English, any case.
    QTest::newRow("en 31 dec 2026") << "en_US" << "31 dec 2026" << QDate(2026, 12, 31);
    QTest::newRow("en Dec 31") << "en_US" << "Dec 31" << QDate(2026, 12, 31);
    QTest::newRow("en December 31, 2026") << "en_US" << "December 31, 2026" << QDate(2026, 12, 31);
    QTest::newRow("de 31. Dezember 2026") << "de_DE" << "31. Dezember 2026" << QDate(2026, 12, 31);
    QTest::newRow("de MÄRZ") << "de_DE" << "3 MÄRZ 2026" << QDate(2026, 3, 3);
    QTest::newRow("de English name") << "de_DE" << "31 dec 2026" << QDate(2026, 12, 31);
    QTest::newRow("fr 31 décembre") << "fr_FR" << "31 décembre 2026" << QDate(2026, 12, 31);
    QTest::newRow("fr abbreviated") << "fr_FR" << "3 févr. 2026" << QDate(2026, 2, 3);
    QTest::newRow("es de") << "es_ES" << "31 de diciembre de 2026" << QDate(2026, 12, 31);
    // A lone day, a day and a month.
    QTest::newRow("lone day") << "en_US" << "15" << QDate(2026, 3, 15);
    QTest::newRow("lone day 31 in March") << "en_US" << "31" << QDate(2026, 3, 31);
    QTest::newRow("de 15.3") << "de_DE" << "15.3" << QDate(2026, 3, 15);
    QTest::newRow("en 3/15") << "en_US" << "3/15" << QDate(2026, 3, 15);
    // Words.
    QTest::newRow("today") << "en_US" << "today" << Today;
    QTest::newRow("Tomorrow") << "en_US" << "Tomorrow" << Today.addDays(1);
    QTest::newRow("yesterday") << "de_DE" << "yesterday" << Today.addDays(-1);
    QTest::newRow("+3") << "en_US" << "+3" << Today.addDays(3);
    QTest::newRow("-2") << "en_US" << "-2" << Today.addDays(-2);
    QTest::newRow("+2w") << "en_US" << "+2w" << Today.addDays(14);
    QTest::newRow("+1m") << "en_US" << "+1m" << QDate(2027, 1, 16);
    QTest::newRow("+1y") << "en_US" << "+1y" << QDate(2027, 12, 16);
    QTest::newRow("friday") << "en_US" << "friday" << QDate(2026, 12, 18);
    QTest::newRow("wed is next week") << "en_US" << "Wed" << QDate(2026, 12, 23);
    QTest::newRow("C fri") << "C" << "fri" << QDate(2026, 12, 18);
    QTest::newRow("de Freitag") << "de_DE" << "Freitag" << QDate(2026, 12, 18);
    QTest::newRow("weekday beside a date") << "en_US" << "Friday, December 18, 2026" << QDate(2026, 12, 18);
    // No date.
    QTest::newRow("empty") << "en_US" << "" << none;
    QTest::newRow("word") << "en_US" << "soon" << none;
    QTest::newRow("31 February") << "en_US" << "2/31/2026" << none;
    QTest::newRow("month 13") << "de_DE" << "1.13.2026" << none;
    QTest::newRow("four numbers") << "en_US" << "1/2/3/4" << none;
    QTest::newRow("long number") << "en_US" << "123456" << none;
    QTest::newRow("lone day 32") << "en_US" << "32" << none;
    QTest::newRow("two months") << "en_US" << "dec jan 2026" << none;
    QTest::newRow("unit") << "en_US" << "+3x" << none;
    QTest::newRow("too long") << "en_US" << QString(300, QLatin1Char('1')) << none;
}

void TstDateReader::reads()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    DateFormat::TypedContext context{QLocale(locale), Today, Shown, {}};
    const std::optional<QDate> read = DateFormat::readTyped(text, context);
    QCOMPARE(read.value_or(QDate()), expected);
}

void TstDateReader::ownStyleComesFirst()
{
    // A style that writes month first reads "05.12.2026" as May 12 even in German.
    DateFormat::TypedContext context{QLocale(QStringLiteral("de_DE")), Today, {}, [](const QString &t) {
                                         return t == QLatin1String("05.12.2026") ? std::optional(QDate(2026, 5, 12))
                                                                                 : std::nullopt;
                                     }};
    QCOMPARE(DateFormat::readTyped(QStringLiteral("05.12.2026"), context), std::optional(QDate(2026, 5, 12)));
    QCOMPARE(DateFormat::readTyped(QStringLiteral("06.12.2026"), context), std::optional(QDate(2026, 12, 6)));
}

void TstDateReader::unpinnedClockGivesToday()
{
    // No "today" given: the clock's, looked up as the reader needs it.
    const DateFormat::TypedContext context{QLocale(QStringLiteral("en_US")), QDate(), QDate(), {}};
    const QDate today = QDate::currentDate();
    QCOMPARE(DateFormat::readTyped(QStringLiteral("today"), context), std::optional(today));
    QCOMPARE(DateFormat::readTyped(QStringLiteral("+1"), context), std::optional(today.addDays(1)));
}

void TstDateReader::localeShortAndLongForms_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *l : {"en_US", "de_DE", "fr_FR", "es_ES", "en_GB", "ja_JP"})
        QTest::newRow(l) << QString::fromLatin1(l);
}

void TstDateReader::localeShortAndLongForms()
{
    // Whatever the locale writes, short or long, reads back (the short form's year in its window).
    QFETCH(QString, locale);
    const QLocale l(locale);
    DateFormat::TypedContext context{l, Today, {}, {}};
    for (QDate d(1950, 1, 1); d < QDate(2045, 1, 1); d = d.addDays(97)) {
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QString text = l.toString(d, type);
            QCOMPARE(DateFormat::readTyped(text, context).value_or(QDate()), d);
        }
    }
}

QTEST_MAIN(TstDateReader)
#include "tst_datereader.moc"
