#include "picker/PickSession.h"

#include "picker/RangePick.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PlatformError.h"
#include "platform/TextServices.h"
#include "platform/Value.h"

#include <QLineEdit>

namespace Kalendo {

namespace {

const QString FallbackCaption = QStringLiteral("Halvane Software");
constexpr int NoBoundControlNumber = ErrorNumber::ObjectErrorBase + 514;

PlatformError noBoundControl()
{
    return PlatformError(NoBoundControlNumber, QStringLiteral("No object has been associated with the Control."));
}

PickSession *&openSession()
{
    thread_local PickSession *session = nullptr;
    return session;
}

QDate lowestDate()
{
    return QDate(frmHVCalendar::MinYear, 1, 1);
}

QDate highestDate()
{
    return QDate(frmHVCalendar::MaxYear, 12, 31);
}

} // namespace

PickSession::PickSession(hvDatePicker *picker)
    : m_picker(picker)
{
}

PickSession::~PickSession()
{
    if (openSession() == this)
        openSession() = nullptr;
}

PickSession *PickSession::open()
{
    return openSession();
}

void PickSession::resetDialog()
{
    // The open pick has yet to read its date: moving the dialog now would change what it writes.
    if (PickSession *session = open()) {
        session->m_resetDialogAfter = true;
        return;
    }
    frmHVCalendar::resetToToday();
}

void PickSession::run()
{
    // Before anything else: the open dialog belongs to the pick that opened it.
    if (open() || (frmHVCalendar::exists() && frmHVCalendar::instance()->isVisible())) {
        qWarning("hvDatePicker::Show: the calendar is already open for a pick; this pick is refused");
        return;
    }
    if (Text::trim(PickerAccess::data(*m_picker).caption).isEmpty()) {
        m_picker->setCaption(FallbackCaption);
        if (pickerGone())
            return;
    }
    const hvDatePicker::Private &p = PickerAccess::data(*m_picker);
    if (PickerAccess::namesNoControl(*m_picker))
        throw noBoundControl();
    if (!p.parentForm)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    if (!qobject_cast<QWidget *>(p.parentForm.data()))
        throw PlatformError(ErrorNumber::MemberNotFound);
    m_bound = PickerAccess::boundControl(*m_picker);
    if (!m_bound)
        throw noBoundControl();
    if (RangePick::isRange(*m_picker)) {
        m_range = std::make_unique<RangePick>(m_picker, m_bound);
        if (!m_range->findEnd())
            throw noBoundControl();
    }

    // Read once: the time read from the text box, the lists shown and the text written follow the same reading.
    if (p.useTime) {
        // PlatformError 13 for a TimeFormat that is no number.
        m_timeReading = TimeReading{Text::toNumber(p.timeFormat) == 0 ? frmHVCalendar::TimeForm::TwelveHour
                                                                      : frmHVCalendar::TimeForm::TwentyFourHour,
                                    PickerAccess::textTime(*m_picker) != TextTime::None};
    }
    // A control without a readable Text has nothing typed; its failure still comes after the dialog.
    try {
        if (m_range) {
            m_range->readEnds([this](const QString &text, bool end) {
                const Typed typed = readTyped(text, end);
                return RangePick::Reading{typed.date, typed.time};
            });
        } else {
            m_typed = readTyped(Value::toText(Automation::getProperty(m_bound, QStringLiteral("Text"))));
        }
    } catch (const PlatformError &) {
    }
    // Typing help asked the day rule of the typed date: host code that may have deleted the picker.
    if (pickerGone())
        return;

    const frmHVCalendar::State state = openingState();
    if (pickerGone())
        return;
    showDialog(state);
    if (!takeResult())
        return;
    write();
}

PickSession::Typed PickSession::readTyped(const QString &text, bool end) const
{
    const bool help = PickerAccess::data(*m_picker).typingHelp && qobject_cast<QLineEdit *>(m_bound.data());
    const bool withTime = m_timeReading && m_timeReading->carriesTime;
    const BoxReading reading = PickerAccess::readText(
        *m_picker, text, withTime, withTime && m_timeReading->form == frmHVCalendar::TimeForm::TwelveHour, help);
    if (pickerGone())
        return {};
    if (reading.kind == BoxReading::Date)
        return {reading.date, reading.time};
    // A refused typed text opens on the last good date typing help kept.
    const QDate lastGood = end ? PickerAccess::data(*m_picker).endDate : PickerAccess::data(*m_picker).date;
    if (help && reading.kind != BoxReading::Empty && lastGood.isValid())
        return {lastGood, QTime()};
    return {};
}

frmHVCalendar::State PickSession::openingState()
{
    frmHVCalendar::State state = openingDate();
    if (pickerGone())
        return state;
    if (m_range)
        m_range->open(state, frmHVCalendar::todayInRange());
    applyDayRules(state);
    return state;
}

frmHVCalendar::State PickSession::openingDate()
{
    frmHVCalendar::State state = frmHVCalendar::instance()->state();
    hvDatePicker::Private &p = PickerAccess::data(*m_picker);
    state.minimum = p.minimumDate;
    state.maximum = p.maximumDate;
    if (!m_timeReading) {
        // A date-only pick opens where the dialog was left, unless the box holds a date of the picker's style.
        state.timeForm.reset();
        if (m_typed.date.isValid())
            state.date = m_typed.date;
        return state;
    }
    if (Text::trim(p.startDate).isEmpty() || !p.openDate.isValid()) {
        // Into the dialog's years, as Initialize and Today take the clock. Only the opening: the last
        // pick's time, which setDate writes, changes with a confirmed pick alone.
        const QDateTime now = Clock::now();
        p.openDate = qBound(lowestDate(), now.date(), highestDate());
        p.openTime = now.time();
        PickerAccess::setStartDate(*m_picker, DateFormat::generalDate(QDateTime(p.openDate, p.openTime)));
        if (pickerGone())
            return state;
    }
    // What the user typed wins over the last pick; a date typed without a time keeps the last time.
    const hvDatePicker::Private &q = PickerAccess::data(*m_picker);
    state.date = m_typed.date.isValid() ? m_typed.date : q.openDate;
    state.timeForm = m_timeReading->form;
    state.time = m_typed.date.isValid() && m_typed.time.isValid() ? m_typed.time : q.openTime;
    return state;
}

void PickSession::applyDayRules(frmHVCalendar::State &state)
{
    const hvDatePicker::Private &p = PickerAccess::data(*m_picker);
    state.showWeekNumbers = p.showWeekNumbers;
    state.calendar = PickerAccess::calendar(*m_picker);
    state.localeDigits = p.localeDigits;
    state.noDayChoosable = false;
    if (!p.dayRules->active()) {
        state.dayInfo = nullptr;
        return;
    }
    // Shared: the dialog keeps the rules alive even when a rule deletes the picker.
    const std::shared_ptr<DayRules> rules = p.dayRules;
    state.dayInfo = [rules](QDate date) { return rules->info(date); };
    const QDate from = qBound(state.minimum, state.date.isValid() ? state.date : frmHVCalendar::instance()->date(),
                              state.maximum);
    // The typed or last date when it may be chosen, else the nearest such day after it, else before it.
    if (const std::optional<QDate> day = rules->nearestChoosable(from, state.minimum, state.maximum)) {
        state.date = *day;
        return;
    }
    state.date = state.minimum;
    state.noDayChoosable = true;
}

void PickSession::showDialog(const frmHVCalendar::State &state)
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    dialog->setCaption(PickerAccess::data(*m_picker).caption);
    dialog->showState(state);
    // Only an OK (or a double click on a day) clears the flag, so a cancelled dialog writes nothing.
    dialog->setCancelled(true);
    openSession() = this;
    dialog->showModal(m_picker);
}

