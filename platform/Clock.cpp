#include "platform/Clock.h"

namespace Kalendo::Clock {

namespace {
QDateTime &pinned()
{
    static QDateTime moment;
    return moment;
}
}

QDateTime now()
{
    // Whole seconds, like the platform's date values.
    if (pinned().isValid())
        return pinned();
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

QDate today()
{
    // One look-up of the local time, not the two that now() makes.
    return pinned().isValid() ? pinned().date() : QDate::currentDate();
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
