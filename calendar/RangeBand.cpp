/*
 * Turns day choices on two month grids into one range with a start and an end. Grid signals lead
 * to choose(), doubleClick(), hover() and enter(); changed ends pass through setEnds() to
 * showBand(), which repaints the band, rewrites the summary line and emits changed(). Presets and
 * the ends on show are judged by the same refusalOf(), so they can't disagree. begin() must run
 * first, as the handlers ignore input while m_active is false, and finish() undoes it. m_following
 * marks moves of the second grid made here, so that they don't push the first grid back.
 */
#include "calendar/RangeBand.h"

#include "calendar/MonthCalendar.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace Kalendo {

namespace {

// The locale's long date without its weekday and year ("December 25", "25. Dezember").
QString dayMonthFormat(const QLocale &locale, bool shortMonth)
{
    // In "dddd, MMMM d, yyyy" the first pattern takes "dddd, " and the second ", yyyy", leaving
    // "MMMM d"; "dddd, d. MMMM yyyy" becomes "d. MMMM". Separators go with the part they belong
    // to, but neither pattern runs across a quote, which opens literal text in a date format.
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*"));
    static const QRegularExpression year(QStringLiteral("[^dM']*y+[^dM']*"));
    format.remove(weekday);
    format.remove(year);
    format = format.trimmed();
    if (shortMonth)
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

// Formats in the default QLocale, not in a grid's. Without a calendar argument the day is named in
// the Gregorian calendar.
QString dayMonth(QDate date, bool shortMonth, QCalendar calendar = QCalendar())
{
    const QLocale locale;
    return locale.toString(date, dayMonthFormat(locale, shortMonth), calendar);
}

QString daysText(qint64 days)
{
    // One day has its own text because "%n days" without a loaded translation would read "1 days".
    return days == 1 ? RangeBand::tr("1 day") : RangeBand::tr("%n days", nullptr, int(days));
}

} // namespace

RangeBand::RangeBand(MonthCalendar *first, QWidget *gridParent, QWidget *window, TimeHooks hooks)
    : QObject(window)
    , m_first(first)
    , m_hooks(std::move(hooks))
{
    m_second = new MonthCalendar(gridParent);
    m_second->setObjectName(QStringLiteral("msCal2"));
    m_second->setAccessibleName(tr("Next month"));
    m_second->setLocale(first->locale());
    m_second->hide();

    m_summary = new QLabel(window);
    m_summary->setObjectName(QStringLiteral("lblRange"));
    m_summary->hide();

    m_presets = new QWidget(gridParent);
    m_presets->setObjectName(QStringLiteral("fraPresets"));
    m_presets->setAccessibleName(tr("Presets"));
    auto *column = new QVBoxLayout(m_presets);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(2);
    m_presets->hide();

    // Both grids feed the same handlers, so a range may start in one and end in the other.
    for (MonthCalendar *grid : {first, m_second}) {
        connect(grid, &MonthCalendar::DayChosen, this, &RangeBand::choose);
        connect(grid, &MonthCalendar::DayDoubleClicked, this, &RangeBand::doubleClick);
        connect(grid, &MonthCalendar::DayHovered, this, &RangeBand::hover);
        connect(grid, &MonthCalendar::EnterPressed, this, &RangeBand::enter);
    }
    // The second grid's own page never moves by itself: a key that leaves its month moves the pair.
    connect(m_second, &MonthCalendar::DateChanged, this, [this] {
        // While m_following is set the move came from begin() or followPage(), and answering it
        // would shift the first grid in turn.
        if (!m_active || !m_first || m_following)
            return;
        const QDate d = m_second->date();
        const QCalendar calendar = m_second->calendar();
        // With December and January shown, a key that takes the second grid to February 3 sends
        // the first to January 3. A move inside January leaves the pair alone.
        if (!m_second->isShownMonth(m_first->monthStart().addMonths(1, calendar)))
            m_first->setValue(QVariant(d.addMonths(-1, calendar)));
    });
}

// Deletes nothing itself: the second grid, the summary line and the preset panel belong to the
// widget parents given to the constructor.
RangeBand::~RangeBand() = default;

void RangeBand::setCalendar(QCalendar calendar)
{
    // Set before followPage(), which reads it back to work out the month after. The refusals and
    // the summary take their calendar from this grid too.
    m_second->setCalendar(calendar);
    followPage();
}

void RangeBand::begin(const RangeState &state)
{
    m_state = state;
    m_active = true;
    m_hovered = QDate();
    // An end without a start, or one before it, is dropped, so m_end is only taken over together
    // with a start at or before it.
    m_start = state.start;
    m_end = state.start.isValid() ? state.end : QDate();
    if (m_end.isValid() && m_end < m_start)
        m_end = QDate();
    {
        // The second grid's last month, pulled into a narrower range, must not move the first: followPage places it.
        const QScopedValueRollback following(m_following, true);
        for (MonthCalendar *grid : {m_first.data(), m_second}) {
            grid->setRangeMode(true);
            grid->setDateRange(m_first->minimumDate(), m_first->maximumDate());
            grid->setDayInfoSource(m_first->dayInfoSource());
        }
    }
    // The lists show the end being chosen; the other end's time waits here.
    if (m_hooks.show) {
        // With a start given, even when the end is set too, the lists hold the end's time.
        // startTime() and endTime() rely on this: m_start alone tells them whose time is in the
        // lists.
        m_hooks.show(m_start.isValid() ? state.endTime : state.startTime);
        m_otherTime = m_start.isValid() ? state.startTime : state.endTime;
    }
    m_second->setVisible(m_secondShown);
    m_summary->show();
    buildPresets();
    followPage();
    showBand();
}

void RangeBand::finish()
{
    if (!m_active)
        return;
    // Cleared first, so that signals raised by the resets below find the handlers inactive.
    m_active = false;
    m_start = m_end = m_hovered = QDate();
    if (m_first) {
        m_first->setRangeMode(false);
        m_first->setAccessibleDescription(QString());
    }
    m_second->setRangeMode(false);
    m_second->setDayInfoSource({});
    m_second->hide();
    m_summary->clear();
    m_summary->hide();
    qDeleteAll(m_presetButtons);
    m_presetButtons.clear();
    m_presets->hide();
    m_state = RangeState{};
}

QTime RangeBand::startTime() const
{
    // Before a start is set the lists hold its time; afterwards setEnds() or begin() has put it in
    // m_otherTime.
    return !m_start.isValid() && m_hooks.read ? m_hooks.read() : m_otherTime;
}

QTime RangeBand::endTime() const
{
    return m_start.isValid() && m_hooks.read ? m_hooks.read() : m_otherTime;
}

void RangeBand::setSecondShown(bool shown)
{
    // Remembered even outside a range pick; begin() applies it.
    m_secondShown = shown;
    if (m_active)
        m_second->setVisible(shown);
}

DayInfo RangeBand::dayInfo(QDate date) const
{
    return m_first ? m_first->dayInfo(date) : DayInfo{};
}

QString RangeBand::refusalFor(QDate start, QDate end) const
{
    if (!m_first)
        return {};
    RangeRules rules;
    rules.minimum = m_first->minimumDate();
    rules.maximum = m_first->maximumDate();
    rules.minimumDays = m_state.minimumDays;
    rules.maximumDays = m_state.maximumDays;
    rules.spansClosedDays = m_state.spansClosedDays;
    rules.calendar = m_second->calendar();
    const MonthCalendar *grid = m_first;
    // Without a day source an empty function is passed, which makes refusalOf() skip the
    // closed-day checks. The lambda's plain pointer is used only during this call.
    return refusalOf(start, end, rules, grid->dayInfoSource() ? [grid](QDate d) { return grid->dayInfo(d); }
                                                              : std::function<DayInfo(QDate)>());
}

QString RangeBand::dayName(QDate date)
{
    return dayMonth(date, false);
}

// The first broken rule gives the text, in this order: a real range, the offered dates, closed
// ends, the length, closed days inside.
QString RangeBand::refusalOf(QDate start, QDate end, const RangeRules &rules, const std::function<DayInfo(QDate)> &dayInfo)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return tr("Not a range");
    if (start < rules.minimum || end > rules.maximum)
        return tr("Outside %1 – %2")
            .arg(QLocale().toString(rules.minimum, QLocale::ShortFormat, rules.calendar),
                 QLocale().toString(rules.maximum, QLocale::ShortFormat, rules.calendar));
    const auto closed = [&rules](QDate d, const DayInfo &info) {
        // Both values go into one arg() call, so a "%1" inside a note stays as written instead of
        // being replaced.
        return info.note.isEmpty() ? tr("%1 is closed").arg(dayMonth(d, false, rules.calendar))
                                   : tr("%1 is closed: %2").arg(dayMonth(d, false, rules.calendar), info.note);
    };
    if (dayInfo) {
        // The ends must be selectable even when spansClosedDays lets closed days lie between them.
        for (QDate d : {start, end}) {
            const DayInfo info = dayInfo(d);
            if (!info.selectable)
                return closed(d, info);
        }
    }
    // Both ends count: December 18 to 22 is 4 days apart and gives 5.
    const qint64 days = start.daysTo(end) + 1;
    if (rules.minimumDays > 0 && days < rules.minimumDays)
        return rules.minimumDays == 1 ? tr("At least 1 day") : tr("At least %n days", nullptr, rules.minimumDays);
    if (rules.maximumDays > 0 && days > rules.maximumDays)
        return rules.maximumDays == 1 ? tr("At most 1 day") : tr("At most %n days", nullptr, rules.maximumDays);
    if (!rules.spansClosedDays && dayInfo) {
        // The ends were checked above, so only the days between are walked. Coming after the
        // length check, the walk never covers more than maximumDays when that limit is set.
        for (QDate d = start.addDays(1); d < end; d = d.addDays(1)) {
            const DayInfo info = dayInfo(d);
            if (!info.selectable)
                return closed(d, info);
        }
    }
    return {};
}

