#pragma once

#include <kalendo_export.h>

#include <QDateTime>
#include <QVariant>

class QObject;

/*!
 * The platform's typed value is a QVariant holding one of these types:
 *
 * | Kind    | QVariant holds           |
 * |---------|--------------------------|
 * | Empty   | nothing (invalid)        |
 * | Integer | qint16 (QMetaType::Short)|
 * | Long    | qint32                   |
 * | Single  | float                    |
 * | Double  | double                   |
 * | String  | QString                  |
 * | Boolean | bool (True counts as -1) |
 * | Date    | QDateTime                |
 * | Object  | QObject *                |
 *
 * The functions here convert with the platform's rules, not Qt's lax ones,
 * and fail with PlatformError 13 (type mismatch) or 6 (overflow).
 */
namespace Kalendo::Value {

enum class Kind { Empty, Integer, Long, Single, Double, String, Boolean, Date, Object, Other };

KALENDO_EXPORT Kind kindOf(const QVariant &v);
KALENDO_EXPORT bool isEmpty(const QVariant &v);
KALENDO_EXPORT bool isNumber(const QVariant &v); //!< Integer, Long, Single, Double or Boolean

KALENDO_EXPORT QVariant integer(qint16 v);
KALENDO_EXPORT QVariant longValue(qint32 v);
KALENDO_EXPORT QVariant single(float v);
KALENDO_EXPORT QVariant doubleValue(double v);
KALENDO_EXPORT QVariant text(const QString &v);
KALENDO_EXPORT QVariant boolean(bool v);
KALENDO_EXPORT QVariant date(const QDateTime &v);
KALENDO_EXPORT QVariant object(QObject *v);

//! Empty gives "", Boolean "True"/"False", numbers their plain decimal text, Date the general date text.
KALENDO_EXPORT QString toText(const QVariant &v);
//! Numbers, Booleans (True = -1), numeric texts; rounds half to even. 6 when out of range, 13 otherwise.
KALENDO_EXPORT qint16 toInteger(const QVariant &v);
KALENDO_EXPORT qint32 toLong(const QVariant &v);
KALENDO_EXPORT double toDouble(const QVariant &v);
//! Zero is False, any other number True; "True"/"False" in any case and numeric texts; Empty is False.
KALENDO_EXPORT bool toBoolean(const QVariant &v);
//! Dates as they are; texts read by DateFormat::parse; 13 for anything else.
KALENDO_EXPORT QDateTime toDate(const QVariant &v);
//! Object or 13 (Empty gives nullptr).
KALENDO_EXPORT QObject *toObject(const QVariant &v);

/*!
 * Equality by value, as the property bag compares a value with its default:
 * numbers and Booleans compare as numbers (a 32-bit 0 equals a 16-bit 0 and False),
 * texts as texts, Empty equals Empty. Values of kinds that cannot be compared are unequal;
 * this never fails.
 */
KALENDO_EXPORT bool equals(const QVariant &a, const QVariant &b);

} // namespace Kalendo::Value
