/*
 * Serves one month page as a flat list of 42 days and holds the current day that decides which
 * month it is. Keys, year and month changes and outside dates are first turned into a target date,
 * then go through setCurrentDate, which clamps it, recomputes the first day shown when the month
 * changes, and emits the signals. The day at a row is m_firstShown plus that many days, so
 * m_firstShown must be recomputed whenever the current month or the calendar system changes. What
 * a day allows and says comes from the rule set if there is one, otherwise from a fixed date
 * range.
 */
#include "quick/MonthModel.h"

#include "core/WeekNumbers.h"
#include "platform/CalendarSystem.h"
#include "platform/Clock.h"
#include "quick/DayRuleSet.h"

#include <QCoreApplication>
#include <QLocale>

namespace Kalendo {

namespace {
// Both ends are inclusive. They bound the current day and decide what is selectable only while no
// rules are set, but firstYear and lastYear use them in either case.
const QDate LowestDate(1900, 1, 1);
const QDate HighestDate(2100, 12, 31);
} // namespace

MonthModel::MonthModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_current(clamped(Clock::today()))
{
    // Has to follow m_current, because firstShown reads the year and month from it.
    m_firstShown = firstShown();
}

int MonthModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Days;
}

QHash<int, QByteArray> MonthModel::roleNames() const
{
    return {{DateRole, "date"},
            {DayRole, "day"},
            {InMonthRole, "inMonth"},
            {SelectableRole, "selectable"},
            {MarkedRole, "marked"},
            {NoteRole, "note"},
            {TodayRole, "isToday"},
            {CurrentRole, "isCurrent"},
            {AccessibleNameRole, "accessibleName"},
            {AccessibleDescriptionRole, "accessibleDescription"}};
}

QVariant MonthModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= Days)
        return {};
    const int row = index.row();
    switch (role) {
    // The accessible texts are answered before day() is called, as they need none of the fields it
    // builds.
    case AccessibleNameRole:
        return accessibleName(row);
    case AccessibleDescriptionRole:
        return accessibleDescription(row);
    }
    const Day d = day(row);
    switch (role) {
    case DateRole:
        return toQmlDate(d.date);
    case DayRole:
        return d.number;
    case InMonthRole:
        return d.inMonth;
    case SelectableRole:
        return d.selectable;
    case MarkedRole:
        return d.marked;
    case NoteRole:
        return d.note;
    case TodayRole:
        return d.today;
    case CurrentRole:
        return d.current;
    }
    return {};
}

DayInfo MonthModel::dayInfo(QDate date) const
{
    // Without rules, days outside the range are still shown but not selectable: the December 2100
    // page ends with days of January 2101.
    return m_rules ? m_rules->info(date) : DayInfo{date >= LowestDate && date <= HighestDate, false, {}};
}

MonthModel::Day MonthModel::day(int row) const
{
    if (row < 0 || row >= Days)
        return {};
    const QDate date = m_firstShown.addDays(row);
    const DayInfo info = dayInfo(date);
    const QCalendar cal = calendar();
    const QCalendar::YearMonthDay ymd = cal.partsFromDate(date);
    // Comparing the month number alone is enough for inMonth, because 42 days are too few to reach
    // the same month of another year.
    return {date,
            QLocale().toString(ymd.day),
            ymd.month == cal.partsFromDate(m_current).month,
            info.selectable,
            info.marked,
            date == today(),
            date == m_current,
            info.note};
}

QString MonthModel::accessibleName(int row) const
{
    if (row < 0 || row >= Days)
        return {};
    return QLocale().toString(m_firstShown.addDays(row), QLocale().dateFormat(QLocale::LongFormat), calendar());
}

// Joins only the parts that apply, so a marked today with a note reads "note; today; marked" and a
// plain day gives an empty string.
QString MonthModel::accessibleDescription(int row) const
{
    if (row < 0 || row >= Days)
        return {};
    // As the Widgets grid says it: the notes, then today and marked.
    const QDate date = m_firstShown.addDays(row);
    const DayInfo info = dayInfo(date);
    QStringList parts;
    if (!info.note.isEmpty())
        parts << info.note;
    if (date == today())
        parts << QCoreApplication::translate("Kalendo::MonthCalendar", "today");
    if (info.marked)
        parts << QCoreApplication::translate("Kalendo::MonthCalendar", "marked");
    return parts.join(QStringLiteral("; "));
}

