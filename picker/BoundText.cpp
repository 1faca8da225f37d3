#include "picker/BoundText.h"

#include "calendar/frmHVCalendar.h"
#include "core/TypingReasons.h"
#include "picker/RangePick.h"
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/CalendarSystem.h"
#include "platform/DateFormat.h"
#include "platform/DateReader.h"
#include "platform/PlatformError.h"
#include "platform/TextServices.h"
#include "platform/Value.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace Kalendo {

namespace BoundText {

QDate lowestDate()
{
    return QDate(frmHVCalendar::MinYear, 1, 1);
}

QDate highestDate()
{
    return QDate(frmHVCalendar::MaxYear, 12, 31);
}

} // namespace BoundText

using BoundText::highestDate;
using BoundText::lowestDate;

namespace {

// The date part of a text in a picker's own style; nothing when the style cannot read it back.
std::optional<QDate> readOwnStyle(int hvFormat, const QString &sCustom, const QString &text, const QCalendar &calendar)
{
    switch (hvFormat) {
    case hvDatePicker::SmallDate:
        return DateFormat::parsePattern(text, QStringLiteral("MM/DD/YYYY"), calendar);
    case hvDatePicker::MedDate:
        return DateFormat::parsePattern(text, QStringLiteral("mmm dd, yyyy"), calendar);
    case hvDatePicker::LongDate:
        return DateFormat::parsePattern(text, QStringLiteral("mmmm dd, yyyy"), calendar);
    case hvDatePicker::Custom:
        return DateFormat::parseWritten(text, sCustom, calendar);
    default:
        return std::nullopt;
    }
}

// A custom pattern the reader cannot read back (a two-digit year, a week, a time): its own texts are only
// recognised by writing a candidate date with it.
bool unreadableCustom(int hvFormat, const QString &sCustom, const QCalendar &calendar)
{
    if (hvFormat != hvDatePicker::Custom || sCustom.isEmpty())
        return false;
    const QDate probe(2001, 11, 23);
    const QString written = DateFormat::format(QDateTime(probe, QTime(0, 0)), sCustom, Qt::Sunday,
                                               DateFormat::FirstWeek::Jan1, calendar);
    return readOwnStyle(hvFormat, sCustom, written, calendar) != probe;
}

// The numbers of a text and what stands between them, leading zeros aside: "4/5/26" and "04/05/26" agree.
QStringList numberShape(const QString &text)
{
    QStringList parts;
    QString run;
    bool digits = false;
    for (const QChar c : text) {
        if (c.isDigit() != digits && !run.isEmpty()) {
            parts << (digits ? QString::number(run.toLongLong()) : run.trimmed());
            run.clear();
        }
        digits = c.isDigit();
        run += c;
    }
    if (!run.isEmpty())
        parts << (digits ? QString::number(run.toLongLong()) : run.trimmed());
    return parts;
}

// A date typed under an unreadable custom pattern: numbers the pattern could have written are read in the
// pattern's order, never in another one; numbers it could not have written are no date.
std::optional<QDate> checkedAgainstPattern(const QString &text, QDate read, const QString &sCustom,
                                          const QCalendar &calendar)
{
    const auto written = [&sCustom, &calendar](QDate date) {
        return DateFormat::format(QDateTime(date, QTime(0, 0)), sCustom, Qt::Sunday, DateFormat::FirstWeek::Jan1,
                                  calendar);
    };
    const QStringList shape = numberShape(text);
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(read);
    const QDate swapped = calendar.dateFromParts(parts.year, parts.day, parts.month);
    for (const QDate candidate : {read, swapped}) {
        if (candidate.isValid() && numberShape(written(candidate)) == shape)
            return candidate;
    }
    const bool numbersOnly = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })
        && !text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('-'));
    if (numbersOnly)
        return std::nullopt;
    return read;
}

