// Reading a date from arbitrary text must fail cleanly (error 13) or give a valid date.
#include "platform/DateFormat.h"
#include "platform/PlatformError.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_GB")),
                                      QLocale(QStringLiteral("de_DE"))};
    if (size == 0)
        return 0;
    // Set on every run, so no input inherits the locale of the one before; a byte of 4 picks index
    // 1, en_GB.
    QLocale::setDefault(locales[data[0] % 3]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const auto parsed = Kalendo::DateFormat::tryParse(text);
    // No date at all is an accepted answer; only a date that is invalid aborts.
    if (parsed && !parsed->isValid())
        std::abort();
    try {
        // The parsed value is dropped; only the way parse fails counts.
        Kalendo::DateFormat::parse(text);
    } catch (const Kalendo::PlatformError &e) {
        if (e.number() != Kalendo::ErrorNumber::TypeMismatch)
            std::abort();
    }
    return 0;
}
