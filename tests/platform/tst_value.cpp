/*
 * Checks how QVariant values are classified, converted and compared, and which number and text
 * belong to each error. Most tests are tables whose rows give an input, the expected result and
 * the expected error number, with 0 for success. The test slot runs the conversion inside errorOf,
 * compares the error number first and looks at the result only if no error was expected. Texts of
 * numbers and dates depend on the locale, which is shared state and is put back to en_US after
 * each test.
 */
#include "common/TestSupport.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace Kalendo;

// Lets the enum be a column type for addColumn and QFETCH. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(Kalendo::Value::Kind)

namespace {
// One sample for all date rows. The afternoon hour tells a 12-hour clock from a 24-hour one, and
// the single-digit month, day and minute show where zeros are padded. There are no milliseconds,
// so a text that stops at seconds can be read back to the same value.
const QDateTime august3(QDate(2000, 8, 3), QTime(14, 7, 9));
}

using KalendoTest::errorOf;

class TstValue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    void cleanup() { KalendoTest::useLocale("en_US"); }

    void kindOf_data();
    void kindOf();
    void toInteger_data();
    void toInteger();
    void toLong_data();
    void toLong();
    void toBoolean_data();
    void toBoolean();
    void toText_data();
    void toText();
    void toTextUsesLocaleDecimalPoint();
    void toDate_data();
    void toDate();
    void toObject();
    void equals_data();
    void equals();
    void standardErrors_data();
    void standardErrors();
};

void TstValue::kindOf_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Value::Kind>("kind");

    QTest::newRow("empty") << QVariant() << Value::Kind::Empty;
    QTest::newRow("integer") << Value::integer(1) << Value::Kind::Integer;
    QTest::newRow("long") << Value::longValue(1) << Value::Kind::Long;
    // A bare int in a QVariant counts as Long, so a 16-bit value has to be made with
    // Value::integer().
    QTest::newRow("plain int is long") << QVariant(1) << Value::Kind::Long;
    QTest::newRow("single") << Value::single(1.5f) << Value::Kind::Single;
    QTest::newRow("double") << Value::doubleValue(1.5) << Value::Kind::Double;
    QTest::newRow("text") << Value::text(QStringLiteral("x")) << Value::Kind::String;
    QTest::newRow("boolean") << Value::boolean(true) << Value::Kind::Boolean;
    QTest::newRow("date") << Value::date(august3) << Value::Kind::Date;
    QTest::newRow("object") << Value::object(this) << Value::Kind::Object;
    // The variant here holds a TstValue pointer, a different metatype from a QObject pointer, so
    // comparing the type with QObject* alone would miss it.
    QTest::newRow("derived object pointer") << QVariant::fromValue(static_cast<TstValue *>(this)) << Value::Kind::Object;
    QTest::newRow("byte array") << QVariant(QByteArray("x")) << Value::Kind::Other;
}

void TstValue::kindOf()
{
    QFETCH(QVariant, value);
    QFETCH(Value::Kind, kind);
    QCOMPARE(Value::kindOf(value), kind);
    // Ties isEmpty() to the kind on every row: it must be true for Empty and false for all others,
    // including text and objects.
    QCOMPARE(Value::isEmpty(value), kind == Value::Kind::Empty);
}

