#include "platform/Clock.h"

#include <limits>

namespace Kalendo::Clock {

namespace {
QDateTime &pinned()
{
    static QDateTime moment;
    return moment;
}

// The C library checks the zone file on every conversion to local time (a
// system call each); pickers made together and a pick's several looks at the
// clock share the conversion of their second.
QDateTime localSecond()
{
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QDateTime local;
    const qint64 s = QDateTime::currentSecsSinceEpoch();
    if (s != second) {
        local = QDateTime::fromSecsSinceEpoch(s, Qt::LocalTime);
        second = s;
    }
    return local;
}
}

QDateTime now()
{
    // Whole seconds, like the platform's date values.
    if (pinned().isValid())
        return pinned();
    return localSecond();
}

QDate today()
{
    return pinned().isValid() ? pinned().date() : localSecond().date();
}

void pin(const QDateTime &moment)
{
    pinned() = moment;
}

void unpin()
{
    pinned() = QDateTime();
}

bool isPinned()
{
    return pinned().isValid();
}

} // namespace Kalendo::Clock
