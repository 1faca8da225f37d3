/*
 * Checks how text is read as a number, trimmed and upper-cased under a chosen locale. The number
 * and trim cases are tables: a _data slot fills the rows, and Qt Test runs the slot of the same
 * name once for each row. The locale is shared state, so it is set to en_US before the first test
 * and again after each one.
 */
#include "common/TestSupport.h"
#include "platform/PlatformError.h"
#include "platform/TextServices.h"

#include <QTest>

using namespace Kalendo;

class TstTextServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    void cleanup() { KalendoTest::useLocale("en_US"); }

    void numbers_data();
    void numbers();
    void decimalPointFollowsLocale();
    void trim_data();
    void trim();
    void upper();
};

void TstTextServices::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    // The value counts only when numeric is true; in the rejected rows its 0.0 is a filler that is
    // not compared.
    QTest::addColumn<double>("value");

    QTest::newRow("0") << "0" << true << 0.0;
    QTest::newRow("leading blank") << " 0" << true << 0.0;
    QTest::newRow("blanks and tab around") << "\t 7 " << true << 7.0;
    QTest::newRow("0.0") << "0.0" << true << 0.0;
    QTest::newRow("2") << "2" << true << 2.0;
    QTest::newRow("negative fraction") << "-1.5" << true << -1.5;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("negative exponent") << "25E-2" << true << 0.25;
    QTest::newRow("hex") << "&HFF" << true << 255.0;
    // Four hex digits are read as a signed 16-bit number: 65535 - 65536 = -1.
    QTest::newRow("hex 16-bit wraps") << "&hFFFF" << true << -1.0;
    QTest::newRow("octal") << "&o17" << true << 15.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "  " << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("hex without digits") << "&H" << false << 0.0;
    QTest::newRow("bad hex digit") << "&HG" << false << 0.0;
    QTest::newRow("bad octal digit") << "&O8" << false << 0.0;
    QTest::newRow("C hex") << "0x10" << false << 0.0;
    // The syntax is valid, but the value exceeds the largest double, so it must be refused and not
    // become infinity.
    QTest::newRow("beyond double") << "1e999" << false << 0.0;
    QTest::newRow("comma in en_US") << "0,5" << false << 0.0;
    QTest::newRow("partial year from a mask") << "203_" << false << 0.0;
}

void TstTextServices::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    // Both functions are held to the same row, so the check and the conversion cannot drift apart.
    QCOMPARE(Text::isNumeric(text), numeric);
    if (numeric) {
        QCOMPARE(Text::toNumber(text), value);
        return;
    }
    try {
        Text::toNumber(text);
        QFAIL("toNumber() did not fail");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), ErrorNumber::TypeMismatch);
    }
}

void TstTextServices::decimalPointFollowsLocale()
{
    // Not set back here: cleanup() does it, even when a failed check leaves the slot early.
    KalendoTest::useLocale("de_DE");
    QVERIFY(Text::isNumeric(QStringLiteral("0,5")));
    QCOMPARE(Text::toNumber(QStringLiteral("0,5")), 0.5);
    // The point groups thousands in German, so this must be read neither as 0.5 nor as 5.
    QVERIFY(!Text::isNumeric(QStringLiteral("0.5")));
}

void TstTextServices::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("both ends") << "  a b  " << "a b";
    QTest::newRow("three spaces") << "   " << "";
    // Unlike number parsing, which accepts "\t 7 " as 7, trimming removes spaces only.
    QTest::newRow("tabs are not blanks") << "\ta\t" << "\ta\t";
    QTest::newRow("nothing to do") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void TstTextServices::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Text::trim(text), expected);
}

void TstTextServices::upper()
{
    QCOMPARE(Text::upper(QStringLiteral("txtDate")), QStringLiteral("TXTDATE"));
    // The umlaut shows that letters beyond ASCII are mapped too.
    QCOMPARE(Text::upper(QStringLiteral("m\u00e4rz")), QStringLiteral("M\u00c4RZ"));
}

QTEST_MAIN(TstTextServices)
#include "tst_textservices.moc"
