#pragma once

#include <Kalendo/kalendo_export.h>

#include <QLocale>
#include <QString>

namespace Kalendo {

/*!
 * A pattern for the picker's \c sCustom (style \c Custom) that writes a date
 * as \a locale's own short or long date format does (QLocale::dateFormat()),
 * with the year always in four digits: "dd.mm.yyyy" for German short dates,
 * where the locale writes "dd.MM.yy". The picker's fixed styles write the
 * month first in every locale; this gives a host the locale's own order.
 *
 * Month and day names come from the default locale (QLocale()) when the
 * picker writes, as for every pattern: the text matches \a locale's when it
 * is the default. Digits are ASCII. A pattern of day, month and four-digit
 * year with literals between them reads back when the picker opens.
 */
KALENDO_EXPORT QString localeDatePattern(const QLocale &locale, QLocale::FormatType format = QLocale::ShortFormat);

} // namespace Kalendo
