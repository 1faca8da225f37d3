// What people type, any bytes in any locale the suite knows: a date or nothing, never a crash, and a
// date that the locale's own long form gives back.
#include "platform/DateReader.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("es_ES")), QLocale(QStringLiteral("ja_JP")),
        QLocale(QStringLiteral("ar_EG"))};
    constexpr size_t localeCount = sizeof(locales) / sizeof(locales[0]);
    if (size < 2)
        return 0;
    const QLocale &locale = locales[data[0] % localeCount];
    // The second byte picks today and the month shown, so relative forms and lone days vary too.
    const QDate today = QDate(1990, 1, 1).addDays(data[1] * 97);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const Kalendo::DateFormat::TypedContext context{locale, today, today.addMonths(-(data[1] % 5)), {}};
    const std::optional<QDate> date = Kalendo::DateFormat::readTyped(text, context);
    if (date && !date->isValid())
        std::abort();
    if (date && date->year() >= 1000 && date->year() <= 9999) {
        const std::optional<QDate> again = Kalendo::DateFormat::readTyped(locale.toString(*date, QLocale::LongFormat), context);
        if (again != date)
            std::abort();
    }
    return 0;
}