void MonthModel::setRules(DayRuleSet *rules)
{
    if (rules == m_rules)
        return;
    // Without this, the previous rules would go on refreshing the model after being replaced.
    if (m_rules)
        disconnect(m_rules, nullptr, this, nullptr);
    m_rules = rules;
    if (rules) {
        connect(rules, &DayRuleSet::rulesChanged, this, [this] {
            const QDate kept = clamped(m_current);
            if (kept != m_current)
                setCurrentDate(kept);
            // Needed besides setCurrentDate, which does nothing for an unchanged date and reports
            // only CurrentRole within a page, while new rules can alter whether any day is
            // selectable, marked or noted.
            daysChanged();
            emit currentDateChanged();
        });
    }
    setCurrentDate(clamped(m_current));
    daysChanged();
    emit rulesChanged();
    // Sent even if the date stayed, since currentSelectable and currentNote may now give other
    // answers for it.
    emit currentDateChanged();
}

// Brings a date into the permitted range, an invalid one becoming today first. It looks at the
// range only, so the result may still be a day the rules do not let the user select.
QDate MonthModel::clamped(QDate date) const
{
    const QDate lowest = m_rules ? m_rules->lowest() : LowestDate;
    // std::clamp requires its lower bound not to exceed the upper one; if the rules' bounds are
    // crossed, every date becomes the lowest.
    const QDate highest = m_rules ? std::max(m_rules->highest(), lowest) : HighestDate;
    if (!date.isValid())
        date = Clock::today();
    return std::clamp(date, lowest, highest);
}

void MonthModel::setCurrentDate(QDate date)
{
    date = clamped(date);
    if (date == m_current)
        return;
    const bool newPage = parts(date).year != parts(m_current).year || parts(date).month != parts(m_current).month;
    // Assigned before firstShown is called, which works from the new current day.
    m_current = date;
    if (newPage) {
        m_firstShown = firstShown();
        daysChanged();
        emit pageChanged();
    } else {
        // The month is the same, so only the highlight moves; the range covers both the old and
        // the new row.
        emit dataChanged(index(0), index(Days - 1), {CurrentRole});
    }
    emit currentDateChanged();
}

void MonthModel::daysChanged()
{
    // No roles are named, which tells views that all of them may have changed.
    emit dataChanged(index(0), index(Days - 1));
}

QDateTime MonthModel::qmlCurrentDate() const
{
    return toQmlDate(m_current);
}

void MonthModel::setQmlCurrentDate(const QDateTime &date)
{
    setCurrentDate(fromQmlDate(date));
}

QDateTime MonthModel::qmlToday() const
{
    return toQmlDate(today());
}

Qt::DayOfWeek MonthModel::firstDayOfWeek() const
{
    return QLocale().firstDayOfWeek();
}

QCalendar MonthModel::calendar() const
{
    return calendarFor(m_calendarSystem);
}

void MonthModel::setCalendarSystem(int system)
{
    if (!isCalendarSystem(system)) {
        qWarning("MonthModel: calendarSystem %d is none of 0 .. 3; the calendar is kept", system);
        return;
    }
    if (system == m_calendarSystem)
        return;
    // The current day stays the same QDate; only the month around it is divided differently, so
    // the page is rebuilt without currentDateChanged.
    m_calendarSystem = system;
    m_firstShown = firstShown();
    daysChanged();
    emit pageChanged();
}

int MonthModel::year() const
{
    return parts(m_current).year;
}

int MonthModel::month() const
{
    return parts(m_current).month;
}

int MonthModel::firstYear() const
{
    return yearsSpanned(calendar(), LowestDate, HighestDate).first;
}

int MonthModel::lastYear() const
{
    return yearsSpanned(calendar(), LowestDate, HighestDate).last;
}

QDate MonthModel::firstShown() const
{
    const QDate first = calendar().dateFromParts(year(), month(), 1);
    // Steps back from the 1st to the start of its week. For a 1st on Wednesday (3) and weeks
    // starting on Sunday (7), (3 - 7 + 7) % 7 = 3 days back; adding 7 keeps the remainder from
    // going negative. A 1st on the week's first day gives 0 and opens the page itself.
    return first.addDays(-((first.dayOfWeek() - int(firstDayOfWeek()) + 7) % 7));
}

QString MonthModel::title() const
{
    return QStringLiteral("%1 %2").arg(monthName(), yearText());
}

QString MonthModel::monthName() const
{
    return calendar().standaloneMonthName(QLocale(), month(), year(), QLocale::LongFormat);
}

QString MonthModel::yearText() const
{
    return QLocale().toString(m_current, QStringLiteral("yyyy"), calendar());
}

QString MonthModel::yearTextOf(int year) const
{
    return withLocaleDigits(QString::number(year), QLocale());
}

int MonthModel::yearOf(const QString &text) const
{
    const QString ascii = withAsciiDigits(text.trimmed());
    bool ok = false;
    const int year = ascii.toInt(&ok);
    // toInt would accept a leading sign, so "+2024" is turned down here; -1 stands for any text
    // that is not a plain number, the empty one included.
    return ok && !ascii.startsWith(QLatin1Char('-')) && !ascii.startsWith(QLatin1Char('+')) ? year : -1;
}