// Which of day and month a style writes first in numbers; None for styles that write the month's name.
DateFormat::NumericOrder numericOrder(int hvFormat, const QString &sCustom)
{
    if (hvFormat == hvDatePicker::SmallDate)
        return DateFormat::NumericOrder::MonthFirst;
    if (hvFormat != hvDatePicker::Custom)
        return DateFormat::NumericOrder::None;
    // The first day (d, dd) and month (m, mm) token of the pattern, quoted text skipped.
    const QString pattern = sCustom.toLower();
    int day = -1;
    int month = -1;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        qsizetype k = i;
        while (k < pattern.size() && pattern.at(k) == c)
            ++k;
        if (c == QLatin1Char('d') && k - i <= 2 && day < 0)
            day = int(i);
        else if (c == QLatin1Char('m') && month < 0)
            month = k - i <= 2 ? int(i) : int(pattern.size()) + 1;
        i = k;
    }
    if (day < 0 || month < 0 || month > pattern.size())
        return DateFormat::NumericOrder::None;
    return day < month ? DateFormat::NumericOrder::DayFirst : DateFormat::NumericOrder::MonthFirst;
}

// True when \a text is what the user typed into the picker's box, not what the picker or code wrote there.
bool typedByUser(const hvDatePicker &picker, const QString &text)
{
    // The box typing help watches: a user types only into a box the picker follows.
    const auto *edit = qobject_cast<const QLineEdit *>(PickerAccess::data(picker).watched.data());
    return edit && edit->isModified() && edit->text() == text;
}

// A time after the date, as the time lists of one form write it; the rest of the text before it.
struct TimeSplit {
    QString rest;
    QTime time;
};

