#pragma once

#include <QDateTime>

namespace Kalendo {

// Qt 6.4 hands a QDate to script as UTC midnight, the day before west of UTC. The module's dates reach
// QML as the start of their local day, and any moment from QML is read as the local day it falls on.
inline QDateTime toQmlDate(QDate date)
{
    return date.isValid() ? date.startOfDay() : QDateTime();
}

inline QDate fromQmlDate(const QDateTime &moment)
{
    return moment.isValid() ? moment.toLocalTime().date() : QDate();
}

} // namespace Kalendo