QStringList MonthModel::namesOf(QLocale::FormatType format) const
{
    const QLocale locale;
    QStringList names;
    // Qt numbers weekdays 1 (Monday) to 7 (Sunday). With Sunday first, i = 0 gives 6 % 7 + 1 = 7
    // and i = 1 gives 7 % 7 + 1 = 1, so the names wrap round to Monday.
    for (int i = 0; i < 7; ++i)
        names << locale.standaloneDayName((int(firstDayOfWeek()) - 1 + i) % 7 + 1, format);
    return names;
}

QStringList MonthModel::dayNames() const
{
    return namesOf(QLocale::ShortFormat);
}

QStringList MonthModel::longDayNames() const
{
    return namesOf(QLocale::LongFormat);
}

QStringList MonthModel::narrowDayNames() const
{
    return namesOf(QLocale::NarrowFormat);
}

QVariantList MonthModel::weekNumbers() const
{
    QVariantList numbers;
    for (int row = 0; row < 6; ++row)
        numbers << weekNumber(m_firstShown.addDays(row * 7), firstDayOfWeek(), calendar());
    return numbers;
}

QDate MonthModel::today() const
{
    return Clock::today();
}

bool MonthModel::currentSelectable() const
{
    return m_rules ? m_rules->info(m_current).selectable : true;
}

QString MonthModel::currentNote() const
{
    return m_rules ? m_rules->info(m_current).note : QString();
}

// Works out where a key leads without moving there. An invalid result means the key is not a
// navigation key; at the edge of the range the same date comes back, so handleKey still reports
// the key as handled.
QDate MonthModel::moved(QDate from, int key, int modifiers, bool mirrored) const
{
    if (!from.isValid())
        return {};
    // Either modifier turns a Page Up or Page Down step from a month into twelve; the other keys
    // ignore it.
    const bool year = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    QDate to;
    switch (key) {
    case Qt::Key_Left:
        to = from.addDays(mirrored ? 1 : -1);
        break;
    case Qt::Key_Right:
        to = from.addDays(mirrored ? -1 : 1);
        break;
    case Qt::Key_Up:
        to = from.addDays(-7);
        break;
    case Qt::Key_Down:
        to = from.addDays(7);
        break;
    case Qt::Key_PageUp:
        // addMonths falls back to the last day of a shorter month, so Page Down on 31 January
        // lands on the last of February.
        to = from.addMonths(year ? -12 : -1, calendar());
        break;
    case Qt::Key_PageDown:
        to = from.addMonths(year ? 12 : 1, calendar());
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const QCalendar::YearMonthDay ymd = parts(from);
        to = calendar().dateFromParts(ymd.year, ymd.month,
                                      key == Qt::Key_Home ? 1 : calendar().daysInMonth(ymd.month, ymd.year));
        break;
    }
    default:
        return {};
    }
    return clamped(to);
}

QDate MonthModel::nearestSelectable(QDate from) const
{
    from = clamped(from);
    if (!m_rules)
        return from;
    // When the rules find no selectable day, the clamped date itself is kept.
    return m_rules->nearestSelectable(from).value_or(from);
}

void MonthModel::openOn(const QDateTime &date)
{
    setCurrentDate(nearestSelectable(fromQmlDate(date)));
}

bool MonthModel::handleKey(int key, int modifiers, bool mirrored)
{
    const QDate to = moved(m_current, key, modifiers, mirrored);
    if (!to.isValid())
        return false;
    setCurrentDate(to);
    return true;
}

void MonthModel::showMonths(int months)
{
    setCurrentDate(m_current.addMonths(months, calendar()));
}

void MonthModel::goToday()
{
    setCurrentDate(Clock::today());
}

void MonthModel::setYear(int year)
{
    const QCalendar::YearMonthDay ymd = parts(m_current);
    // Passing this check does not mean the year is reachable: without rules, 1850 is accepted here
    // and setCurrentDate then clamps it to 1 January 1900.
    if (year == 0 || year < -9999 || year > 9999 || year == ymd.year)
        return;
    // The same day of the same month, or the month's last where it is shorter that year.
    const int days = calendar().daysInMonth(ymd.month, year);
    // From 29 February 2024 to 2023, min(29, 28) gives 28 February. A month with no days in that
    // year leaves the date alone.
    if (days > 0)
        setCurrentDate(calendar().dateFromParts(year, ymd.month, std::min(ymd.day, days)));
}

void MonthModel::setMonth(int month)
{
    const QCalendar::YearMonthDay ymd = parts(m_current);
    if (month < 1 || month > calendar().monthsInYear(ymd.year))
        return;
    // Keeps the day number where the month has it: 31 March moved to April becomes 30 April.
    setCurrentDate(calendar().dateFromParts(ymd.year, month, std::min(ymd.day, calendar().daysInMonth(month, ymd.year))));
}

} // namespace Kalendo
