#pragma once

#include <kalendo_export.h>

#include <QCalendar>
#include <QDate>
#include <QString>

// What typing help says when it refuses a text, for both front ends: one catalog context, one wording.
namespace Kalendo::TypingReasons {

//! \a source translated in the typing help's context (Kalendo::TypingHelp).
KALENDO_EXPORT QString typingText(const char *source);
//! A window's end as a reason names it: the locale's long date without its weekday, in \a calendar.
KALENDO_EXPORT QString dayText(QDate date, const QCalendar &calendar = QCalendar());

} // namespace Kalendo::TypingReasons
