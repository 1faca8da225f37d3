#include "picker/DayRules.h"

#include <QCoreApplication>
#include <QStringList>

#include <exception>

namespace Kalendo {

namespace {
// A host that pages through decades should not keep every month it ever showed: about four years.
constexpr int CachedDaysLimit = 1500;

void addNote(QStringList &notes, const QString &note)
{
    if (!note.isEmpty() && !notes.contains(note))
        notes.append(note);
}
} // namespace

static_assert(2 * DayRules::SearchReach + 1 <= CachedDaysLimit, "a search fits in the cache");

void DayRules::reserve(int days)
{
    if (m_cache.size() + days > CachedDaysLimit)
        m_cache.clear();
}

void DayRules::setRule(Rule rule)
{
    m_rule = rule ? std::make_shared<const Rule>(std::move(rule)) : nullptr;
    m_cache.clear();
}

QString DayRules::closedNote(int dayOfWeek)
{
    static const char *const notes[7] = {
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Mondays"),
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Tuesdays"),
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Wednesdays"),
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Thursdays"),
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Fridays"),
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Saturdays"),
        QT_TRANSLATE_NOOP("Kalendo::DayRules", "Closed on Sundays"),
    };
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QCoreApplication::translate("Kalendo::DayRules", notes[dayOfWeek - 1]);
}

DayInfo DayRules::ruled(QDate date)
{
    if (!m_rule)
        return {};
    // By day number: the grid asks for 42 days a page, and a date's year, month and day cost a calendar
    // computation each.
    const qint64 day = date.toJulianDay();
    if (const auto it = m_cache.constFind(day); it != m_cache.cend())
        return *it;
    const std::shared_ptr<const Rule> rule = m_rule;
    DayInfo info;
    try {
        info = (*rule)(date);
    } catch (...) {
        if (!m_warned) {
            m_warned = true;
            qWarning("hvDatePicker: the day rule threw for %s; such days are taken as ordinary days",
                     qPrintable(date.toString(Qt::ISODate)));
        }
        info = DayInfo{};
    }
    // The rule may have replaced itself or refreshed: what it said still holds for this call only.
    if (rule != m_rule)
        return info;
    if (m_cache.size() >= CachedDaysLimit)
        m_cache.clear();
    m_cache.insert(day, info);
    return info;
}

DayInfo DayRules::info(QDate date)
{
    if (!date.isValid())
        return {};
    const bool closed = m_closedWeekdays & (1 << (date.dayOfWeek() - 1));
    DayInfo result = ruled(date);
    const auto mark = m_marked.isEmpty() ? m_marked.cend() : m_marked.constFind(date);
    // The grid asks for every day it shows: a day only the rule speaks of costs no list of notes.
    if (!closed && mark == m_marked.cend())
        return result;
    QStringList notes;
    if (closed) {
        result.selectable = false;
        addNote(notes, closedNote(date.dayOfWeek()));
    }
    addNote(notes, result.note);
    if (mark != m_marked.cend()) {
        result.marked = true;
        addNote(notes, *mark);
    }
    result.note = notes.join(QStringLiteral("; "));
    return result;
}

} // namespace Kalendo

// hvDatePicker's day-rule members: kept beside the rules they set.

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
