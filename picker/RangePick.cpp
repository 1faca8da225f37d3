/*
 * Lets a picker hold a range of two dates, kept either in two controls or joined in one shared
 * text box. The static functions work on the picker's private data: they find and watch the end
 * control, judge typed text, and load and store the range settings. A RangePick object serves one
 * pick and is driven in a fixed order: findEnd, readEnds, open, take, write, each using what the
 * earlier ones left in its members. Writing a text or emitting a signal runs host code that may
 * delete the picker, so the code checks for that before it goes on. The picker's own range members
 * at the end build on the same functions.
 */
#include "picker/RangePick.h"

#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/DateFormat.h"
#include "platform/Forms.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/TextServices.h"
#include "platform/Value.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace Kalendo {

namespace {

// The blanks matter: split() first looks for a dash with blanks on both sides, so a text made by
// joined() comes apart at this dash even when the dates contain dashes themselves.
const QString EnDash = QStringLiteral(" \u2013 ");

// An unset item, an empty text and the number 0 each count as naming no control, which leaves the
// picker a single-date one.
bool namesNone(const QVariant &item)
{
    return Value::isEmpty(item) || Value::equals(item, Value::text(QString())) || Value::equals(item, Value::integer(0));
}

// Names are compared in upper case, so "txtEnd" finds "TXTEND"; the first match in the form's
// order wins. Null when the parent form is no widget, the item names none, or no control bears the
// name.
QWidget *controlNamed(const hvDatePicker &picker, const QVariant &item)
{
    auto *form = qobject_cast<QWidget *>(picker.ParentForm());
    if (!form || namesNone(item))
        return nullptr;
    const QString wanted = Text::upper(Value::toText(item));
    for (QWidget *control : Forms::controls(form)) {
        if (Text::upper(Value::toText(Automation::getProperty(control, QStringLiteral("Name")))) == wanted)
            return control;
    }
    return nullptr;
}

// The text arrives in a variable, where the translation tools cannot see it, so each caller marks
// its literal with QT_TRANSLATE_NOOP under this same context.
QString presetText(const char *text)
{
    return QCoreApplication::translate("Kalendo::RangePick", text);
}

// A control whose Text cannot be read counts as an empty box, so the range code has one case less
// to handle.
QString textOf(QWidget *control)
{
    try {
        return Value::toText(Automation::getProperty(control, QStringLiteral("Text")));
    } catch (const PlatformError &) {
        return {};
    }
}

} // namespace

// Depends on the item alone, not on whether such a control exists: a name that matches nothing
// still makes a range picker, and findEnd() then reports the failure.
bool RangePick::isRange(const hvDatePicker &picker)
{
    return !namesNone(picker.d->ctlItemEnd);
}

QWidget *RangePick::endControl(const hvDatePicker &picker)
{
    return controlNamed(picker, picker.d->ctlItemEnd);
}

// Compares the two names rather than the widgets, so it gives an answer even before either control
// has been looked up.
bool RangePick::sharesControl(const hvDatePicker &picker)
{
    return isRange(picker) && !namesNone(picker.d->ctlItem)
        && Text::upper(Value::toText(picker.d->ctlItem)) == Text::upper(Value::toText(picker.d->ctlItemEnd));
}

QString RangePick::joined(const QString &start, const QString &end)
{
    return start + EnDash + end;
}

