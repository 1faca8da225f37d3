#pragma once

#include <kalendo_export.h>

#include <QString>

namespace Kalendo::Text {

//! Removes leading and trailing blanks (spaces only, as the platform's trimming does).
KALENDO_EXPORT QString trim(const QString &s);
KALENDO_EXPORT QString upper(const QString &s);
/*!
 * True when \a s reads as a number: optional blanks, sign, digits with the
 * locale's decimal point, an exponent, or "&h"/"&o" prefixed integers.
 * The empty text is not a number.
 */
KALENDO_EXPORT bool isNumeric(const QString &s);
//! The number \a s reads as; PlatformError 13 when it is not one.
KALENDO_EXPORT double toNumber(const QString &s);

} // namespace Kalendo::Text
