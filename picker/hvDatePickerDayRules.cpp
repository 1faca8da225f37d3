// hvDatePicker's day-rule members; the rules themselves are widgets-free and belong to the core.

#include "picker/DayRules.h"

#include "calendar/frmHVCalendar.h"
#include "picker/hvDatePicker_p.h"

namespace Kalendo {

namespace {
// The open dialog shows some picker's rules: it asks them again, cheaply when they are another's.
void redrawOpenDialog()
{
    if (frmHVCalendar::exists() && frmHVCalendar::instance()->isVisible())
        frmHVCalendar::instance()->refreshDays();
}
} // namespace

void hvDatePicker::setDayRule(std::function<DayInfo(QDate)> rule)
{
    d->dayRules->setRule(std::move(rule));
    redrawOpenDialog();
}

void hvDatePicker::refreshDays()
{
    d->dayRules->refresh();
    redrawOpenDialog();
}

hvDatePicker::Weekdays hvDatePicker::closedWeekdays() const
{
    return Weekdays::fromInt(d->dayRules->closedWeekdays());
}

void hvDatePicker::setClosedWeekdays(Weekdays days)
{
    const int bits = days.toInt();
    // Also a flags text no key of which is known: Qt's readers hand on -1 for it.
    if (bits & ~0x7f) {
        qWarning("hvDatePicker::setClosedWeekdays: Invalid property value (0x%x); the closed weekdays are kept", unsigned(bits));
        return;
    }
    if (bits == d->dayRules->closedWeekdays())
        return;
    d->dayRules->setClosedWeekdays(bits);
    redrawOpenDialog();
    emit PropertyChanged(QStringLiteral("closedWeekdays"));
    emit closedWeekdaysChanged(Weekdays::fromInt(bits));
}

void hvDatePicker::setMarkedDates(const QMap<QDate, QString> &notes)
{
    d->dayRules->setMarkedDates(notes);
    redrawOpenDialog();
}

bool hvDatePicker::showWeekNumbers() const
{
    return d->showWeekNumbers;
}

void hvDatePicker::setShowWeekNumbers(bool show)
{
    if (show == d->showWeekNumbers)
        return;
    d->showWeekNumbers = show;
    emit PropertyChanged(QStringLiteral("showWeekNumbers"));
    emit showWeekNumbersChanged(show);
}

DayInfo PickerAccess::dayInfo(const hvDatePicker &picker, QDate date)
{
    // Held while the rule runs: a rule may delete its picker, and the rules with it.
    const std::shared_ptr<DayRules> rules = picker.d->dayRules;
    return rules->info(date);
}

} // namespace Kalendo
