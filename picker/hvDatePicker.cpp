#include "picker/hvDatePicker.h"

#include "about/frmAbout.h"
#include "calendar/frmHVCalendar.h"
#include "picker/PickSession.h"
#include "picker/PickerAccessible.h"
#include "picker/PickerPicture.h"
#include "picker/RangePick.h"
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/ClassTable.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/DateReader.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/TextServices.h"
#include "platform/Value.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>


namespace Kalendo {

namespace {

const QString DefaultCaption = QStringLiteral("Halvane DatePicker Control");

short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

bool isNoControl(const QVariant &item)
{
    return Value::isEmpty(item) || Value::equals(item, Value::text(QString()))
        || Value::equals(item, Value::integer(0));
}

// The earliest and latest dates a pick can offer.
QDate lowestDate()
{
    return QDate(frmHVCalendar::MinYear, 1, 1);
}

QDate highestDate()
{
    return QDate(frmHVCalendar::MaxYear, 12, 31);
}

// A stored range end: a day is a day even where the local clocks skip its midnight.
QVariant dateValue(QDate date)
{
    return Value::date(DateFormat::localMoment(date, QTime(0, 0)));
}

// The date part of a text in a picker's own style; nothing when the style cannot read it back.
std::optional<QDate> readOwnStyle(int hvFormat, const QString &sCustom, const QString &text)
{
    switch (hvFormat) {
    case hvDatePicker::SmallDate:
        return DateFormat::parsePattern(text, QStringLiteral("MM/DD/YYYY"));
    case hvDatePicker::MedDate:
        return DateFormat::parsePattern(text, QStringLiteral("mmm dd, yyyy"));
    case hvDatePicker::LongDate:
        return DateFormat::parsePattern(text, QStringLiteral("mmmm dd, yyyy"));
    case hvDatePicker::Custom:
        if (!sCustom.isEmpty())
            return DateFormat::parsePattern(text, sCustom);
        {
            // The general date text: whatever the platform reads, if it writes it back the same.
            QDate d;
            QTime t;
            if (DateFormat::tryParseParts(text, d, t) && DateFormat::generalDate(QDateTime(d, QTime(0, 0))) == text)
                return d;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A custom pattern the reader cannot read back (a two-digit year, a week, a time): its own texts are only
// recognised by writing a candidate date with it.
bool unreadableCustom(int hvFormat, const QString &sCustom)
{
    if (hvFormat != hvDatePicker::Custom || sCustom.isEmpty())
        return false;
    const QDate probe(2001, 11, 23);
    const QString written = DateFormat::format(QDateTime(probe, QTime(0, 0)), sCustom, Qt::Sunday,
                                               DateFormat::FirstWeek::Jan1);
    return readOwnStyle(hvFormat, sCustom, written) != probe;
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
std::optional<QDate> checkedAgainstPattern(const QString &text, QDate read, const QString &sCustom)
{
    const auto written = [&sCustom](QDate date) {
        return DateFormat::format(QDateTime(date, QTime(0, 0)), sCustom, Qt::Sunday, DateFormat::FirstWeek::Jan1);
    };
    const QStringList shape = numberShape(text);
    const QDate swapped(read.year(), read.day(), read.month());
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

QString typingText(const char *text)
{
    return QCoreApplication::translate("Kalendo::TypingHelp", text);
}

// A range end as a reason names it: the locale's long date without its weekday.
QString dayText(QDate date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*"));
    format.remove(weekday);
    return locale.toString(date, format.trimmed());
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

// A setting that changes how the box reads: the value is read again, with dateChanged when it changed.
void reread(hvDatePicker *picker)
{
    if (!PickerAccess::data(*picker).followed)
        return;
    QPointer<hvDatePicker> self(picker);
    PickerAccess::watchBound(*picker);
    if (self)
        PickerAccess::refreshDate(*picker);
}

// At load time, not with the first picker: a form description names the class before any picker exists.
[[maybe_unused]] const bool registered = [] {
    ClassTable::registerClass(QStringLiteral("Kalendo.hvDatePicker"),
                              [](QWidget *parent) -> QWidget * { return new hvDatePicker(parent); });
    return true;
}();

} // namespace


hvDatePicker::hvDatePicker(QWidget *parent)
    : UserControl(parent)
    , d(std::make_unique<Private>())
{
    d->minimumDate = lowestDate();
    d->maximumDate = highestDate();
    PickerAccessible::installFactory();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(PickerAccess::picCalRect().size());
    if (!createdByContainer())
        Initialize();
}

hvDatePicker::~hvDatePicker() = default;

QObject *hvDatePicker::ParentForm() const
{
    return d->parentForm.data();
}

void hvDatePicker::setParentForm(QObject *form)
{
    d->parentForm = form;
}

bool hvDatePicker::UseTime() const
{
    return d->useTime;
}

void hvDatePicker::setUseTime(bool useTime)
{
    d->useTime = useTime;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("UseTime"));
    if (self)
        reread(this);
}

QString hvDatePicker::TimeFormat() const
{
    return d->timeFormat;
}

void hvDatePicker::setTimeFormat(const QString &timeFormat)
{
    d->timeFormat = timeFormat;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("TimeFormat"));
    if (self)
        reread(this);
}

QString hvDatePicker::sCustom() const
{
    return d->sCustom;
}

void hvDatePicker::setSCustom(const QString &pattern)
{
    d->sCustom = pattern;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("sCustom"));
    if (self)
        reread(this);
}

QString hvDatePicker::Caption() const
{
    return d->caption;
}

void hvDatePicker::setCaption(const QString &caption)
{
    d->caption = caption;
    emit PropertyChanged(QStringLiteral("Caption"));
}

QVariant hvDatePicker::ctlItem() const
{
    return d->ctlItem;
}

void hvDatePicker::setCtlItem(const QVariant &item)
{
    d->ctlItem = item;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("ctlItem"));
    if (self)
        reread(this);
}

hvDatePicker::hvDateType hvDatePicker::hvFormat() const
{
    return hvDateType(d->hvFormat);
}

void hvDatePicker::setHvFormat(int format)
{
    d->hvFormat = format;
    QPointer<hvDatePicker> self(this);
    emit PropertyChanged(QStringLiteral("hvFormat"));
    if (self)
        reread(this);
}

QDate hvDatePicker::minimumDate() const
{
    return d->minimumDate;
}

void hvDatePicker::setMinimumDate(QDate date)
{
    setDateRange(date, d->maximumDate);
}

QDate hvDatePicker::maximumDate() const
{
    return d->maximumDate;
}

void hvDatePicker::setMaximumDate(QDate date)
{
    setDateRange(d->minimumDate, date);
}

bool hvDatePicker::setDateRange(QDate min, QDate max)
{
    // A warning, not an exception: these setters are reached from uic's code, QUiLoader, Designer, mappers
    // and queued calls, none of which can take one.
    if (!min.isValid() || !max.isValid() || min < lowestDate() || max > highestDate() || min > max) {
        qWarning("hvDatePicker::setDateRange: %ls: the range must lie within 1900-01-01..2100-12-31, minimum first",
                 qUtf16Printable(PlatformError(ErrorNumber::InvalidPropertyValue).description()));
        return false;
    }
    const bool minChanged = min != d->minimumDate;
    const bool maxChanged = max != d->maximumDate;
    d->minimumDate = min;
    d->maximumDate = max;
    QPointer<hvDatePicker> self(this);
    if (minChanged) {
        emit PropertyChanged(QStringLiteral("minimumDate"));
        if (self)
            emit minimumDateChanged(min);
    }
    if (maxChanged && self) {
        emit PropertyChanged(QStringLiteral("maximumDate"));
        if (self)
            emit maximumDateChanged(max);
    }
    return true;
}

QDateTime hvDatePicker::lastPick() const
{
    return d->lastPick;
}

QDate hvDatePicker::date() const
{
    // The box as it stands, also while the user is still typing in it: a save by a shortcut stores what
    // the user sees. Finding the bound control on first use is the only thing this does besides reading.
    auto *self = const_cast<hvDatePicker *>(this);
    // Watching reads the box, which may ask a day rule that deletes the picker.
    const QPointer<hvDatePicker> alive(self);
    PickerAccess::watchBound(*self);
    if (!alive || !d->watched)
        return QDate();
    const BoxReading reading = PickerAccess::readBox(*this);
    if (!alive)
        return QDate();
    return PickerAccess::valueOf(*this, reading);
}

void hvDatePicker::setDate(QDate date)
{
    QPointer<hvDatePicker> self(this);
    PickerAccess::watchBound(*this);
    if (!self)
        return;
    QWidget *bound = d->watched;
    if (!bound) {
        qWarning("hvDatePicker::setDate: no bound control; ctlItem names none on the picker's form");
        return;
    }
    QString text;
    if (date.isValid())
        text = PickerAccess::resultText(*this, date, d->lastPickTime);
    try {
        Automation::setProperty(bound, QStringLiteral("Text"), Value::text(text));
    } catch (const PlatformError &e) {
        qWarning("hvDatePicker::setDate: the bound control took no text: %ls", qUtf16Printable(e.description()));
        return;
    }
    if (self)
        PickerAccess::refreshDate(*this);
}

bool hvDatePicker::typingHelp() const
{
    return d->typingHelp;
}

void hvDatePicker::setTypingHelp(bool on)
{
    if (on == d->typingHelp)
        return;
    d->typingHelp = on;
    if (on && !d->typing)
        d->typing = new TypingHelp(this);
    else if (!on)
        delete d->typing;
    QPointer<hvDatePicker> self(this);
    PickerAccess::watchBound(*this);
    if (!self)
        return;
    if (d->typing)
        d->typing->attach(qobject_cast<QLineEdit *>(d->watched.data()));
    if (RangePick::isRange(*this)) {
        RangePick::watchEnd(*this);
        RangePick::attachTyping(*this);
    }
    emit PropertyChanged(QStringLiteral("typingHelp"));
    if (self)
        emit typingHelpChanged(on);
    if (self)
        PickerAccess::refreshDate(*this);
}

void hvDatePicker::showEvent(QShowEvent *event)
{
    UserControl::showEvent(event);
    // The bound control is on the form by now.
    PickerAccess::watchBound(*this);
}

void hvDatePicker::ShowAboutbox()
{
    frmAbout::ShowAboutbox();
}

void hvDatePicker::Initialize()
{
    // Every new picker puts the shared dialog back to today, whatever an earlier pick left there.
    PickSession::resetDialog();
}

void hvDatePicker::InitProperties()
{
    setParentForm(Parent());
}

void hvDatePicker::ReadProperties(PropertyBag &bag)
{
    setCaption(Value::toText(bag.ReadProperty(QStringLiteral("sCaption"), Value::text(DefaultCaption))));
    setCtlItem(bag.ReadProperty(QStringLiteral("oCTLItem"), QVariant()));
    setHvFormat(Value::toLong(bag.ReadProperty(QStringLiteral("iFormat"), Value::integer(0))));
    setSCustom(Value::toText(bag.ReadProperty(QStringLiteral("sCust"), Value::text(QString()))));
    setUseTime(Value::toBoolean(bag.ReadProperty(QStringLiteral("busetime"), Value::integer(0))));
    setTimeFormat(Value::toText(bag.ReadProperty(QStringLiteral("tformat"), Value::text(QStringLiteral("0")))));
    // Stored only when narrowed; reading a form without them leaves a new picker as it was.
    // (No date value as a default: building one costs a local-time conversion on every read.)
    const auto storedDate = [&bag](const QString &key, QDate absent) {
        return bag.contains(key) ? Value::toDate(bag.ReadProperty(key)).date() : absent;
    };
    const QDate min = storedDate(QStringLiteral("dMinDate"), lowestDate());
    const QDate max = storedDate(QStringLiteral("dMaxDate"), highestDate());
    // Stored only when on: a form without it reads as before, without a notification more.
    if (bag.contains(QStringLiteral("bTypingHelp")))
        setTypingHelp(Value::toBoolean(bag.ReadProperty(QStringLiteral("bTypingHelp"))));
    // A stored range that cannot be taken ends the reading, as every failure of reading does.
    if ((min != d->minimumDate || max != d->maximumDate) && !setDateRange(min, max))
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    if (bag.contains(QStringLiteral("closedWeekdays")))
        setClosedWeekdays(Weekdays::fromInt(Value::toLong(bag.ReadProperty(QStringLiteral("closedWeekdays")))));
    if (bag.contains(QStringLiteral("showWeekNumbers")))
        setShowWeekNumbers(Value::toBoolean(bag.ReadProperty(QStringLiteral("showWeekNumbers"))));
    RangePick::readProperties(*this, bag);
    setParentForm(Parent());
}

void hvDatePicker::WriteProperties(PropertyBag &bag)
{
    // Each entry on its own: one the bag refuses must not cost the others.
    const auto attempt = [](auto write) {
        try {
            write();
        } catch (const PlatformError &) {
        }
    };
    // An end left at the full range is not stored (and a stale entry of it goes, as for any default);
    // comparing dates first spares two local-time conversions on every save.
    const auto writeEnd = [&bag](const QString &key, QDate date, QDate fullRange) {
        if (date == fullRange)
            bag.WriteProperty(key, QVariant(), QVariant());
        else
            bag.WriteProperty(key, dateValue(date));
    };
    // Keys as the bag stores them, in lower case, so that storing one copies nothing.
    attempt([&] { bag.WriteProperty(QStringLiteral("scaption"), Value::text(Caption()), Value::text(DefaultCaption)); });
    attempt([&] { bag.WriteProperty(QStringLiteral("octlitem"), ctlItem()); });
    attempt([&] { bag.WriteProperty(QStringLiteral("iformat"), Value::longValue(hvFormat()), Value::integer(0)); });
    attempt([&] { bag.WriteProperty(QStringLiteral("scust"), Value::text(sCustom())); });
    attempt([&] { bag.WriteProperty(QStringLiteral("busetime"), Value::boolean(UseTime()), Value::integer(0)); });
    attempt([&] { bag.WriteProperty(QStringLiteral("tformat"), Value::text(TimeFormat()), Value::text(QStringLiteral("0"))); });
    attempt([&] { writeEnd(QStringLiteral("dmindate"), d->minimumDate, lowestDate()); });
    attempt([&] { writeEnd(QStringLiteral("dmaxdate"), d->maximumDate, highestDate()); });
    attempt([&] { bag.WriteProperty(QStringLiteral("btypinghelp"), Value::boolean(d->typingHelp), Value::boolean(false)); });
    attempt([&] { bag.WriteProperty(QStringLiteral("closedweekdays"), Value::longValue(closedWeekdays().toInt()), Value::longValue(0)); });
    attempt([&] { bag.WriteProperty(QStringLiteral("showweeknumbers"), Value::boolean(showWeekNumbers()), Value::boolean(false)); });
    RangePick::writeProperties(*this, bag, attempt);
}

void hvDatePicker::Resize()
{
    // The control is exactly its picture, whatever size its container gives it.
    resize(PickerAccess::picCalRect().size());
}

QSize hvDatePicker::sizeHint() const
{
    return PickerAccess::picCalRect().size();
}

void hvDatePicker::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    Resize();
}

void hvDatePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect picture = PickerAccess::picCalRect();
    paintPickerPictureCached(painter, picture, devicePixelRatioF());
    // On the picture's edge: the control is exactly its picture. The style's own focus rectangle is a
    // translucent wash in some styles, too faint over a picture this small.
    if (PickerAccess::showsFocusFrame(*this)) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(picture.adjusted(0, 0, -1, -1));
    }
}

