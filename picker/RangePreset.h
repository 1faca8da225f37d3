#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <utility>

namespace Kalendo {

/*!
 * A preset of a range pick: a label ("Next 7 days") and the function that
 * gives its first and last day for the day it is called with (today, from
 * the library's clock). A pair whose dates are invalid, reversed, or break
 * the picker's range rules shows its button disabled, with the reason as
 * its tooltip.
 */
struct RangePreset {
    QString label;
    std::function<std::pair<QDate, QDate>(QDate today)> range;
};

} // namespace Kalendo
