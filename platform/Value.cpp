/*
 * Builds, classifies, converts and compares typed values held in a QVariant. kindOf() sorts a
 * value by its stored meta type, and the conversions branch on that kind. numberOf() is the shared
 * numeric reading: toNumberOrFail() adds Empty and text to it, toIntegral() adds rounding and a
 * range check, and equals() uses it to compare across numeric types. Conversions without an answer
 * throw through fail(), while equals() returns false.
 */
#include "platform/Value.h"

#include "platform/DateFormat.h"
#include "platform/PlatformError.h"
#include "platform/TextServices.h"

#include <QLocale>
#include <QObject>

#include <cmath>
#include <limits>
#include <optional>

namespace Kalendo::Value {

namespace {

// Being noreturn lets functions that return a value end in this call, as toText() does.
[[noreturn]] void fail(int number)
{
    throw PlatformError(number);
}

// Other integral and floating types Qt code hands over (a JSON integer arrives as qlonglong)
// count as numbers in conversions and comparisons.
std::optional<double> otherNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return v.toDouble();
    default:
        return std::nullopt;
    }
}

// The value as a number when it is one (Booleans count as 0 and -1).
std::optional<double> numberOf(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Integer:
        return double(v.value<qint16>());
    case Kind::Long:
        return double(v.value<qint32>());
    case Kind::Single:
        return double(v.value<float>());
    case Kind::Double:
        return v.value<double>();
    case Kind::Boolean:
        return v.value<bool>() ? -1.0 : 0.0;
    case Kind::Other:
        return otherNumber(v);
    default:
        // Text gives no number here; toNumberOrFail() and toBoolean() read it themselves. That
        // keeps equals() from treating the text "5" as the number 5.
        return std::nullopt;
    }
}

// Empty is settled first as 0, then numbers, then text. Dates, objects and non-numeric Other
// values are left over and fail as a type mismatch.
double toNumberOrFail(const QVariant &v)
{
    if (isEmpty(v))
        return 0.0;
    if (const auto n = numberOf(v))
        return *n;
    if (kindOf(v) == Kind::String)
        return Text::toNumber(v.value<QString>());
    fail(ErrorNumber::TypeMismatch);
}

template<typename T>
T toIntegral(const QVariant &v)
{
    // Rounds half to even, as the platform does (2.5 gives 2, 3.5 gives 4).
    const double r = std::nearbyint(toNumberOrFail(v));
    // The range is tested after rounding: for qint16, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and overflows. NaN needs its own test because both comparisons are
    // false for it. The cast below relies on this check, since converting an out-of-range double
    // is undefined.
    if (std::isnan(r) || r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        fail(ErrorNumber::Overflow);
    return T(r);
}

QString numberText(double v, int precision)
{
    // The 'g' format drops trailing zeros and turns to an exponent for large or tiny values, so
    // 1e20 at 15 digits gives "1E+20" once upper-cased.
    QString s = QString::number(v, 'g', precision).toUpper();
    const QString point = QLocale().decimalPoint();
    // QString::number() writes '.' in any locale. Swapping in the locale's point gives "1,5" under
    // a German locale, which Text::toNumber() can read back there.
    if (point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

} // namespace

Kind kindOf(const QVariant &v)
{
    if (!v.isValid())
        return Kind::Empty;
    const QMetaType type = v.metaType();
    switch (type.id()) {
    case QMetaType::Short:
        return Kind::Integer;
    case QMetaType::Int:
        return Kind::Long;
    case QMetaType::Float:
        return Kind::Single;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::QString:
        return Kind::String;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::QObjectStar:
        return Kind::Object;
    default:
        break;
    }
    // A pointer to a QObject subclass has a meta type id of its own, so the switch misses it and
    // the flag identifies it.
    if (type.flags() & QMetaType::PointerToQObject)
        return Kind::Object;
    return Kind::Other;
}

bool isEmpty(const QVariant &v)
{
    return kindOf(v) == Kind::Empty;
}

bool isNumber(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Integer:
    case Kind::Long:
    case Kind::Single:
    case Kind::Double:
    case Kind::Boolean:
        return true;
    default:
        return false;
    }
}

// The parameter type fixes the stored meta type, here Short, which kindOf() reports as Integer.
// The factories below depend on their parameter types in the same way.
QVariant integer(qint16 v)
{
    return QVariant::fromValue(v);
}

QVariant longValue(qint32 v)
{
    return QVariant::fromValue(v);
}

QVariant single(float v)
{
    return QVariant::fromValue(v);
}

QVariant doubleValue(double v)
{
    return QVariant::fromValue(v);
}

QVariant text(const QString &v)
{
    return QVariant::fromValue(v);
}

QVariant boolean(bool v)
{
    return QVariant::fromValue(v);
}

QVariant date(const QDateTime &v)
{
    return QVariant::fromValue(v);
}

QVariant object(QObject *v)
{
    return QVariant::fromValue(v);
}

QString toText(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
        return QString();
    case Kind::Integer:
        return QString::number(v.value<qint16>());
    case Kind::Long:
        return QString::number(v.value<qint32>());
    case Kind::Single:
        // Seven digits hide the noise of widening a float: 0.1f shows as 0.1, where 15 digits
        // would give 0.100000001490116.
        return numberText(double(v.value<float>()), 7);
    case Kind::Double:
        return numberText(v.value<double>(), 15);
    case Kind::String:
        return v.value<QString>();
    case Kind::Boolean:
        return v.value<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date:
        return DateFormat::generalDate(v.value<QDateTime>());
    case Kind::Object:
        break;
    case Kind::Other:
        if (const auto n = otherNumber(v))
            return numberText(*n, 15);
        break;
    }
    fail(ErrorNumber::TypeMismatch);
}

