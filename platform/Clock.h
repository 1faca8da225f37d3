#pragma once

#include <kalendo_export.h>

#include <QDateTime>

namespace Kalendo::Clock {

//! The current local date and time, or the pinned moment while one is pinned.
KALENDO_EXPORT QDateTime now();
//! The date part of now().
KALENDO_EXPORT QDate today();
//! Pins "now" to \a moment for this process; tests use it for a repeatable today.
KALENDO_EXPORT void pin(const QDateTime &moment);
//! Returns to the system clock.
KALENDO_EXPORT void unpin();
//! True while pin() holds the clock.
KALENDO_EXPORT bool isPinned();

} // namespace Kalendo::Clock