void hvDatePicker::focusInEvent(QFocusEvent *event)
{
    // Coming back with its window keeps the frame as it was.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        d->focusFrame = event->reason() != Qt::MouseFocusReason;
    update();
    UserControl::focusInEvent(event);
}

void hvDatePicker::focusOutEvent(QFocusEvent *event)
{
    update();
    UserControl::focusOutEvent(event);
}

void hvDatePicker::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool picks = (modifiers == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_F4))
        || (modifiers == Qt::AltModifier && key == Qt::Key_Down);
    // Anything else, Enter included, is the host form's.
    if (!picks) {
        UserControl::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        Show();
}

void hvDatePicker::Show()
{
    ensureSited();
    // No exception may leave the pick: it runs from events and queued calls as well as from hosts.
    try {
        PickSession(this).run();
    } catch (const PlatformError &e) {
        Desktop::messageBox(QStringLiteral("Error:  %1\r\n%2").arg(e.number()).arg(e.description()),
                            Desktop::OkOnly);
    } catch (const std::exception &e) {
        qWarning("hvDatePicker::Show: the pick ended: %s", e.what());
    }
}

// --- Library-internal members ----------------------------------------------

bool PickerAccess::IsCancelled()
{
    return frmHVCalendar::instance()->isCancelled();
}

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
    auto format = [&day](const QString &pattern) {
        return DateFormat::format(day, pattern, Qt::Sunday, DateFormat::FirstWeek::Jan1);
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
        datePart = p.sCustom.isEmpty() ? DateFormat::generalDate(day) : format(p.sCustom);
        break;
    default:
        break;
    }
    if (useTime)
        return datePart + QLatin1Char(' ') + timeText;
    return datePart;
}

