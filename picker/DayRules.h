#pragma once

// A picker's day rules: the host's rule with its per-month cache, the closed weekdays and the marked dates.

#include "calendar/DayInfo.h"

#include <QDate>
#include <QHash>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>

namespace Kalendo {

class DayRules
{
public:
    using Rule = std::function<DayInfo(QDate)>;

    void setRule(Rule rule);
    //! Bits as hvDatePicker::Weekday: Monday = 1 ... Sunday = 64.
    void setClosedWeekdays(int weekdays) { m_closedWeekdays = weekdays & 0x7f; }
    int closedWeekdays() const { return m_closedWeekdays; }
    void setMarkedDates(const QMap<QDate, QString> &notes) { m_marked = notes; }
    //! Forgets what the rule said, so that it is asked again.
    void refresh() { m_cache.clear(); }
    //! How far from its start a search for a choosable day looks each way: near two years, within the cache.
    static constexpr int SearchReach = 700;
    //! Makes room for a search of \a days in the cache, so that no search ever wipes it half-way.
    void reserve(int days);
    /*!
     * The day nearest \a from that may be chosen: itself, else the first after it, else the last before
     * it, within SearchReach days each way and \a lowest .. \a highest; none when there is no such day.
     */
    std::optional<QDate> nearestChoosable(QDate from, QDate lowest, QDate highest);

    //! True when a rule, a closed weekday or a marked date is set.
    bool active() const { return m_rule || m_closedWeekdays || !m_marked.isEmpty(); }
    //! Everything said of \a date: a closed day wins over a marked one, and every note is kept.
    DayInfo info(QDate date);

    //! "Closed on Sundays" for Qt::Sunday, translated.
    static QString closedNote(int dayOfWeek);

private:
    DayInfo ruled(QDate date);

    // Shared: a rule that replaces itself while it runs must not destroy the function running.
    std::shared_ptr<const Rule> m_rule;
    int m_closedWeekdays = 0;
    QMap<QDate, QString> m_marked;
    // By Julian day: each day shown is asked once until refresh().
    QHash<qint64, DayInfo> m_cache;
    bool m_warned = false;
};

} // namespace Kalendo