bool PickSession::takeResult()
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    const bool confirmed = !dialog->isCancelled();
    m_date = dialog->date();
    if (m_range)
        m_range->take(*dialog);
    m_time = QTime(0, 0);
    const QString hour = dialog->tHour();
    const QString minute = dialog->tMin();
    const QString period = dialog->tPeriod();
    // This pick's range was its own: the next picker's Initialize and the next pick find the full range.
    dialog->setDateRange(lowestDate(), highestDate());
    openSession() = nullptr;
    if (m_resetDialogAfter)
        resetDialog();
    if (pickerGone() || !confirmed)
        return false;
    if (m_timeReading) {
        if (!m_timeReading->carriesTime)
            return false;
        const bool twelveHour = m_timeReading->form == frmHVCalendar::TimeForm::TwelveHour;
        m_time = QTime(PickerAccess::hourOf(hour, period, twelveHour), minute.toInt());
        if (!m_time.isValid())
            m_time = QTime(0, 0);
    }
    return true;
}

void PickSession::write()
{
    // UseTime and TimeFormat as the pick read them when it started: a host that switches them during the
    // pick changes the next one. A pick that got here with UseTime carries its time (takeResult).
    const TextTime form = !m_timeReading ? TextTime::None
        : m_timeReading->form == frmHVCalendar::TimeForm::TwelveHour ? TextTime::TwelveHour
                                                                     : TextTime::TwentyFourHour;
    if (m_range) {
        m_range->write(form, [this] { return pickerGone(); });
        return;
    }
    const QString text = PickerAccess::resultText(*m_picker, m_date, m_time, form);
    Automation::setProperty(m_bound, QStringLiteral("Text"), Value::text(text));
    // The bound control's handlers may have deleted the picker, or started another pick that moved the
    // shared dialog: what follows is this pick's own result.
    if (pickerGone())
        return;
    hvDatePicker::Private &p = PickerAccess::data(*m_picker);
    p.lastPickDate = m_date;
    p.lastPickTime = m_time;
    p.openDate = m_date;
    p.openTime = m_time;
    PickerAccess::setStartDate(*m_picker, text);
    if (pickerGone())
        return;
    const QDateTime lastPick = DateFormat::localMoment(m_date, m_time);
    PickerAccess::data(*m_picker).lastPick = lastPick;
    emit m_picker->picked(lastPick);
    if (pickerGone())
        return;
    emit m_picker->lastPickChanged(lastPick);
    if (pickerGone())
        return;
    // A bound control that tells no text change (or told it while focused) still reports its new date.
    PickerAccess::refreshDate(*m_picker);
}

} // namespace Kalendo