qint16 PickerAccess::FindListIndex(const QComboBox *list, const QString &text)
{
    if (!list) {
        qWarning("hvDatePicker::FindListIndex: no list");
        return 0;
    }
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == text)
            return qint16(i);
    }
    return 0;
}

QString PickerAccess::StartDate(const hvDatePicker &picker)
{
    return picker.d->startDate;
}

void PickerAccess::setStartDate(hvDatePicker &picker, const QString &startDate)
{
    picker.d->startDate = startDate;
    emit picker.PropertyChanged(QStringLiteral("StartDate"));
}

QRect PickerAccess::picCalRect()
{
    return QRect(0, 0, Desktop::twipsToPixelsX(360), Desktop::twipsToPixelsY(330));
}

bool PickerAccess::namesNoControl(const hvDatePicker &picker)
{
    return isNoControl(picker.d->ctlItem);
}

QWidget *PickerAccess::boundControl(const hvDatePicker &picker)
{
    auto form = qobject_cast<QWidget *>(picker.d->parentForm.data());
    // Mapped or written before its form is shown: the form its siting will take.
    if (!picker.d->parentForm && !picker.isSited() && !picker.createdByContainer() && picker.parentWidget())
        form = picker.window();
    if (!form || isNoControl(picker.d->ctlItem))
        return nullptr;
    const QString wanted = Text::upper(Value::toText(picker.d->ctlItem));
    for (QWidget *control : Forms::controls(form)) {
        if (Text::upper(Value::toText(Automation::getProperty(control, QStringLiteral("Name")))) == wanted)
            return control;
    }
    return nullptr;
}

