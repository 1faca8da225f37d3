#pragma once

#include <QString>

namespace Kalendo {

/*!
 * What a host's day rule says of one day: whether a pick may confirm it,
 * whether it carries a mark, and the note that explains either (shown as the
 * day's tooltip, on the dialog's note line and to screen readers).
 * The default is an ordinary day.
 */
struct DayInfo
{
    bool selectable = true;
    bool marked = false;
    QString note;

    friend bool operator==(const DayInfo &, const DayInfo &) = default;
};

} // namespace Kalendo