QString RangeBand::refusal() const
{
    if (!m_start.isValid())
        return {};
    if (!m_end.isValid()) {
        // The start alone is refused only for what no end can mend.
        const DayInfo info = dayInfo(m_start);
        // Checking the start as a one-day range unconditionally would report "At least 3 days"
        // before the user could choose an end. It is done only for a start that can't be selected.
        return info.selectable ? QString() : refusalFor(m_start, m_start);
    }
    return refusalFor(m_start, m_end);
}

bool RangeBand::isValid() const
{
    // An empty refusal() is not enough here, since it is also empty while an end is missing.
    return m_start.isValid() && m_end.isValid() && refusalFor(m_start, m_end).isEmpty();
}

QString RangeBand::summary() const
{
    if (!m_start.isValid())
        return tr("Choose the start");
    // The year as dates write it: no group separator ("2,026").
    const QLocale locale;
    const QCalendar calendar = m_second->calendar();
    const auto year = [&](QDate d) { return locale.toString(d, QStringLiteral("yyyy"), calendar); };
    const auto day = [&](QDate d) { return dayMonth(d, true, calendar); };
    if (!m_end.isValid())
        return tr("%1, %2 – choose the end").arg(day(m_start), year(m_start));
    const QString days = daysText(m_start.daysTo(m_end) + 1);
    // Years are compared in the grid's calendar. Within one year it is written once; December 30,
    // 2026 to January 2, 2027 names both years and gives 4 days.
    if (calendar.partsFromDate(m_start).year == calendar.partsFromDate(m_end).year)
        return tr("%1 – %2, %3 · %4").arg(day(m_start), day(m_end), year(m_end), days);
    return tr("%1, %2 – %3, %4 · %5").arg(day(m_start), year(m_start), day(m_end), year(m_end), days);
}

