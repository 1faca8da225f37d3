// What people type, any bytes in any locale the suite knows, with any range and own style order: a date or
// nothing (a reason only with nothing), never a crash; a date that the locale's own long form gives back; a
// time split off the end that leaves a text before it.
#include "platform/DateReader.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("es_ES")), QLocale(QStringLiteral("ja_JP")),
        QLocale(QStringLiteral("ar_EG")), QLocale(QStringLiteral("en_CA")), QLocale(QStringLiteral("sv_SE")),
        QLocale::c()};
    constexpr size_t localeCount = sizeof(locales) / sizeof(locales[0]);
    if (size < 3)
        return 0;
    using Kalendo::DateFormat::NumericOrder;
    const QLocale &locale = locales[data[0] % localeCount];
    // The second byte picks today; the third the own style's order and a range around today (or none).
    const QDate today = QDate(1990, 1, 1).addDays(data[1] * 97);
    const NumericOrder order = NumericOrder(data[2] % 3);
    const bool ranged = data[2] & 0x10;
    const QDate minimum = ranged ? today.addDays(-(data[2] >> 5) * 40) : QDate();
    const QDate maximum = ranged ? today.addDays((data[2] & 0x0c) * 30 - 20) : QDate();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const Kalendo::DateFormat::TypedContext context{locale, today, minimum, maximum, {}, order};
    const Kalendo::DateFormat::TypedReading reading = Kalendo::DateFormat::readTypedText(text, context);
    if (reading.date && (!reading.date->isValid() || !reading.reason.isEmpty()))
        std::abort();
    if (reading.date && reading.date->year() >= 1000 && reading.date->year() <= 9999) {
        const Kalendo::DateFormat::TypedContext plain{locale, today, {}, {}, {}};
        const std::optional<QDate> again =
            Kalendo::DateFormat::readTyped(locale.toString(*reading.date, QLocale::LongFormat), plain);
        if (again != reading.date)
            std::abort();
    }
    const Kalendo::DateFormat::TypedTime time = Kalendo::DateFormat::splitTypedTime(text);
    if (time.kind == Kalendo::DateFormat::TypedTime::Time && (time.rest.isEmpty() || !time.time.isValid()))
        std::abort();
    return 0;
}