void TstValue::toInteger_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    // 0 stands for success. In rows with an error the expected value is a filler.
    QTest::addColumn<int>("error");

    QTest::newRow("long") << Value::longValue(5) << 5 << 0;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Rounding halves
    // away from zero would pass the second row but fail the other two.
    QTest::newRow("half to even, down") << Value::doubleValue(2.5) << 2 << 0;
    QTest::newRow("half to even, up") << Value::doubleValue(3.5) << 4 << 0;
    QTest::newRow("negative half") << Value::doubleValue(-2.5) << -2 << 0;
    QTest::newRow("largest") << Value::doubleValue(32767.4) << 32767 << 0;
    QTest::newRow("smallest") << Value::longValue(-32768) << -32768 << 0;
    // The range applies to the rounded number: 32767.4 becomes 32767 and fits, while 32767.5
    // becomes 32768 and does not.
    QTest::newRow("rounds past the top") << Value::doubleValue(32767.5) << 0 << ErrorNumber::Overflow;
    QTest::newRow("too large") << Value::longValue(70000) << 0 << ErrorNumber::Overflow;
    QTest::newRow("too small") << Value::longValue(-32769) << 0 << ErrorNumber::Overflow;
    // Every ordered comparison with NaN is false, so a test for "below the minimum or above the
    // maximum" would let it through. It has to end as Overflow all the same.
    QTest::newRow("not a number") << Value::doubleValue(std::nan("")) << 0 << ErrorNumber::Overflow;
    QTest::newRow("True") << Value::boolean(true) << -1 << 0;
    QTest::newRow("False") << Value::boolean(false) << 0 << 0;
    QTest::newRow("numeric text") << Value::text(QStringLiteral(" 12 ")) << 12 << 0;
    QTest::newRow("hex text") << Value::text(QStringLiteral("&HFFFF")) << -1 << 0;
    QTest::newRow("exponent text") << Value::text(QStringLiteral("1e3")) << 1000 << 0;
    // The text is a valid number that does not fit, so the error is Overflow; TypeMismatch is for
    // text that is no number.
    QTest::newRow("text too large") << Value::text(QStringLiteral("40000")) << 0 << ErrorNumber::Overflow;
    QTest::newRow("letters") << Value::text(QStringLiteral("abc")) << 0 << ErrorNumber::TypeMismatch;
    QTest::newRow("empty text") << Value::text(QString()) << 0 << ErrorNumber::TypeMismatch;
    // An empty variant converts to 0, whereas the empty text above is a TypeMismatch. The two must
    // not be merged.
    QTest::newRow("empty") << QVariant() << 0 << 0;
    QTest::newRow("date") << Value::date(august3) << 0 << ErrorNumber::TypeMismatch;
    QTest::newRow("object") << Value::object(this) << 0 << ErrorNumber::TypeMismatch;
    // This type is not made by any of the Value functions used in the other rows, yet it has to
    // convert like any other number.
    QTest::newRow("64-bit integer from JSON") << QVariant(qlonglong(7)) << 7 << 0;
}

void TstValue::toInteger()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QFETCH(int, error);
    qint16 result = 0;
    // The lambda writes to result by reference. If the conversion throws, result keeps its initial
    // 0, which says nothing, so it is compared only when no error is expected.
    QCOMPARE(errorOf([&] { result = Value::toInteger(value); }), error);
    if (!error)
        QCOMPARE(int(result), expected);
}

void TstValue::toLong_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint32>("expected");
    QTest::addColumn<int>("error");

    QTest::newRow("beyond 16 bits") << Value::longValue(70000) << 70000 << 0;
    // A double holds this limit exactly, so this row and the next test both sides of the boundary,
    // 2147483647 and 2147483648.
    QTest::newRow("largest") << Value::doubleValue(2147483647.0) << std::numeric_limits<qint32>::max() << 0;
    QTest::newRow("too large") << Value::doubleValue(2147483648.0) << 0 << ErrorNumber::Overflow;
    QTest::newRow("text too large") << Value::text(QStringLiteral("1e10")) << 0 << ErrorNumber::Overflow;
    QTest::newRow("hex 32-bit") << Value::text(QStringLiteral("&HFFFFFFFF")) << -1 << 0;
    // Four hex digits stay a signed 16-bit number even when the target is wider: 32768 - 65536 =
    // -32768. The eight digits in the row above fill 32 bits and give -1.
    QTest::newRow("hex 16-bit widened") << Value::text(QStringLiteral("&H8000")) << -32768 << 0;
    // 1.5 lies halfway between 1 and 2 and goes to the even one, 2.
    QTest::newRow("single") << Value::single(1.5f) << 2 << 0;
    QTest::newRow("True") << Value::boolean(true) << -1 << 0;
    QTest::newRow("letters") << Value::text(QStringLiteral("x1")) << 0 << ErrorNumber::TypeMismatch;
}

void TstValue::toLong()
{
    QFETCH(QVariant, value);
    QFETCH(qint32, expected);
    QFETCH(int, error);
    qint32 result = 0;
    QCOMPARE(errorOf([&] { result = Value::toLong(value); }), error);
    if (!error)
        QCOMPARE(result, expected);
}

