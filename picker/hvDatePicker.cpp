#include "picker/hvDatePicker.h"

#include "about/frmAbout.h"
#include "calendar/frmHVCalendar.h"
#include "picker/BoundText.h"
#include "picker/PickSession.h"
#include "picker/PickerAccessible.h"
#include "picker/PickerPicture.h"
#include "picker/RangePick.h"
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/CalendarSystem.h"
#include "platform/ClassTable.h"
#include "platform/DateFormat.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/TextServices.h"
#include "platform/Value.h"

#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>


namespace Kalendo {

namespace {

using BoundText::highestDate;
using BoundText::lowestDate;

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

// A stored range end: a day is a day even where the local clocks skip its midnight.
QVariant dateValue(QDate date)
{
    return Value::date(DateFormat::localMoment(date, QTime(0, 0)));
}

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
    if (bag.contains(QStringLiteral("iCalendar"))) {
        const int system = Value::toLong(bag.ReadProperty(QStringLiteral("iCalendar")));
        if (!isCalendarSystem(system))
            throw PlatformError(ErrorNumber::InvalidPropertyValue);
        setCalendarSystem(system);
    }
    if (bag.contains(QStringLiteral("bLocaleDigits")))
        setLocaleDigits(Value::toBoolean(bag.ReadProperty(QStringLiteral("bLocaleDigits"))));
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
    attempt([&] { bag.WriteProperty(QStringLiteral("icalendar"), Value::longValue(d->calendarSystem), Value::longValue(0)); });
    attempt([&] { bag.WriteProperty(QStringLiteral("blocaledigits"), Value::boolean(d->localeDigits), Value::boolean(false)); });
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

QWidget *PickerAccess::controlsForm(const hvDatePicker &picker)
{
    // Mapped or written before its form is shown: the form its siting will take.
    if (!picker.d->parentForm && !picker.isSited() && !picker.createdByContainer() && picker.parentWidget())
        return picker.window();
    return qobject_cast<QWidget *>(picker.d->parentForm.data());
}

QWidget *PickerAccess::boundControl(const hvDatePicker &picker)
{
    QWidget *form = controlsForm(picker);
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
