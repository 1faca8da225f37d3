#pragma once

class QObject;
class QQuickItem;

namespace Kalendo {

class DateInput;

/*!
 * One CalendarPopup a window, shared by the window's date fields (as Qt Quick
 * Controls share one attached ToolTip): a form of many fields pays for one
 * calendar, and it is made once the window has its first field, so a first
 * opening pays for showing it, as a popup declared in the form does. The field
 * that opens it last owns it: its grid asks that field's rules (the model's
 * rules are the field's DateInput), and its picks and cancels go there.
 */
namespace WindowCalendar {

//! Makes the calendar of \a field's window soon after the field is in one, unless the window has one.
void watch(DateInput *input, QQuickItem *field);
//! The calendar of \a field's window, made now if it has none yet; null while the field is in no window.
QObject *of(DateInput *input, QQuickItem *field);
//! \a input is going: the calendar it owns closes, with nothing written.
void release(DateInput *input);

} // namespace WindowCalendar
} // namespace Kalendo
