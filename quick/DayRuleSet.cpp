/*
 * Turns dates, flags, marks and a script function set from QML into plain values for a DayRules
 * object, and answers for single days from that object and a date window. The window stays here:
 * info() applies it to the rules' answer, and nearestSelectable() sends its ends along with the
 * question. Marks and the script's results are converted once at this border, so the rules see
 * QDate, QString and DayInfo. After a change of window, weekdays or marks, changed() has the rules
 * refreshed before rulesChanged goes out.
 */
#include "quick/DayRuleSet.h"

#include "picker/DayRules.h"
#include "platform/Translations.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace Kalendo {

namespace {
const QDate LowestDate(1900, 1, 1);
const QDate HighestDate(2100, 12, 31);

// Other types are read as ISO text, so "2027-12-25" works, and a missing entry gives an invalid
// date, which setMarkedDates() leaves out.
QDate dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    // A JavaScript Date arrives as a moment: its local day is the day the script meant.
    case QMetaType::QDateTime:
        return fromQmlDate(value.toDateTime());
    default:
        return QDate::fromString(value.toString(), Qt::ISODate);
    }
}
} // namespace

DayRuleSet::DayRuleSet(QObject *parent)
    : QObject(parent)
    , m_rules(std::make_unique<DayRules>())
{
    // Every field and calendar has one, made on the application's thread before any of their texts: the
    // catalog is in place even where the module was loaded on a QML engine's loading thread.
    Translations::ensureLoaded();
}

DayRuleSet::~DayRuleSet() = default;

void DayRuleSet::changed()
{
    // The refresh comes first, because a listener may ask for days again from within the signal.
    m_rules->refresh();
    emit rulesChanged();
}

void DayRuleSet::setMinimumDate(QDate date)
{
    if (date == m_minimum)
        return;
    m_minimum = date;
    changed();
}

void DayRuleSet::setMaximumDate(QDate date)
{
    if (date == m_maximum)
        return;
    m_maximum = date;
    changed();
}

int DayRuleSet::closedWeekdays() const
{
    return m_rules->closedWeekdays();
}

void DayRuleSet::setClosedWeekdays(int weekdays)
{
    // The seven allowed bits add up to 127: 96 (32 + 64) closes Saturday and Sunday, while 128 or
    // a negative number is refused.
    if (weekdays & ~0x7f) {
        qWarning("DayRuleSet: closedWeekdays 0x%x has bits beyond Sunday (64); the closed weekdays are kept",
                 unsigned(weekdays));
        return;
    }
    if (weekdays == m_rules->closedWeekdays())
        return;
    m_rules->setClosedWeekdays(weekdays);
    changed();
}

void DayRuleSet::setMarkedDates(const QVariant &dates)
{
    QVariant value = dates;
    // A value from script can arrive wrapped in a QJSValue; it is unwrapped so that the type tests
    // below see a map or a list.
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    QMap<QDate, QString> notes;
    auto add = [&notes](QDate date, const QVariant &note) {
        if (date.isValid())
            notes.insert(date, note.toString());
        else
            qWarning("DayRuleSet: a marked date that is no date is left out");
    };
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            add(QDate::fromString(it.key(), Qt::ISODate), it.value());
    } else if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString) {
        // An entry that is no map gives an empty item, hence an invalid date, and is left out with
        // the warning.
        for (const QVariant &entry : value.toList()) {
            const QVariantMap item = entry.toMap();
            add(dateOf(item.value(QStringLiteral("date"))), item.value(QStringLiteral("note")));
        }
    } else if (value.isValid() && !value.isNull()) {
        // Only the warning is added: the notes stay empty, so such a value clears the marks.
        qWarning("DayRuleSet: markedDates takes an object from ISO dates to notes or a list of {date, note}");
    }
    // Kept as plain data, so that another rule set bound to it reads the same dates.
    m_markedDates = value;
    m_rules->setMarkedDates(notes);
    changed();
}

void DayRuleSet::setDayRule(const QJSValue &rule)
{
    if (!rule.isCallable() && !rule.isUndefined() && !rule.isNull()) {
        qWarning("DayRuleSet: dayRule must be a function; the rule is kept");
        return;
    }
    m_dayRule = rule;
    if (!rule.isCallable()) {
        m_rules->setRule(nullptr);
    } else {
        // The rule is script: what it returns is read here, and an error counts as an ordinary day.
        m_rules->setRule([this, rule](QDate date) {
            QJSEngine *engine = qjsEngine(this);
            if (!engine)
                return DayInfo{};
            // Calling needs a QJSValue that is not const, and the captured one is const here.
            QJSValue call = rule;
            const QJSValue result = call.call({engine->toScriptValue(toQmlDate(date)), QJSValue(date.toString(Qt::ISODate))});
            DayInfo info;
            if (result.isError()) {
                qWarning("DayRuleSet: the day rule failed for %s: %s", qPrintable(date.toString(Qt::ISODate)),
                         qPrintable(result.toString()));
                return info;
            }
            if (result.isBool()) {
                info.selectable = result.toBool();
            } else if (result.isObject()) {
                const QJSValue selectable = result.property(QStringLiteral("selectable"));
                // An object without the property leaves the day open: {note: "Fair"} gives a
                // selectable day with a note.
                info.selectable = selectable.isUndefined() || selectable.toBool();
                info.marked = result.property(QStringLiteral("marked")).toBool();
                const QJSValue note = result.property(QStringLiteral("note"));
                if (!note.isUndefined() && !note.isNull())
                    info.note = note.toString();
            }
            return info;
        });
    }
    emit rulesChanged();
}

QDate DayRuleSet::lowest() const
{
    return m_minimum.isValid() ? m_minimum : LowestDate;
}

QDate DayRuleSet::highest() const
{
    return m_maximum.isValid() ? m_maximum : HighestDate;
}

DayInfo DayRuleSet::info(QDate date)
{
    if (!date.isValid())
        return {false, false, {}};
    DayInfo info = m_rules->info(date);
    // Both ends belong to the window. The rules' mark and note are kept for a day outside it.
    if (date < lowest() || date > highest())
        info.selectable = false;
    return info;
}

std::optional<QDate> DayRuleSet::nearestSelectable(QDate date)
{
    return m_rules->nearestChoosable(date, lowest(), highest());
}

QVariantMap DayRuleSet::dayInfo(const QDateTime &date)
{
    const DayInfo day = info(fromQmlDate(date));
    return {{QStringLiteral("selectable"), day.selectable},
            {QStringLiteral("marked"), day.marked},
            {QStringLiteral("note"), day.note}};
}

void DayRuleSet::refresh()
{
    changed();
}

} // namespace Kalendo