void RangeBand::setEnds(QDate start, QDate end)
{
    const bool wasChoosingStart = !m_start.isValid();
    m_start = start;
    m_end = end;
    // Only the step from no start to a start swaps the times. A later new start finds m_start
    // already valid, so the lists stay with the end.
    if (wasChoosingStart && m_start.isValid() && m_hooks.read && m_hooks.show) {
        // The start's time is taken; the lists now belong to the end.
        const QTime startTime = m_hooks.read();
        // The lists were read before this overwrites them: with 9:00 in the lists and 17:00
        // waiting, they now show 17:00 and 9:00 waits.
        m_hooks.show(m_otherTime);
        m_otherTime = startTime;
    }
    showBand();
}

void RangeBand::choose(QDate date)
{
    if (!m_active || !date.isValid() || !m_first || date < m_first->minimumDate() || date > m_first->maximumDate())
        return;
    // Choosing the start day again makes a one-day range. After 18 and 22, choosing 20 starts anew
    // at 20; after 18 alone, 15 becomes the start. Closed days are accepted here and reported by
    // refusal().
    if (choosingEnd() && date >= m_start)
        setEnds(m_start, date);
    else
        setEnds(date, QDate());
}

void RangeBand::doubleClick(QDate date)
{
    if (!m_active || !m_start.isValid() || date < m_start)
        return;
    // Replaces an end already set and keeps the start. The request below goes out without
    // consulting the rules; isValid() tells the receiver whether the range holds.
    setEnds(m_start, date);
    emit confirmRequested();
}

void RangeBand::chooseSelected()
{
    MonthCalendar *grid = m_second->hasFocus() ? m_second : m_first.data();
    if (grid)
        choose(grid->date());
}

void RangeBand::enter()
{
    if (!m_active)
        return;
    if (m_start.isValid() && m_end.isValid()) {
        emit confirmRequested();
        return;
    }
    chooseSelected();
}