void TstValue::toBoolean_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("error");

    QTest::newRow("zero") << Value::longValue(0) << false << 0;
    QTest::newRow("16-bit zero") << Value::integer(0) << false << 0;
    QTest::newRow("any other number") << Value::longValue(5) << true << 0;
    QTest::newRow("negative") << Value::integer(-1) << true << 0;
    // The value is tested for being non-zero without rounding; rounded first, 0.1 would become 0
    // and so False.
    QTest::newRow("fraction") << Value::doubleValue(0.1) << true << 0;
    QTest::newRow("Boolean") << Value::boolean(true) << true << 0;
    // Text may be one of the two words, in any case and with blanks around it, or a number that is
    // then tested against zero. Other text, such as "yes" or an empty one, is a TypeMismatch.
    QTest::newRow("\"True\"") << Value::text(QStringLiteral("True")) << true << 0;
    QTest::newRow("\"false\"") << Value::text(QStringLiteral("false")) << false << 0;
    QTest::newRow("\"TRUE\" with blanks") << Value::text(QStringLiteral(" TRUE ")) << true << 0;
    QTest::newRow("\"0\"") << Value::text(QStringLiteral("0")) << false << 0;
    QTest::newRow("\"2\"") << Value::text(QStringLiteral("2")) << true << 0;
    QTest::newRow("\"yes\"") << Value::text(QStringLiteral("yes")) << false << ErrorNumber::TypeMismatch;
    QTest::newRow("empty text") << Value::text(QString()) << false << ErrorNumber::TypeMismatch;
    QTest::newRow("empty") << QVariant() << false << 0;
    QTest::newRow("date") << Value::date(august3) << false << ErrorNumber::TypeMismatch;
}

void TstValue::toBoolean()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QFETCH(int, error);
    // Starts as the opposite of what is expected, so a conversion that returned without an error
    // but left result unset would fail the comparison.
    bool result = !expected;
    QCOMPARE(errorOf([&] { result = Value::toBoolean(value); }), error);
    if (!error)
        QCOMPARE(result, expected);
}

void TstValue::toText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("error");

    // Empty becomes an empty text without an error, while an object has no text form and fails.
    QTest::newRow("empty") << QVariant() << "" << 0;
    QTest::newRow("True") << Value::boolean(true) << "True" << 0;
    QTest::newRow("False") << Value::boolean(false) << "False" << 0;
    QTest::newRow("integer") << Value::integer(-5) << "-5" << 0;
    QTest::newRow("long") << Value::longValue(70000) << "70000" << 0;
    QTest::newRow("double") << Value::doubleValue(2.5) << "2.5" << 0;
    QTest::newRow("double tenth") << Value::doubleValue(0.1) << "0.1" << 0;
    // A float 0.1 widened to double is about 0.100000001, so a single has to be formatted with its
    // own, shorter precision to give "0.1".
    QTest::newRow("single tenth") << Value::single(0.1f) << "0.1" << 0;
    QTest::newRow("large double") << Value::doubleValue(1e20) << "1E+20" << 0;
    QTest::newRow("date") << Value::date(august3) << "8/3/2000 2:07:09 PM" << 0;
    // At midnight the time is left out, so the text alone does not tell a plain date from a date
    // with time 0:00.
    QTest::newRow("date at midnight") << Value::date(QDateTime(QDate(2000, 8, 3), QTime(0, 0))) << "8/3/2000" << 0;
    // Text passes through as it is, outer blanks included.
    QTest::newRow("text") << Value::text(QStringLiteral(" a ")) << " a " << 0;
    QTest::newRow("object") << Value::object(this) << "" << ErrorNumber::TypeMismatch;
}

void TstValue::toText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QFETCH(int, error);
    QString result;
    QCOMPARE(errorOf([&] { result = Value::toText(value); }), error);
    if (!error)
        QCOMPARE(result, expected);
}