QString PickerAccess::boundControlDescription(const hvDatePicker &picker)
{
    const QWidget *bound = boundControl(picker);
    QString name = bound ? bound->accessibleName() : QString();
    if (name.isEmpty())
        name = isNoControl(picker.d->ctlItem) ? QString() : Value::toText(picker.d->ctlItem);
    return name.isEmpty() ? hvDatePicker::tr("Opens a calendar")
                          : hvDatePicker::tr("Opens a calendar and writes the chosen date into %1").arg(name);
}

bool PickerAccess::showsFocusFrame(const hvDatePicker &picker)
{
    return picker.d->focusFrame && picker.hasFocus();
}

BoxReading PickerAccess::readText(const hvDatePicker &picker, const QString &typedText, bool withTime, bool twelveHour,
                                  bool typingHelp)
{
    BoxReading reading;
    QString text = Text::trim(typedText);
    if (text.isEmpty())
        return reading;
    const hvDatePicker::Private &p = *picker.d;
    auto refuse = [&reading](const QString &reason) {
        reading.kind = BoxReading::NotADate;
        reading.reason = reason;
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
    std::optional<QDate> date = typed ? std::nullopt : readOwnStyle(p.hvFormat, p.sCustom, text);
    QString reason;
    if (typingHelp && !date) {
        const int hvFormat = p.hvFormat;
        const QString sCustom = p.sCustom;
        const DateFormat::TypedContext context{
            QLocale(), QDate(), p.minimumDate, p.maximumDate,
            [hvFormat, sCustom](const QString &t) { return readOwnStyle(hvFormat, sCustom, t); },
            typed ? numericOrder(hvFormat, sCustom) : DateFormat::NumericOrder::None};
        DateFormat::TypedReading typedReading = DateFormat::readTypedText(text, context);
        const bool unreadable = unreadableCustom(hvFormat, sCustom);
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
            date = checkedAgainstPattern(text, *date, sCustom);
    }
    if (!date)
        return refuse(reason.isEmpty() ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Not a date")) : reason);
    if (typingHelp && (*date < p.minimumDate || *date > p.maximumDate)) {
        reading.kind = BoxReading::OutsideRange;
        reading.date = *date;
        reading.reason = *date < p.minimumDate
            ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Before %1")).arg(dayText(p.minimumDate))
            : typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "After %1")).arg(dayText(p.maximumDate));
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
    return readWithSettings(picker, RangePick::startPart(picker, text), p.typingHelp && qobject_cast<QLineEdit *>(bound));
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
    const bool withTime = textTime(picker) != TextTime::None;
    return FormatResult(picker, date, withTime ? timeText(picker, time.isValid() ? time : QTime(0, 0)) : QString(),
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
    if (picker.d->timeFormat == QLatin1String("0"))
        return QStringLiteral("%1:%2 %3")
            .arg((time.hour() + 11) % 12 + 1)
            .arg(time.minute(), 2, 10, QLatin1Char('0'))
            .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    return time.toString(QStringLiteral("HH:mm"));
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

// --- Mouse ---------------------------------------------------------------

namespace {

short raiseMouse(hvDatePicker *picker, QMouseEvent *event)
{
    short button = event->type() == QEvent::MouseMove ? buttonCode(event->buttons()) : buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    // picCal lies at 0, 0: its coordinates are the control's.
    const QPointF pos = event->position();
    float x = float(Desktop::pixelsToTwipsX(pos.x()));
    float y = float(Desktop::pixelsToTwipsY(pos.y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit picker->MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit picker->MouseUp(button, shift, x, y);
        break;
    case QEvent::MouseMove:
        emit picker->MouseMove(button, shift, x, y);
        break;
    default:
        break;
    }
    return button;
}

using Area = PickerArea;

Area areaAt(const QPointF &pos)
{
    return PickerAccess::picCalRect().contains(pos.toPoint()) ? Area::Picture : Area::Surface;
}

} // namespace

void hvDatePicker::mousePressEvent(QMouseEvent *event)
{
    const Area area = areaAt(event->position());
    d->pressedOn = area;
    d->afterDblClick = false;
    QPointer<hvDatePicker> self(this);
    const short button = raiseMouse(this, event);
    if (!self)
        return;
    // The host's handler may change Button: its answer decides whether the click picks.
    if (area == Area::Picture)
        d->leftButtonDown = button == 1;
}

void hvDatePicker::mouseReleaseEvent(QMouseEvent *event)
{
    // The release belongs to the area of its press, wherever it happens.
    const Area area = d->pressedOn;
    QPointer<hvDatePicker> self(this);
    raiseMouse(this, event);
    if (!self)
        return;
    const QPoint pos = event->position().toPoint();
    const bool inside = area == Area::Picture ? PickerAccess::picCalRect().contains(pos) : rect().contains(pos);
    const bool click = area != Area::None && !d->afterDblClick && inside;
    d->pressedOn = Area::None;
    d->afterDblClick = false;
    if (!click)
        return;
    if (area == Area::Surface) {
        emit Click();
        return;
    }
    if (d->leftButtonDown) {
        emit Click();
        if (self)
            Show();
    }
}

void hvDatePicker::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    d->afterDblClick = true;
    emit DblClick();
}

void hvDatePicker::mouseMoveEvent(QMouseEvent *event)
{
    raiseMouse(this, event);
}

} // namespace Kalendo