void RangeBand::hover(QDate date)
{
    if (!m_active || date == m_hovered)
        return;
    // Kept even while no end is being chosen, so that showBand() can preview up to the pointer as
    // soon as a start is set.
    m_hovered = date;
    if (!choosingEnd())
        return;
    const bool preview = date.isValid() && date > m_start;
    // Sets the band directly instead of through showBand(), so pointer moves don't rewrite the
    // summary or emit changed(). A null day, or one not after the start, removes the preview.
    for (MonthCalendar *grid : {m_first.data(), m_second})
        grid->setBand(m_start, preview ? date : QDate(), preview);
}

void RangeBand::showBand()
{
    if (!m_first)
        return;
    const bool preview = choosingEnd() && m_hovered.isValid() && m_hovered > m_start;
    for (MonthCalendar *grid : {m_first.data(), m_second})
        grid->setBand(m_start, preview ? m_hovered : m_end, preview);
    // Once both ends are set, the next choice starts a new range.
    const QString next = choosingEnd() ? tr("Choose the end") : tr("Choose the start");
    m_first->setAccessibleDescription(next);
    m_second->setAccessibleDescription(next);
    if (QAccessible::isActive()) {
        for (MonthCalendar *grid : {m_first.data(), m_second}) {
            QAccessibleEvent described(grid, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
    }
    const QString text = summary();
    if (m_summary->text() != text)
        m_summary->setText(text);
    emit changed();
}

void RangeBand::followPage()
{
    if (!m_active || !m_first)
        return;
    // Counted in the second grid's calendar, where months may begin on other days than Gregorian
    // ones. If that month is already shown, the grid keeps its selected day.
    const QDate next = m_first->monthStart().addMonths(1, m_second->calendar());
    if (m_second->isShownMonth(next))
        return;
    // Day 1, or the nearest day of the range: at the range's last month the second grid shows that month too.
    const QScopedValueRollback following(m_following, true);
    m_second->setValue(QVariant(qBound(m_second->minimumDate(), next, m_second->maximumDate())));
}

int RangeBand::presetWidth() const
{
    // An empty panel would still report its layout's right margin of 4 as width.
    if (m_presetButtons.isEmpty())
        return 0;
    return m_presets->sizeHint().width();
}

void RangeBand::buildPresets()
{
    // The same labels as the range pick before: its buttons serve again, already polished and laid out.
    const bool same = m_presetButtons.size() == m_state.presets.size()
        && std::equal(m_presetButtons.cbegin(), m_presetButtons.cend(), m_state.presets.cbegin(),
                      [](const QPushButton *button, const RangeChoice &choice) { return button->text() == choice.label; });
    if (same && !m_presetButtons.isEmpty()) {
        m_presets->show();
        updatePresets();
        return;
    }
    qDeleteAll(m_presetButtons);
    m_presetButtons.clear();
    auto *column = static_cast<QVBoxLayout *>(m_presets->layout());
    // Deleting the buttons took their layout items along; what is left, such as the stretch,
    // belongs to the caller once taken out.
    while (column->count())
        delete column->takeAt(0);
    for (int i = 0; i < m_state.presets.size(); ++i) {
        auto *button = new QPushButton(m_state.presets.at(i).label, m_presets);
        button->setObjectName(QStringLiteral("cmdPreset_%1").arg(i));
        // Inside a QDialog push buttons are auto-default, and Enter on a focused preset would
        // press it.
        button->setAutoDefault(false);
        // Captures the index and not the dates, so a reused button applies the dates of the
        // current m_state.
        connect(button, &QPushButton::clicked, this, [this, i] { applyPreset(i); });
        column->addWidget(button);
        m_presetButtons.append(button);
    }
    column->addStretch(1);
    m_presets->setVisible(!m_presetButtons.isEmpty());
    updatePresets();
}

void RangeBand::updatePresets()
{
    for (int i = 0; i < m_presetButtons.size(); ++i) {
        // Relies on one button per preset in the same order, which buildPresets() ensures before
        // calling this.
        const RangeChoice &choice = m_state.presets.at(i);
        const QString why = refusalFor(choice.start, choice.end);
        m_presetButtons.at(i)->setEnabled(why.isEmpty());
        m_presetButtons.at(i)->setToolTip(why);
        m_presetButtons.at(i)->setAccessibleDescription(why);
    }
}

void RangeBand::applyPreset(int index)
{
    if (!m_active || index < 0 || index >= m_state.presets.size() || !m_first)
        return;
    const RangeChoice &choice = m_state.presets.at(index);
    if (!refusalFor(choice.start, choice.end).isEmpty())
        return;
    // If kept, the old pointer day would preview a band after the next start, and hover() would
    // ignore that day as unchanged.
    m_hovered = QDate();
    // The start's month shown first: the band then covers what is shown.
    m_first->setValue(QVariant(choice.start));
    setEnds(choice.start, choice.end);
}

} // namespace Kalendo