void TstValue::toTextUsesLocaleDecimalPoint()
{
    KalendoTest::useLocale("de_DE");
    QCOMPARE(Value::toText(Value::doubleValue(2.5)), QStringLiteral("2,5"));
    // And it reads back.
    QCOMPARE(Value::toDouble(Value::text(Value::toText(Value::doubleValue(2.5)))), 2.5);
    // The same moment as in the en_US row, now with the day first, padded zeros and a 24-hour
    // clock.
    QCOMPARE(Value::toText(Value::date(august3)), QStringLiteral("03.08.2000 14:07:09"));
}

void TstValue::toDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<int>("error");

    QTest::newRow("date as it is") << Value::date(august3) << august3 << 0;
    // In en_US the month comes first, so this is August 3 and not March 8. Text without a time
    // gives midnight.
    QTest::newRow("text") << Value::text(QStringLiteral("08/03/2000")) << QDateTime(QDate(2000, 8, 3), QTime(0, 0)) << 0;
    // The reverse of the "date" row in toText_data(), so a date survives the way to text and back.
    QTest::newRow("general date text") << Value::text(QStringLiteral("8/3/2000 2:07:09 PM")) << august3 << 0;
    QTest::newRow("not a date") << Value::text(QStringLiteral("abc")) << QDateTime() << ErrorNumber::TypeMismatch;
    // Numbers are not taken as day counts. Empty is refused as well, although it converts to 0,
    // False or an empty text elsewhere.
    QTest::newRow("number") << Value::longValue(5) << QDateTime() << ErrorNumber::TypeMismatch;
    QTest::newRow("empty") << QVariant() << QDateTime() << ErrorNumber::TypeMismatch;
}

void TstValue::toDate()
{
    QFETCH(QVariant, value);
    QFETCH(QDateTime, expected);
    QFETCH(int, error);
    QDateTime result;
    QCOMPARE(errorOf([&] { result = Value::toDate(value); }), error);
    if (!error)
        QCOMPARE(result, expected);
}

void TstValue::toObject()
{
    QCOMPARE(Value::toObject(Value::object(this)), this);
    // The pointer was stored under its own class and must come back as the same object.
    QCOMPARE(Value::toObject(QVariant::fromValue(static_cast<TstValue *>(this))), this);
    QCOMPARE(Value::toObject(QVariant()), nullptr);
    // Only an empty variant gives a null pointer here; the number 0 is not accepted as "no
    // object".
    QCOMPARE(errorOf([] { Value::toObject(Value::longValue(0)); }), ErrorNumber::TypeMismatch);
}

void TstValue::equals_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("equal");

    // Numbers of different widths compare by value, and a Boolean takes part as a number, with
    // False as 0 and True as -1.
    QTest::newRow("32-bit 0 and 16-bit 0") << Value::longValue(0) << Value::integer(0) << true;
    QTest::newRow("16-bit 0 and False") << Value::integer(0) << Value::boolean(false) << true;
    QTest::newRow("32-bit 0 and False") << Value::longValue(0) << Value::boolean(false) << true;
    QTest::newRow("-1 and True") << Value::longValue(-1) << Value::boolean(true) << true;
    // Differs from toBoolean(), where any non-zero number is true: in a comparison True is -1, and
    // 1 is not -1.
    QTest::newRow("1 and True") << Value::integer(1) << Value::boolean(true) << false;
    QTest::newRow("double and long") << Value::doubleValue(3.0) << Value::longValue(3) << true;
    // 0.5 is exact in both float and double, so the row checks the mix of types and not a rounding
    // difference.
    QTest::newRow("single and double") << Value::single(0.5f) << Value::doubleValue(0.5) << true;
    QTest::newRow("64-bit and long") << QVariant(qlonglong(5)) << Value::longValue(5) << true;
    QTest::newRow("different numbers") << Value::longValue(1) << Value::longValue(2) << false;
    QTest::newRow("same text") << Value::text(QStringLiteral("abc")) << Value::text(QStringLiteral("abc")) << true;
    QTest::newRow("text differs in case") << Value::text(QStringLiteral("abc")) << Value::text(QStringLiteral("ABC")) << false;
    // Neither side is converted between number and text, although toText() would turn this 0 into
    // "0". The date row below follows the same rule.
    QTest::newRow("number and its text") << Value::longValue(0) << Value::text(QStringLiteral("0")) << false;
    QTest::newRow("empty and empty") << QVariant() << QVariant() << true;
    // Empty equals Empty, but not the 0 or the empty text that it converts to.
    QTest::newRow("empty and 0") << QVariant() << Value::longValue(0) << false;
    QTest::newRow("empty and empty text") << QVariant() << Value::text(QString()) << false;
    QTest::newRow("same date") << Value::date(august3) << Value::date(august3) << true;
    QTest::newRow("date and its text") << Value::date(august3) << Value::text(QStringLiteral("8/3/2000 2:07:09 PM")) << false;
    QTest::newRow("same object") << Value::object(this) << Value::object(this) << true;
    // Byte arrays are of kind Other, and even two with the same content do not count as equal.
    QTest::newRow("other kinds") << QVariant(QByteArray("a")) << QVariant(QByteArray("a")) << false;
}

