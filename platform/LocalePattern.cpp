/*
 * Takes the locale's own Qt date format and has DateFormat translate it into a pattern.
 */
#include "platform/LocalePattern.h"

#include "platform/DateFormat.h"

namespace Kalendo {

QString localeDatePattern(const QLocale &locale, QLocale::FormatType format)
{
    return DateFormat::fromQtDateFormat(locale.dateFormat(format));
}

} // namespace Kalendo
