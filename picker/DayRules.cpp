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

std::optional<QDate> DayRules::nearestChoosable(QDate from, QDate lowest, QDate highest)
{
    if (m_closedWeekdays == 0x7f)
        return std::nullopt;
    // Only the two years each way: a slow rule is asked a bounded number of times.
    const QDate last = qMin(highest, from.addDays(SearchReach));
    const QDate first = qMax(lowest, from.addDays(-SearchReach));
    reserve(int(first.daysTo(last)) + 1);
    for (QDate d = from; d <= last; d = d.addDays(1)) {
        if (info(d).selectable)
            return d;
    }
    for (QDate d = from.addDays(-1); d >= first; d = d.addDays(-1)) {
        if (info(d).selectable)
            return d;
    }
    return std::nullopt;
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