void TstValue::equals()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, equal);
    QCOMPARE(Value::equals(a, b), equal);
    // Swapping the sides must not change the answer, so each mixed pair is listed in one order
    // only.
    QCOMPARE(Value::equals(b, a), equal);
}

// The one place the numbers and texts are written out: everything else names them.
void TstValue::standardErrors_data()
{
    // Holds the value of the named constant, while the next column holds the number as a literal.
    // Changing a constant by accident therefore makes its row fail.
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("InvalidProcedureCall") << ErrorNumber::InvalidProcedureCall << 5
                                          << "Invalid procedure call or argument";
    QTest::newRow("Overflow") << ErrorNumber::Overflow << 6 << "Overflow";
    QTest::newRow("SubscriptOutOfRange") << ErrorNumber::SubscriptOutOfRange << 9 << "Subscript out of range";
    QTest::newRow("TypeMismatch") << ErrorNumber::TypeMismatch << 13 << "Type mismatch";
    QTest::newRow("FileNotFound") << ErrorNumber::FileNotFound << 53 << "File not found";
    QTest::newRow("FileAccess") << ErrorNumber::FileAccess << 75 << "Path/File access error";
    QTest::newRow("ObjectNotSet") << ErrorNumber::ObjectNotSet << 91
                                  << "Object variable or With block variable not set";
    QTest::newRow("InvalidFileFormat") << ErrorNumber::InvalidFileFormat << 321 << "Invalid file format";
    QTest::newRow("ControlArrayElementMissing") << ErrorNumber::ControlArrayElementMissing << 340
                                                << "Control array element '%1' doesn't exist";
    // The row above keeps its %1 because the standard text is returned with the placeholder
    // unfilled; putting in an index is left to the caller.
    QTest::newRow("InvalidPropertyValue") << ErrorNumber::InvalidPropertyValue << 380 << "Invalid property value";
    QTest::newRow("InvalidArrayIndex") << ErrorNumber::InvalidArrayIndex << 381 << "Invalid property array index";
    QTest::newRow("ReadOnlyProperty") << ErrorNumber::ReadOnlyProperty << 383 << "Property is read-only";
    QTest::newRow("WriteOnlyProperty") << ErrorNumber::WriteOnlyProperty << 394 << "Property is write-only";
    QTest::newRow("MemberNotFound") << ErrorNumber::MemberNotFound << 438
                                    << "Object doesn't support this property or method";
    QTest::newRow("WrongArguments") << ErrorNumber::WrongArguments << 450
                                    << "Wrong number of arguments or invalid property assignment";
    // A number without a standard text gives an empty description and not a failure. The 7 in the
    // next row, which has no constant, behaves the same.
    QTest::newRow("ObjectErrorBase") << ErrorNumber::ObjectErrorBase << -2147221504 << "";
    QTest::newRow("a number without a name") << 7 << 7 << "";
}

void TstValue::standardErrors()
{
    QFETCH(int, name);
    QFETCH(int, number);
    QFETCH(QString, description);
    QCOMPARE(name, number);
    QCOMPARE(PlatformError::standardDescription(number), description);
    // Built from the number alone, the exception must take the standard text as its description.
    const PlatformError e(number);
    QCOMPARE(e.number(), number);
    QCOMPARE(e.description(), description);
}

// This defines main(), so the file is a test program of its own and cannot be linked with another
// that does the same. The .moc file is included because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstValue)
#include "tst_value.moc"
