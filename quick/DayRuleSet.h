#pragma once

#include "calendar/DayInfo.h"
#include "quick/QmlDate.h"

#include <QDate>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace Kalendo {

class DayRules;

/*!
 * What may be chosen, for QML: a date window, closed weekdays, marked dates
 * with notes and a host's day rule, asked once per day shown (the core's
 * DayRules). DateField and CalendarPopup each hold one; hosts set the
 * properties on those.
 */
class DayRuleSet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    //! Invalid: 1 January 1900 and 31 December 2100, the years a pick offers.
    Q_PROPERTY(QDateTime minimumDate READ qmlMinimumDate WRITE setQmlMinimumDate NOTIFY rulesChanged)
    Q_PROPERTY(QDateTime maximumDate READ qmlMaximumDate WRITE setQmlMaximumDate NOTIFY rulesChanged)
    //! Bits: Monday = 1, Tuesday = 2 ... Sunday = 64, as the Widgets picker's Weekday flags.
    Q_PROPERTY(int closedWeekdays READ closedWeekdays WRITE setClosedWeekdays NOTIFY rulesChanged)
    //! An object from ISO dates to notes ({"2027-12-25": "Christmas"}), or a list of {date, note}.
    Q_PROPERTY(QVariant markedDates READ markedDates WRITE setMarkedDates NOTIFY rulesChanged)
    //! function(date, isoText) returning {selectable, marked, note}, or a Boolean for selectable.
    Q_PROPERTY(QJSValue dayRule READ dayRule WRITE setDayRule NOTIFY rulesChanged)
public:
    explicit DayRuleSet(QObject *parent = nullptr);
    ~DayRuleSet() override;

    QDate minimumDate() const { return m_minimum; }
    void setMinimumDate(QDate date);
    QDate maximumDate() const { return m_maximum; }
    void setMaximumDate(QDate date);
    QDateTime qmlMinimumDate() const { return toQmlDate(m_minimum); }
    void setQmlMinimumDate(const QDateTime &date) { setMinimumDate(fromQmlDate(date)); }
    QDateTime qmlMaximumDate() const { return toQmlDate(m_maximum); }
    void setQmlMaximumDate(const QDateTime &date) { setMaximumDate(fromQmlDate(date)); }
    int closedWeekdays() const;
    void setClosedWeekdays(int weekdays);
    QVariant markedDates() const { return m_markedDates; }
    void setMarkedDates(const QVariant &dates);
    QJSValue dayRule() const { return m_dayRule; }
    void setDayRule(const QJSValue &rule);

    //! The window in force: the set ends, or the picker's years where none is set.
    QDate lowest() const;
    QDate highest() const;

    //! Everything said of \a date; a day outside the window is not selectable.
    DayInfo info(QDate date);
    //! The day nearest \a date that may be chosen, as a pick opens on one; none within reach.
    std::optional<QDate> nearestSelectable(QDate date);
    //! info() for QML: {selectable, marked, note}.
    Q_INVOKABLE QVariantMap dayInfo(const QDateTime &date);
    //! Asks the rule again for every day (after what it reads changed).
    Q_INVOKABLE void refresh();

signals:
    void rulesChanged();

private:
    void changed();

    QDate m_minimum;
    QDate m_maximum;
    QVariant m_markedDates;
    QJSValue m_dayRule;
    std::unique_ptr<DayRules> m_rules;
};

} // namespace Kalendo