// Splits at the first separator with blanks around it, and tries a bare dash when there is none.
// With "2026-12-18 - 2026-12-22" the dashes inside the dates have no blanks, so the middle one
// divides it. No value means the text is not a pair.
std::optional<std::pair<QString, QString>> RangePick::split(const QString &typed)
{
    const QString text = Text::trim(typed);
    // Dashes and words with blanks around them: a style's own dashes ("2026-12-18") have none.
    static const QRegularExpression spaced(
        QStringLiteral("\\s+(?:\u2013|\u2014|-|to|bis|au|à|al|hasta|تا|إلى|الى|حتى)\\s+"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = spaced.match(text);
    if (!match.hasMatch()) {
        // A lone dash between two dates: "12/18-12/22".
        static const QRegularExpression lone(QStringLiteral("^([^-\u2013]+)[-\u2013]([^-\u2013]+)$"));
        // Neither side may contain another dash, so "2026-12-18" does not match and stays one
        // date, while "12/18-12/22" gives "12/18" and "12/22".
        match = lone.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        return std::pair{Text::trim(match.captured(1)), Text::trim(match.captured(2))};
    }
    const QString start = Text::trim(text.left(match.capturedStart()));
    const QString end = Text::trim(text.mid(match.capturedEnd()));
    if (start.isEmpty() || end.isEmpty())
        return std::nullopt;
    return std::pair{start, end};
}

// For the reader of the start date: a shared box gives its first half. A text that does not split
// is passed on whole, so a single date in the box still reads as the start.
QString RangePick::startPart(const hvDatePicker &picker, const QString &text)
{
    if (!sharesControl(picker))
        return text;
    const auto parts = split(text);
    return parts ? parts->first : text;
}

QList<RangeChoice> RangePick::defaultPresets(QDate today, const QCalendar &calendar)
{
    const int weekStart = int(QLocale().firstDayOfWeek());
    // Adding 7 keeps the remainder from going negative. On a Wednesday (3) with weeks that start
    // on Sunday (7), (3 - 7 + 7) % 7 is 3, and three days back is Sunday.
    const QDate week = today.addDays(-((today.dayOfWeek() - weekStart + 7) % 7));
    // The months of the picker's calendar: a Persian "this month" is Dey, not January.
    const QDate month = today.addDays(1 - today.day(calendar));
    // The first of the following month also yields the last day of this one, as the day before it,
    // so no month length has to be known.
    const QDate next = month.addMonths(1, calendar);
    // Both ends belong to a range, so seven days run from a day to that day plus 6.
    return {
        {presetText(QT_TRANSLATE_NOOP("Kalendo::RangePick", "Today")), today, today},
        {presetText(QT_TRANSLATE_NOOP("Kalendo::RangePick", "This week")), week, week.addDays(6)},
        {presetText(QT_TRANSLATE_NOOP("Kalendo::RangePick", "Next 7 days")), today, today.addDays(6)},
        {presetText(QT_TRANSLATE_NOOP("Kalendo::RangePick", "This month")), month, next.addDays(-1)},
        {presetText(QT_TRANSLATE_NOOP("Kalendo::RangePick", "Next month")), next, next.addMonths(1, calendar).addDays(-1)},
    };
}

// Without a list from the host the default presets apply; a list that was set but is empty offers
// none.
QList<RangeChoice> RangePick::presetsFor(const hvDatePicker &picker, QDate today)
{
    const std::optional<QList<RangePreset>> &presets = picker.d->rangePresets;
    if (!presets)
        return defaultPresets(today, PickerAccess::calendar(picker));
    QList<RangeChoice> choices;
    for (const RangePreset &preset : *presets) {
        std::pair<QDate, QDate> range;
        // A host's preset that throws is offered disabled, as one that gives no range.
        try {
            if (preset.range)
                range = preset.range(today);
        } catch (...) {
            qWarning("hvDatePicker::setRangePresets: the preset \"%ls\" failed", qUtf16Printable(preset.label));
        }
        // A preset that threw or has no function leaves the pair at its two invalid dates. It is
        // still appended, so the choices keep the host's order.
        choices.append({preset.label, range.first, range.second});
    }
    return choices;
}

// Works out the end date anew from the end control's text and reports it when it changed. The
// result starts out invalid, so a missing control or an empty box clears the end.
void RangePick::refreshEnd(hvDatePicker &picker)
{
    hvDatePicker::Private &p = *picker.d;
    QWidget *end = p.watchedEnd ? p.watchedEnd.data() : endControl(picker);
    QDate now;
    if (end) {
        QString text = textOf(end);
        // In a shared box the end is the second half; a text that does not split holds a start at
        // most, so there is no end to read.
        if (sharesControl(picker)) {
            const auto parts = split(text);
            text = parts ? parts->second : QString();
        }
        const auto *edit = qobject_cast<QLineEdit *>(end);
        const bool help = p.typingHelp && edit;
        // Only a text the user typed keeps the last good end; one written by code (a mapper's next
        // record) reads as what it is, or the record before's end would stand in for it.
        const bool typed = help && edit->isModified();
        const BoxReading reading = PickerAccess::readWithSettings(picker, text, help);
        // With start 18 December and last end 22 December, typing 10 December keeps the 22nd,
        // while code that sets the box to 10 December gets the 10th.
        if (reading.kind == BoxReading::Date) {
            // An end before the start is no end. The start as last taken, which typing help's mark also
            // reads: a rule changed since may read its box otherwise.
            const QDate start = p.followed ? p.date : picker.date();
            now = typed && start.isValid() && reading.date < start ? p.endDate : reading.date;
        } else if (reading.kind != BoxReading::Empty && typed) {
            // A typed text that is no date, or one outside the limits, leaves the last good end in
            // place.
            now = p.endDate;
        } else if (reading.kind == BoxReading::OutsideRange) {
            // Reached when the text was not typed under typing help: a date outside the limits is
            // then still reported as the one the box holds.
            now = reading.date;
        }
    }
    if (now == p.endDate)
        return;
    // Stored before the signal, so a handler that asks for the end gets the new one and a nested
    // refresh finds nothing changed. Nothing touches the picker after the signal, since a handler
    // may delete it.
    p.endDate = now;
    emit picker.endDateChanged(now);
}

// Moves the watching to the control that ctlItemEnd names now. It is cheap to repeat, so endDate()
// and setEndDate() simply call it first.
void RangePick::watchEnd(hvDatePicker &picker)
{
    hvDatePicker::Private &p = *picker.d;
    QWidget *end = endControl(picker);
    // Finding no control while none is watched is not enough to stop: connections may remain from
    // a control that has since been destroyed, and they and its end date must still be cleared.
    if (end == p.watchedEnd && (end || p.endConnections.isEmpty()))
        return;
    for (const QMetaObject::Connection &c : std::as_const(p.endConnections))
        QObject::disconnect(c);
    p.endConnections.clear();
    p.watchedEnd = end;
    // Cleared before the new control is read, or refreshEnd() could keep the old control's date as
    // the last good end.
    p.endDate = QDate();
    if (!end)
        return;
    QPointer<hvDatePicker> self(&picker);
    const auto refresh = [self] {
        if (self)
            refreshEnd(*self);
    };
    refresh();
    // A one-control box is the bound control: its typing help is the start's.
    attachTyping(picker);
    if (auto *edit = qobject_cast<QLineEdit *>(end)) {
        // Follows text set by code. While the user types, the box is marked as modified and the
        // end waits for editingFinished, so a half-typed date does not change it.
        p.endConnections << QObject::connect(edit, &QLineEdit::textChanged, &picker, [self, edit] {
            if (self && !edit->isModified())
                refreshEnd(*self);
        });
        // Typing help finishes first, so that refreshEnd() reads the box as it leaves it. The
        // picker is checked again in between because it may be gone by then.
        p.endConnections << QObject::connect(edit, &QLineEdit::editingFinished, &picker, [self] {
            if (self && self->d->typingEnd)
                self->d->typingEnd->finishEditing();
            if (self)
                refreshEnd(*self);
        });
    }
}

// Brings the end box's typing help in line with the settings: removed when help is off, the
// control is no line edit or the box is shared, otherwise one helper is created and moved along to
// each new control.
void RangePick::attachTyping(hvDatePicker &picker)
{
    hvDatePicker::Private &p = *picker.d;
    auto *edit = qobject_cast<QLineEdit *>(p.watchedEnd.data());
    if (!p.typingHelp || !edit || sharesControl(picker)) {
        delete p.typingEnd;
        return;
    }
    if (!p.typingEnd)
        p.typingEnd = new TypingHelp(&picker, true);
    p.typingEnd->attach(edit);
}

// The same settings that open() hands to the dialog, so that typed ranges are held to the limits a
// picked range has.
RangeRules RangePick::rulesOf(const hvDatePicker &picker)
{
    const hvDatePicker::Private &p = *picker.d;
    RangeRules rules;
    rules.minimum = p.minimumDate;
    rules.maximum = p.maximumDate;
    rules.minimumDays = p.minimumRangeDays;
    rules.maximumDays = p.maximumRangeDays;
    rules.spansClosedDays = p.rangeSpansClosedDays;
    return rules;
}

// Checks a start typed in its own box against the known end. It can only turn a good date into a
// refused one; other readings pass through unchanged. A shared box is left out because readTyped()
// judges both halves together.
BoxReading RangePick::checkTypedStart(const hvDatePicker &picker, BoxReading start, bool withRules)
{
    const hvDatePicker::Private &p = *picker.d;
    if (start.kind != BoxReading::Date || !p.typingHelp || !p.endDate.isValid() || !isRange(picker)
        || sharesControl(picker))
        return start;
    // The order of the two dates is checked in either case; the length and closed-day rules only
    // when withRules is set.
    const QString why = start.date > p.endDate
        ? QCoreApplication::translate("Kalendo::TypingHelp", "After the end, %1")
              .arg(PickerAccess::resultText(picker, p.endDate, QTime(), TextTime::None))
        : !withRules ? QString()
                     : RangeBand::refusalOf(start.date, p.endDate, rulesOf(picker),
                                            [&picker](QDate d) { return PickerAccess::dayInfo(picker, d); });
    if (!why.isEmpty()) {
        // The date itself stays in the reading; only its kind and reason change, so the caller can
        // still see which date was refused.
        start.kind = BoxReading::OutsideRange;
        start.reason = why;
    }
    return start;
}

// Judges a typed text in one of two ways: forEnd reads the end's own box against the start already
// taken, otherwise the text is a shared box with both dates. rewrite and preview are filled only
// when the text is accepted, so callers must not use them after a refusal.
BoxReading RangePick::readTyped(const hvDatePicker &picker, const QString &text, bool forEnd, QString *rewrite,
                                QString *preview)
{
    const hvDatePicker::Private &p = *picker.d;
    const RangeRules rules = rulesOf(picker);
    const auto dayInfo = [&picker](QDate d) { return PickerAccess::dayInfo(picker, d); };
    const auto styled = [&picker](const BoxReading &r) {
        return PickerAccess::resultText(picker, r.date, r.time);
    };
    const auto refuse = [](BoxReading r, const QString &reason) {
        r.kind = BoxReading::OutsideRange;
        r.reason = reason;
        return r;
    };
    const auto beforeStart = [&picker](QDate start) {
        return QCoreApplication::translate("Kalendo::TypingHelp", "Before the start, %1")
            .arg(PickerAccess::resultText(picker, start, QTime(), TextTime::None));
    };
    const QLocale locale;
    if (forEnd) {
        const BoxReading end = PickerAccess::readWithSettings(picker, text, true);
        if (end.kind != BoxReading::Date)
            return end;
        const QDate start = p.date;
        // Without a valid start there is nothing to compare with, and the end is accepted as read.
        if (start.isValid() && end.date < start)
            return refuse(end, beforeStart(start));
        if (start.isValid()) {
            const QString why = RangeBand::refusalOf(start, end.date, rules, dayInfo);
            if (!why.isEmpty())
                return refuse(end, why);
        }
        *rewrite = styled(end);
        *preview = locale.toString(end.date, QLocale::LongFormat, PickerAccess::calendar(picker));
        return end;
    }
    const auto parts = split(text);
    if (!parts) {
        BoxReading none;
        none.kind = BoxReading::NotADate;
        none.reason = QCoreApplication::translate("Kalendo::TypingHelp", "Not a range: type the start, a dash, the end");
        return none;
    }
    const BoxReading start = PickerAccess::readWithSettings(picker, parts->first, true);
    if (start.kind != BoxReading::Date)
        return start;
    BoxReading end;
    bool lone = false;
    const int day = parts->second.toInt(&lone);
    // A bare number is a day in the start's month: after a start of 18 December 2026, "22" means
    // 22 December 2026. A day the month lacks, such as 31 in November, makes an invalid date and
    // so NotADate.
    if (lone) {
        end.date = QDate(start.date.year(), start.date.month(), day);
        end.kind = end.date.isValid() ? BoxReading::Date : BoxReading::NotADate;
        end.reason = QCoreApplication::translate("Kalendo::TypingHelp", "Not a date");
    } else {
        end = PickerAccess::readWithSettings(picker, parts->second, true);
    }
    if (end.kind != BoxReading::Date)
        return end;
    // Equal dates pass this test, so a range may begin and end on the same day as far as the order
    // goes.
    if (end.date < start.date)
        return refuse(start, beforeStart(start.date));
    const QString why = RangeBand::refusalOf(start.date, end.date, rules, dayInfo);
    if (!why.isEmpty())
        return refuse(start, why);
    *rewrite = joined(styled(start), styled(end));
    const QCalendar calendar = PickerAccess::calendar(picker);
    *preview = locale.toString(start.date, QLocale::LongFormat, calendar) + EnDash
        + locale.toString(end.date, QLocale::LongFormat, calendar);
    // One box gives one reading, so the start stands for the whole range; the end reaches the
    // caller only through rewrite and preview.
    return start;
}

void RangePick::readProperties(hvDatePicker &picker, PropertyBag &bag)
{
    if (bag.contains(QStringLiteral("oCTLItemEnd")))
        picker.setCtlItemEnd(bag.ReadProperty(QStringLiteral("oCTLItemEnd")));
    // A key missing from the bag keeps the picker's current value, so the check below compares the
    // pair that will really be in force.
    const auto stored = [&bag](const QString &key, int absent) {
        return bag.contains(key) ? int(Value::toLong(bag.ReadProperty(key))) : absent;
    };
    const int min = stored(QStringLiteral("iMinRangeDays"), picker.d->minimumRangeDays);
    const int max = stored(QStringLiteral("iMaxRangeDays"), picker.d->maximumRangeDays);
    // Both limits are checked together before either is set, because the setters merely warn and
    // ignore a bad value, while a bad stored pair must fail the load. A maximum of 0 sets no upper
    // limit and so fits any minimum.
    if (min < 0 || max < 0 || (max > 0 && min > max))
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    // The maximum first when it opens room, so that neither step is refused on the way.
    if (max == 0 || max >= picker.d->minimumRangeDays) {
        // From 2..5 to 7..10, a minimum of 7 would be refused while the maximum is still 5.
        picker.setMaximumRangeDays(max);
        picker.setMinimumRangeDays(min);
    } else {
        // From 7..10 to 2..5, a maximum of 5 would be refused while the minimum is still 7.
        picker.setMinimumRangeDays(min);
        picker.setMaximumRangeDays(max);
    }
    if (bag.contains(QStringLiteral("bRangeSpansClosedDays")))
        picker.setRangeSpansClosedDays(Value::toBoolean(bag.ReadProperty(QStringLiteral("bRangeSpansClosedDays"))));
}

// Each key is written in its own call of attempt, so the caller can deal with the failure of one
// key apart from the others.
void RangePick::writeProperties(const hvDatePicker &picker, PropertyBag &bag,
                                const std::function<void(const std::function<void()> &)> &attempt)
{
    const hvDatePicker::Private &p = *picker.d;
    // Keys in lower case, as the bag stores them.
    attempt([&] { bag.WriteProperty(QStringLiteral("octlitemend"), p.ctlItemEnd, QVariant()); });
    attempt([&] {
        bag.WriteProperty(QStringLiteral("iminrangedays"), Value::longValue(p.minimumRangeDays), Value::longValue(0));
    });
    attempt([&] {
        bag.WriteProperty(QStringLiteral("imaxrangedays"), Value::longValue(p.maximumRangeDays), Value::longValue(0));
    });
    attempt([&] {
        bag.WriteProperty(QStringLiteral("brangespanscloseddays"), Value::boolean(p.rangeSpansClosedDays),
                          Value::boolean(true));
    });
}

RangePick::RangePick(hvDatePicker *picker, QWidget *bound)
    : m_picker(picker)
    , m_bound(bound)
{
}

bool RangePick::findEnd()
{
    // For a shared box the end is the bound control itself; readEnds() and write() tell the
    // one-box case by comparing the two pointers. It must run before them.
    m_end = sharesControl(*m_picker) ? m_bound.data() : endControl(*m_picker);
    return m_end;
}

// Reads both ends through the session's reader, whose second argument says whether the text is the
// end's. A shared box that does not split leaves both ends invalid, and open() then falls back on
// the last range.
void RangePick::readEnds(const Reader &read)
{
    if (m_end == m_bound) {
        const auto parts = split(textOf(m_bound));
        if (!parts)
            return;
        m_typedStart = read(parts->first, false);
        // "dec 18 - 22": a lone day is of the start's month.
        bool lone = false;
        const int day = parts->second.toInt(&lone);
        // Without a valid start there is no month to borrow, so the number goes to the reader like
        // any other text.
        if (lone && m_typedStart.date.isValid())
            m_typedEnd.date = QDate(m_typedStart.date.year(), m_typedStart.date.month(), day);
        else
            m_typedEnd = read(parts->second, true);
        return;
    }
    m_typedStart = read(textOf(m_bound), false);
    m_typedEnd = read(textOf(m_end), true);
}

// Completes the dialog's state with the range, replacing the date chosen for a single pick. Day
// rules applied afterwards may still move state.date, but the range keeps its ends.
void RangePick::open(frmHVCalendar::State &state, QDate today)
{
    const hvDatePicker::Private &p = *m_picker->d;
    RangeState range;
    // The ends the controls hold, else the last range picked, else no end at all.
    if (m_typedStart.date.isValid()) {
        range.start = m_typedStart.date;
        range.startTime = m_typedStart.time;
        // An end before the start is dropped, and the dialog opens with the start alone.
        if (m_typedEnd.date.isValid() && m_typedEnd.date >= range.start) {
            range.end = m_typedEnd.date;
            range.endTime = m_typedEnd.time;
        }
    } else if (p.lastPick.isValid() && p.lastRangeEnd.isValid()) {
        range.start = p.lastPickDate;
        range.startTime = p.lastPickTime;
        range.end = p.lastRangeEnd;
        range.endTime = p.lastRangeEndTime;
    }
    // Missing times are filled in order: the start takes the dialog's time, then the end takes the
    // start's. With a start typed as 09:30 and an end without a time, both are 09:30.
    if (!range.startTime.isValid())
        range.startTime = state.time;
    if (!range.endTime.isValid())
        range.endTime = range.startTime;
    range.minimumDays = p.minimumRangeDays;
    range.maximumDays = p.maximumRangeDays;
    range.spansClosedDays = p.rangeSpansClosedDays;
    range.presets = presetsFor(*m_picker, today);
    state.date = range.start.isValid() ? range.start : today;
    if (state.timeForm)
        state.time = range.start.isValid() ? range.endTime : range.startTime;
    state.range = range;
}

// Copies the result while the dialog still holds this pick, since the session resets the dialog
// right after. Without a range band the dates stay invalid and write() does nothing.
void RangePick::take(const frmHVCalendar &dialog)
{
    const RangeBand *band = dialog.rangeBand();
    if (!band)
        return;
    m_start = band->start();
    m_endDate = band->end();
    m_startTime = band->startTime();
    m_endTime = band->endTime();
}

// Writes the texts first, then the picker's record of the pick, then emits the signals. Each of
// these steps can run host code, so gone() is asked before the picker is touched again.
void RangePick::write(TextTime form, const std::function<bool()> &gone)
{
    // A range with one end missing is not written at all, so the controls keep what they had.
    if (!m_start.isValid() || !m_endDate.isValid())
        return;
    const bool withTime = form != TextTime::None;
    // Both texts are made before the first is written, because handlers of that write may delete
    // the picker.
    const QString startText = PickerAccess::resultText(*m_picker, m_start, m_startTime, form);
    const QString endText = PickerAccess::resultText(*m_picker, m_endDate, m_endTime, form);
    if (m_end == m_bound) {
        Automation::setProperty(m_bound, QStringLiteral("Text"), Value::text(joined(startText, endText)));
    } else {
        Automation::setProperty(m_bound, QStringLiteral("Text"), Value::text(startText));
        if (gone())
            return;
        // The start's handlers may have taken the end control away: the start alone is written then.
        if (!m_end)
            throw PlatformError(ErrorNumber::ObjectNotSet);
        Automation::setProperty(m_end, QStringLiteral("Text"), Value::text(endText));
    }
    if (gone())
        return;
    hvDatePicker::Private &p = *m_picker->d;
    // A pick without times is recorded from midnight to midnight, whatever times the dialog held.
    const QTime startTime = withTime ? m_startTime : QTime(0, 0);
    const QTime endTime = withTime ? m_endTime : QTime(0, 0);
    p.lastPickDate = m_start;
    p.lastPickTime = startTime;
    p.lastRangeEnd = m_endDate;
    p.lastRangeEndTime = endTime;
    PickerAccess::setStartDate(*m_picker, startText);
    if (gone())
        return;
    const QDateTime start = DateFormat::localMoment(m_start, startTime);
    const QDateTime end = DateFormat::localMoment(m_endDate, endTime);
    // Both moments are stored before the first signal, so a handler of lastPickChanged that asks
    // for lastPickEnd() already sees this range.
    p.lastPick = start;
    p.lastPickEnd = end;
    emit m_picker->lastPickChanged(start);
    if (gone())
        return;
    emit m_picker->lastPickEndChanged(end);
    if (gone())
        return;
    emit m_picker->rangePicked(start, end);
    if (gone())
        return;
    PickerAccess::refreshDate(*m_picker);
    if (gone())
        return;
    // Reads the end back from its control, which also covers one that did not announce its new
    // text.
    refreshEnd(*m_picker);
}

// --- The picker's range members --------------------------------------------

QVariant hvDatePicker::ctlItemEnd() const
{
    return d->ctlItemEnd;
}

void hvDatePicker::setCtlItemEnd(const QVariant &item)
{
    d->ctlItemEnd = item;
    // Moves the watching only if it had begun; otherwise the next endDate() or setEndDate() looks
    // the name up.
    if (d->watchedEnd || !d->endConnections.isEmpty())
        RangePick::watchEnd(*this);
    emit PropertyChanged(QStringLiteral("ctlItemEnd"));
}

QDate hvDatePicker::endDate() const
{
    // The cast is needed because reading the end may first set up the watching, which changes the
    // picker's data and can emit endDateChanged from within this getter.
    auto *self = const_cast<hvDatePicker *>(this);
    RangePick::watchEnd(*self);
    return d->endDate;
}

// Sets the control's text, not the stored date: the end date follows when refreshEnd() reads the
// box back, so it agrees with what the box shows. An invalid date empties the end.
void hvDatePicker::setEndDate(QDate date)
{
    RangePick::watchEnd(*this);
    QWidget *end = d->watchedEnd;
    if (!end) {
        qWarning("hvDatePicker::setEndDate: no end control; ctlItemEnd names none on the picker's form");
        return;
    }
    QString text;
    if (date.isValid())
        text = PickerAccess::resultText(*this, date, d->lastRangeEndTime);
    // Keeps the start and replaces the rest: "12/18 – 12/22" set to the 24th becomes "12/18 –
    // 12/24", and an invalid date leaves "12/18" alone.
    if (RangePick::sharesControl(*this)) {
        const QString now = textOf(end);
        const auto parts = RangePick::split(now);
        const QString start = parts ? parts->first : Text::trim(now);
        text = text.isEmpty() ? start : RangePick::joined(start, text);
    }
    QPointer<hvDatePicker> self(this);
    try {
        Automation::setProperty(end, QStringLiteral("Text"), Value::text(text));
    } catch (const PlatformError &e) {
        qWarning("hvDatePicker::setEndDate: the end control took no text: %ls", qUtf16Printable(e.description()));
        return;
    }
    // Handlers of the text change may have deleted the picker.
    if (self)
        RangePick::refreshEnd(*this);
}

QDateTime hvDatePicker::lastPickEnd() const
{
    return d->lastPickEnd;
}

int hvDatePicker::minimumRangeDays() const
{
    return d->minimumRangeDays;
}

void hvDatePicker::setMinimumRangeDays(int days)
{
    // A maximum of 0 is no limit: a minimum of 6 is refused under a maximum of 5 but accepted
    // under 0. A refused value changes nothing and emits nothing.
    if (days < 0 || (d->maximumRangeDays > 0 && days > d->maximumRangeDays)) {
        qWarning("hvDatePicker::setMinimumRangeDays: %d refused: not negative, and at most maximumRangeDays (%d)",
                 days, d->maximumRangeDays);
        return;
    }
    if (days == d->minimumRangeDays)
        return;
    d->minimumRangeDays = days;
    // A handler of PropertyChanged may delete the picker, so the second signal is sent only if it
    // is still there.
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("minimumRangeDays"));
    if (self)
        emit minimumRangeDaysChanged(days);
}

int hvDatePicker::maximumRangeDays() const
{
    return d->maximumRangeDays;
}

void hvDatePicker::setMaximumRangeDays(int days)
{
    // 0 passes whatever the minimum is, since it lifts the upper limit; any other value must leave
    // room for the minimum.
    if (days < 0 || (days > 0 && days < d->minimumRangeDays)) {
        qWarning("hvDatePicker::setMaximumRangeDays: %d refused: not negative, and 0 or at least minimumRangeDays (%d)",
                 days, d->minimumRangeDays);
        return;
    }
    if (days == d->maximumRangeDays)
        return;
    d->maximumRangeDays = days;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("maximumRangeDays"));
    if (self)
        emit maximumRangeDaysChanged(days);
}

bool hvDatePicker::rangeSpansClosedDays() const
{
    return d->rangeSpansClosedDays;
}

void hvDatePicker::setRangeSpansClosedDays(bool spans)
{
    if (spans == d->rangeSpansClosedDays)
        return;
    d->rangeSpansClosedDays = spans;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("rangeSpansClosedDays"));
    if (self)
        emit rangeSpansClosedDaysChanged(spans);
}

void hvDatePicker::setRangePresets(const QList<RangePreset> &presets)
{
    // From here on the defaults no longer apply, even when the list is empty. The preset functions
    // are not run now but when presetsFor() builds the choices, with the today of that moment.
    d->rangePresets = presets;
}

} // namespace Kalendo