std::optional<TimeSplit> splitTime(const QString &text, bool twelveHour)
{
    static const QRegularExpression twelve(QStringLiteral("^(.*\\S)\\s+(\\d{1,2}):(\\d{2})\\s+(AM|PM)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression twentyFour(QStringLiteral("^(.*\\S)\\s+(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = (twelveHour ? twelve : twentyFour).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(2).toInt();
    const bool hourFits = twelveHour ? hour >= 1 && hour <= 12 : hour <= 23;
    const QTime time(PickerAccess::hourOf(match.captured(2), match.captured(4), twelveHour), match.captured(3).toInt());
    if (!hourFits || !time.isValid())
        return std::nullopt;
    return TimeSplit{match.captured(1), time};
}

using TypingReasons::dayText;
using TypingReasons::typingText;

// \a time as the time lists of \a form write it ("3:05 PM", "15:05").
QString formTimeText(TextTime form, QTime time)
{
    if (form == TextTime::TwelveHour)
        return QStringLiteral("%1:%2 %3")
            .arg((time.hour() + 11) % 12 + 1)
            .arg(time.minute(), 2, 10, QLatin1Char('0'))
            .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    return time.toString(QStringLiteral("HH:mm"));
}

// Watches a bound control that has no "editing finished": its date is read again when it loses the focus.
class FocusOutWatch : public QObject
{
public:
    FocusOutWatch(QObject *parent, std::function<void()> onFocusOut)
        : QObject(parent)
        , m_onFocusOut(std::move(onFocusOut))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onFocusOut();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocusOut;
};

} // namespace

QString PickerAccess::FormatResult(const hvDatePicker &picker, QDate date, const QString &timeText)
{
    return FormatResult(picker, date, timeText, picker.d->useTime);
}

QString PickerAccess::FormatResult(const hvDatePicker &picker, QDate date, const QString &timeText, bool useTime)
{
    const hvDatePicker::Private &p = *picker.d;
    // The date and its midnight apart: a day whose midnight the local clocks skip still formats.
    // Only the wall-clock parts are written, so no zone is asked (a local value reads the zone file).
    const QDateTime day(date, QTime(0, 0), Qt::UTC);
    QString datePart;
    const QCalendar calendar = PickerAccess::calendar(picker);
    auto format = [&day, &calendar](const QString &pattern) {
        return DateFormat::format(day, pattern, Qt::Sunday, DateFormat::FirstWeek::Jan1, calendar);
    };
    switch (p.hvFormat) {
    case hvDatePicker::SmallDate:
        datePart = format(QStringLiteral("MM/DD/YYYY"));
        break;
    case hvDatePicker::MedDate:
        datePart = format(QStringLiteral("mmm dd, yyyy"));
        break;
    case hvDatePicker::LongDate:
        datePart = format(QStringLiteral("mmmm dd, yyyy"));
        break;
    case hvDatePicker::Custom:
        datePart = p.sCustom.isEmpty() ? DateFormat::generalDate(day, calendar) : format(p.sCustom);
        break;
    default:
        break;
    }
    const QString text = useTime ? datePart + QLatin1Char(' ') + timeText : datePart;
    return p.localeDigits ? withLocaleDigits(text, QLocale()) : text;
}


BoxReading PickerAccess::readText(const hvDatePicker &picker, const QString &typedText, bool withTime, bool twelveHour,
                                  bool typingHelp)
{
    BoxReading reading;
    const hvDatePicker::Private &p = *picker.d;
    const QCalendar calendar = PickerAccess::calendar(picker);
    // Another calendar or the locale's digits: its texts are read in ASCII digits, whichever were typed.
    QString text = Text::trim(p.localeDigits || !isGregorian(calendar) ? withAsciiDigits(typedText) : typedText);
    if (text.isEmpty())
        return reading;
    // The picker's own reasons in the digits of its texts; a host's day note stays as the host wrote it.
    const auto inOwnDigits = [&p](const QString &reason) {
        return p.localeDigits ? withLocaleDigits(reason, QLocale()) : reason;
    };
    auto refuse = [&reading, &inOwnDigits](const QString &reason) {
        reading.kind = BoxReading::NotADate;
        reading.reason = inOwnDigits(reason);
        return reading;
    };
    QTime time;
    if (withTime) {
        // Typing help also takes the other clock's form and the forms people type; the text it writes is the picker's.
        std::optional<TimeSplit> split = splitTime(text, twelveHour);
        if (!split && typingHelp)
            split = splitTime(text, !twelveHour);
        if (split) {
            text = split->rest;
            time = split->time;
        } else if (typingHelp) {
            const DateFormat::TypedTime typed = DateFormat::splitTypedTime(text);
            if (typed.kind == DateFormat::TypedTime::NotATime)
                return refuse(typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Not a time")));
            if (typed.kind == DateFormat::TypedTime::Time) {
                text = typed.rest;
                time = typed.time;
            }
        }
    }
    // A text the user typed is read as the user meant it; one the picker or code wrote, as written.
    const bool typed = typingHelp && typedByUser(picker, typedText);
    std::optional<QDate> date = typed ? std::nullopt : readOwnStyle(p.hvFormat, p.sCustom, text, calendar);
    QString reason;
    if (typingHelp && !date) {
        const int hvFormat = p.hvFormat;
        const QString sCustom = p.sCustom;
        const DateFormat::TypedContext context{
            QLocale(), QDate(), p.minimumDate, p.maximumDate,
            [hvFormat, sCustom, calendar](const QString &t) { return readOwnStyle(hvFormat, sCustom, t, calendar); },
            typed ? numericOrder(hvFormat, sCustom) : DateFormat::NumericOrder::None, calendar};
        DateFormat::TypedReading typedReading = DateFormat::readTypedText(text, context);
        const bool unreadable = unreadableCustom(hvFormat, sCustom, calendar);
        if (!typedReading.date && !typed && unreadable) {
            // Written by the picker or code in the pattern's own order, which the locale's may not read.
            DateFormat::TypedContext ordered = context;
            ordered.ownOrder = numericOrder(hvFormat, sCustom);
            DateFormat::TypedReading again = DateFormat::readTypedText(text, ordered);
            if (again.date)
                typedReading = again;
        }
        date = typedReading.date;
        reason = typedReading.reason;
        if (date && unreadable)
            date = checkedAgainstPattern(text, *date, sCustom, calendar);
    }
    if (!date)
        return refuse(reason.isEmpty() ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Not a date")) : reason);
    if (typingHelp && (*date < p.minimumDate || *date > p.maximumDate)) {
        reading.kind = BoxReading::OutsideRange;
        reading.date = *date;
        reading.reason = *date < p.minimumDate
            ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Before %1")).arg(dayText(p.minimumDate, calendar))
            : typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "After %1")).arg(dayText(p.maximumDate, calendar));
        // Another calendar's year outside the years the range touches: the year box's own message.
        const YearSpan years = yearsSpanned(calendar, p.minimumDate, p.maximumDate);
        const int year = calendar.partsFromDate(*date).year;
        if (!isGregorian(calendar) && (year < years.first || year > years.last))
            reading.reason = frmHVCalendar::tr("Invalid year!  Year must be between %1 and %2.")
                                 .arg(years.first)
                                 .arg(years.last);
        reading.reason = inOwnDigits(reading.reason);
        // Beyond the years a pick offers, the date is no value: only the reason is kept.
        if (*date < lowestDate() || *date > highestDate()) {
            reading.kind = BoxReading::NotADate;
            reading.date = QDate();
        }
        return reading;
    }
    if (*date < lowestDate() || *date > highestDate())
        return refuse(typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Not a date")));
    if (typingHelp) {
        // The host's day rules limit what may be typed as they limit what may be picked.
        const DayInfo day = dayInfo(picker, *date);
        if (!day.selectable) {
            reading.kind = BoxReading::OutsideRange;
            reading.date = *date;
            reading.reason = day.note.isEmpty()
                ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "This day cannot be chosen"))
                : day.note;
            return reading;
        }
    }
    reading.kind = BoxReading::Date;
    reading.date = *date;
    reading.time = time;
    return reading;
}

BoxReading PickerAccess::readBox(const hvDatePicker &picker)
{
    const hvDatePicker::Private &p = *picker.d;
    QWidget *bound = p.watched ? p.watched.data() : boundControl(picker);
    if (!bound)
        return {};
    QString text;
    try {
        text = Value::toText(Automation::getProperty(bound, QStringLiteral("Text")));
    } catch (const PlatformError &) {
        return {};
    }
    // A control holding both ends: its date is the start.
    const bool typingHelp = p.typingHelp && qobject_cast<QLineEdit *>(bound);
    const QPointer<const hvDatePicker> alive(&picker);
    const BoxReading reading = readWithSettings(picker, RangePick::startPart(picker, text), typingHelp);
    // The reading asks the day rule, host code that may have deleted the picker.
    if (!alive || !typingHelp || !typedByUser(picker, text))
        return reading;
    // A start the user typed after the end is refused as a typed end before the start is.
    return RangePick::checkTypedStart(picker, reading, false);
}

TextTime PickerAccess::textTime(const hvDatePicker &picker)
{
    const hvDatePicker::Private &p = *picker.d;
    if (!p.useTime)
        return TextTime::None;
    if (p.timeFormat == QLatin1String("0"))
        return TextTime::TwelveHour;
    if (p.timeFormat == QLatin1String("1"))
        return TextTime::TwentyFourHour;
    return TextTime::None;
}

QString PickerAccess::resultText(const hvDatePicker &picker, QDate date, QTime time)
{
    return resultText(picker, date, time, textTime(picker));
}

QString PickerAccess::resultText(const hvDatePicker &picker, QDate date, QTime time, TextTime form)
{
    const bool withTime = form != TextTime::None;
    return FormatResult(picker, date, withTime ? formTimeText(form, time.isValid() ? time : QTime(0, 0)) : QString(),
                        withTime);
}

BoxReading PickerAccess::readWithSettings(const hvDatePicker &picker, const QString &text, bool typingHelp)
{
    const TextTime form = textTime(picker);
    return readText(picker, text, form != TextTime::None, form == TextTime::TwelveHour, typingHelp);
}

int PickerAccess::hourOf(const QString &hourText, const QString &period, bool twelveHour)
{
    int hour = hourText.toInt();
    if (twelveHour) {
        const QString p = Text::upper(Text::trim(period));
        if (p == QLatin1String("PM") && hour < 12)
            hour += 12;
        else if (p == QLatin1String("AM") && hour == 12)
            hour = 0;
    }
    return hour;
}

QString PickerAccess::timeText(const hvDatePicker &picker, QTime time)
{
    return formTimeText(picker.d->timeFormat == QLatin1String("0") ? TextTime::TwelveHour : TextTime::TwentyFourHour,
                        time);
}

QDate PickerAccess::valueOf(const hvDatePicker &picker, const BoxReading &reading)
{
    const hvDatePicker::Private &p = *picker.d;
    switch (reading.kind) {
    case BoxReading::Date:
        return reading.date;
    case BoxReading::Empty:
        return QDate();
    default:
        break;
    }
    // Typed by the user: typing help keeps the last good date, so a mapper never writes junk or a null.
    const auto *edit = qobject_cast<const QLineEdit *>(p.watched.data());
    if (p.typingHelp && edit && edit->isModified())
        return p.date;
    return reading.kind == BoxReading::OutsideRange ? reading.date : QDate();
}

void PickerAccess::refreshDate(hvDatePicker &picker)
{
    picker.d->dateChangePending = false;
    // The reading asks the day rule, host code that may delete the picker: nothing of it is read before.
    const QPointer<hvDatePicker> self(&picker);
    const BoxReading reading = readBox(picker);
    if (!self)
        return;
    hvDatePicker::Private &p = *picker.d;
    const QDate now = p.watched ? valueOf(picker, reading) : QDate();
    if (now == p.date)
        return;
    p.date = now;
    emit picker.dateChanged(now);
}

void PickerAccess::watchBound(hvDatePicker &picker)
{
    hvDatePicker::Private &p = *picker.d;
    QWidget *bound = boundControl(picker);
    if (bound == p.watched && (bound || p.watchConnections.isEmpty()))
        return;
    for (const QMetaObject::Connection &c : std::as_const(p.watchConnections))
        QObject::disconnect(c);
    p.watchConnections.clear();
    delete p.focusWatch;
    p.watched = bound;
    p.dateChangePending = false;
    // The first control followed gives the value silently; a later one is reported by the caller.
    if (!std::exchange(p.followed, true)) {
        p.date = QDate();
        if (bound) {
            // The reading may ask a day rule, host code that may delete the picker.
            const QPointer<hvDatePicker> alive(&picker);
            const BoxReading reading = readBox(picker);
            if (!alive)
                return;
            p.date = valueOf(picker, reading);
        }
    }
    if (p.typing)
        p.typing->attach(qobject_cast<QLineEdit *>(bound));
    if (!bound)
        return;
    QPointer<hvDatePicker> self(&picker);
    // A change while the user is typing waits for the edit to finish: never a dateChanged per keystroke.
    const auto changed = [self, bound] {
        if (!self)
            return;
        if (bound->hasFocus())
            self->d->dateChangePending = true;
        else
            refreshDate(*self);
    };
    if (auto *edit = qobject_cast<QLineEdit *>(bound)) {
        p.watchConnections << QObject::connect(edit, &QLineEdit::textChanged, &picker, [self, edit] {
            // A host's setText() (not the user's typing) counts at once.
            if (self && !edit->isModified())
                refreshDate(*self);
        });
        p.watchConnections << QObject::connect(edit, &QLineEdit::editingFinished, &picker, [self] {
            if (!self)
                return;
            if (self->d->typing)
                self->d->typing->finishEditing();
            if (self)
                refreshDate(*self);
        });
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(bound))
        p.watchConnections << QObject::connect(combo, &QComboBox::currentTextChanged, &picker, changed);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(bound))
        p.watchConnections << QObject::connect(text, &QPlainTextEdit::textChanged, &picker, changed);
    else if (auto *rich = qobject_cast<QTextEdit *>(bound))
        p.watchConnections << QObject::connect(rich, &QTextEdit::textChanged, &picker, changed);
    p.focusWatch = new FocusOutWatch(bound, [self] {
        if (self && self->d->dateChangePending)
            refreshDate(*self);
    });
    bound->installEventFilter(p.focusWatch);
}


} // namespace Kalendo
