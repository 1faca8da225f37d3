// Formatting by an arbitrary pattern never crashes, whatever the date.
#include "platform/DateFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first eight bytes hold the day and the seconds; with exactly eight, the pattern is
    // empty.
    if (size < 8)
        return 0;
    quint32 day;
    quint32 secs;
    std::memcpy(&day, data, 4);
    std::memcpy(&secs, data + 4, 4);
    // The remainder is at most 73199, so dates run from 1900-01-01 to 2100-05-31.
    const QDate date = QDate(1900, 1, 1).addDays(day % (200 * 366));
    const QDateTime moment(date, QTime(0, 0).addSecs(int(secs % 86400)));
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    // Reuses two bytes of the day: 9 gives 1 + 2, Wednesday.
    const auto firstDay = Qt::DayOfWeek(1 + data[0] % 7);
    const auto firstWeek = Kalendo::DateFormat::FirstWeek(1 + data[1] % 3);
    (void)Kalendo::DateFormat::format(moment, pattern, firstDay, firstWeek);
    return 0;
}
