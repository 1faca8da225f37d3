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
    return now().date();
}

void pin(const QDateTime &moment)
{
    pinned() = moment;
}

void unpin()
{
    pinned() = QDateTime();
}

} // namespace Kalendo::Clock
