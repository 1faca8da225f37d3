#pragma once

// The bound boxes' texts: how a picker reads what a box holds (its own style, typed forms, a time after
// the date) and writes a result into it. The members are PickerAccess's (readText, readBox, textTime,
// resultText, FormatResult, watchBound, ...); this header has what the picker's own file shares with them.
// Not installed.

#include <QDate>

namespace Kalendo::BoundText {

//! The earliest date a pick can offer.
QDate lowestDate();
//! The latest date a pick can offer.
QDate highestDate();

} // namespace Kalendo::BoundText
