// hvDatePicker's calendar members: the calendar and the digits of what it writes and reads.

#include "picker/hvDatePicker_p.h"
#include "platform/CalendarSystem.h"
#include "platform/PlatformError.h"

namespace Kalendo {

hvDatePicker::CalendarSystem hvDatePicker::calendarSystem() const
{
    return CalendarSystem(d->calendarSystem);
}

void hvDatePicker::setCalendarSystem(int system)
{
    // The parameter is a plain int, so a number outside the enum can arrive; it is refused before
    // anything is stored or emitted.
    if (!isCalendarSystem(system)) {
        qWarning("hvDatePicker::setCalendarSystem: %ls: %d is no calendar (0 Gregorian .. 3 Julian)",
                 qUtf16Printable(PlatformError(ErrorNumber::InvalidPropertyValue).description()), system);
        return;
    }
    if (system == d->calendarSystem)
        return;
    d->calendarSystem = system;
    // A handler of either signal may delete the picker, so self is tested before this object is
    // used again.
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("calendarSystem"));
    if (self)
        emit calendarSystemChanged(CalendarSystem(system));
    // Its texts read differently now: the box's date is read again.
    if (self && d->followed) {
        PickerAccess::watchBound(*this);
        if (self)
            PickerAccess::refreshDate(*this);
    }
}

bool hvDatePicker::localeDigits() const
{
    return d->localeDigits;
}

void hvDatePicker::setLocaleDigits(bool on)
{
    if (on == d->localeDigits)
        return;
    // Stored before the signals, so a handler already reads the new value. Unlike a calendar
    // change, this does not read the box again: digits alter how a date is written, not which date
    // it is.
    d->localeDigits = on;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("localeDigits"));
    if (self)
        emit localeDigitsChanged(on);
}

QCalendar PickerAccess::calendar(const hvDatePicker &picker)
{
    return calendarFor(picker.d->calendarSystem);
}

} // namespace Kalendo