qint16 toInteger(const QVariant &v)
{
    return toIntegral<qint16>(v);
}

qint32 toLong(const QVariant &v)
{
    return toIntegral<qint32>(v);
}

double toDouble(const QVariant &v)
{
    return toNumberOrFail(v);
}

bool toBoolean(const QVariant &v)
{
    if (isEmpty(v))
        return false;
    if (const auto n = numberOf(v))
        return *n != 0.0;
    if (kindOf(v) == Kind::String) {
        // Trimming lets " true " match the words below. Other text must read as a number, so "0"
        // is False, "-1" is True and "yes" throws.
        const QString s = Text::trim(v.value<QString>());
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return Text::toNumber(s) != 0.0;
    }
    fail(ErrorNumber::TypeMismatch);
}

QDateTime toDate(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Date:
        return v.value<QDateTime>();
    case Kind::String:
        return DateFormat::parse(v.value<QString>());
    default:
        fail(ErrorNumber::TypeMismatch);
    }
}

QObject *toObject(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Empty:
        return nullptr;
    case Kind::Object:
        // A stored null pointer is still Kind::Object, so nullptr can come from here as well as
        // from Empty.
        return v.value<QObject *>();
    default:
        fail(ErrorNumber::TypeMismatch);
    }
}

bool equals(const QVariant &a, const QVariant &b)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Empty || kb == Kind::Empty)
        return ka == kb;
    const auto na = numberOf(a);
    const auto nb = numberOf(b);
    // Both sides compare as doubles: True equals -1 but not 1, and a Single 0.1 differs from a
    // Double 0.1 because widening keeps the float's rounding.
    if (na && nb)
        return *na == *nb;
    if (na || nb)
        return false;
    if (ka != kb)
        return false;
    switch (ka) {
    case Kind::String:
        return a.value<QString>() == b.value<QString>();
    case Kind::Date:
        return a.value<QDateTime>() == b.value<QDateTime>();
    case Kind::Object:
        // Objects are equal by identity: both values must hold the same pointer.
        return a.value<QObject *>() == b.value<QObject *>();
    // Non-numeric Other values end here, so two of them are unequal even with the same content.
    default:
        return false;
    }
}

} // namespace Kalendo::Value
