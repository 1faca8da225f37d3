#include "picker/hvDatePicker.h"

#include "about/frmAbout.h"
#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/frmHVCalendar.h"
#include "picker/PickerPicture.h"
#include "platform/Automation.h"
#include "platform/ClassTable.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/TextServices.h"
#include "platform/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace Kalendo {

namespace {

const QString FallbackCaption = QStringLiteral("Halvane Software");
const QString DefaultCaption = QStringLiteral("Halvane DatePicker Control");
constexpr int NoBoundControlNumber = ErrorNumber::ObjectErrorBase + 514;

PlatformError noBoundControl()
{
    return PlatformError(NoBoundControlNumber, QStringLiteral("No object has been associated with the Control."));
}

// The picture box picCal: 360 by 330 twips, painted at the screen's pixel ratio.
class CalendarPicture : public QWidget
{
public:
    explicit CalendarPicture(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("picCal"));
        setAccessibleName(QStringLiteral("Pick a date"));
        setMouseTracking(true);
        setFixedSize(Desktop::twipsToPixelsX(360), Desktop::twipsToPixelsY(330));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        // Drawn once per size and pixel ratio and shared by every picker: the picture is opaque where it
        // paints and unpainted elsewhere, so the copy gives the same pixels as painting it here. Not at a
        // fractional ratio, where the widget's place can fall between device pixels and the fills round apart.
        const qreal ratio = devicePixelRatioF();
        if (ratio != std::floor(ratio)) {
            paintPickerPicture(painter, rect());
            return;
        }
        // Widgets live on the user-interface thread only, so one key serves; the cache may drop the picture.
        static QPixmapCache::Key key;
        static QSize keySize;
        static qreal keyRatio = 0;
        QPixmap picture;
        if (keySize != size() || keyRatio != ratio || !QPixmapCache::find(key, &picture)) {
            picture = pickerPicture(size(), ratio);
            key = QPixmapCache::insert(picture);
            keySize = size();
            keyRatio = ratio;
        }
        painter.drawPixmap(0, 0, picture);
    }
};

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

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The hour of a confirmed time pick on the 24-hour clock.
int hourOf(const QString &hourText, const QString &period, bool twelveHour)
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

const bool registered = [] {
    ClassTable::registerClass(QStringLiteral("Kalendo.hvDatePicker"),
                              [](QWidget *parent) -> QWidget * { return new hvDatePicker(parent); });
    return true;
}();

} // namespace

hvDatePicker::hvDatePicker(QWidget *parent)
    : UserControl(parent)
{
    Q_UNUSED(registered)
    setAccessibleName(QStringLiteral("Pick a date"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_picCal = new CalendarPicture(this);
    m_picCal->move(0, 0);
    m_picCal->installEventFilter(this);
    resize(m_picCal->size());
    if (!createdByContainer())
        Initialize();
}

hvDatePicker::~hvDatePicker() = default;

QObject *hvDatePicker::ParentForm() const
{
    return m_parentForm.data();
}

void hvDatePicker::setParentForm(QObject *form)
{
    m_parentForm = form;
}

void hvDatePicker::setUseTime(bool useTime)
{
    m_useTime = useTime;
    emit PropertyChanged(QStringLiteral("UseTime"));
}

void hvDatePicker::setTimeFormat(const QString &timeFormat)
{
    m_timeFormat = timeFormat;
    emit PropertyChanged(QStringLiteral("TimeFormat"));
}

void hvDatePicker::setSCustom(const QString &pattern)
{
    m_sCustom = pattern;
    emit PropertyChanged(QStringLiteral("sCustom"));
}

void hvDatePicker::setCaption(const QString &caption)
{
    m_caption = caption;
    emit PropertyChanged(QStringLiteral("Caption"));
}

void hvDatePicker::setCtlItem(const QVariant &item)
{
    m_ctlItem = item;
    emit PropertyChanged(QStringLiteral("ctlItem"));
}

void hvDatePicker::setHvFormat(int format)
{
    m_hvFormat = format;
    emit PropertyChanged(QStringLiteral("hvFormat"));
}

void hvDatePicker::setStartDate(const QString &startDate)
{
    m_startDate = startDate;
    emit PropertyChanged(QStringLiteral("StartDate"));
}

void hvDatePicker::ShowAboutbox()
{
    frmAbout::ShowAboutbox();
}

void hvDatePicker::Initialize()
{
    // Every new picker puts the shared dialog back to today, whatever an earlier pick left there.
    frmHVCalendar *dialog = frmHVCalendar::instance();
    const QDate today = frmHVCalendar::todayInRange();
    dialog->txtYear()->setTextValue(frmHVCalendar::yearText(today.year()));
    dialog->msCal()->setValue(Value::date(QDateTime(today, QTime(0, 0))));
    // Each button straight to its end state: clearing the current month's bold only to set it again
    // would change its font twice for every picker.
    for (int month = 1; month <= 12; ++month)
        dialog->setMonthBold(month, month == today.month());
    dialog->chkCancel()->setChecked(true);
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
    setParentForm(Parent());
}

void hvDatePicker::WriteProperties(PropertyBag &bag)
{
    // Each entry on its own: one the bag refuses must not cost the others.
    const std::function<void()> steps[] = {
        [&] { bag.WriteProperty(QStringLiteral("sCaption"), Value::text(Caption()), Value::text(DefaultCaption)); },
        [&] { bag.WriteProperty(QStringLiteral("oCTLItem"), ctlItem()); },
        [&] { bag.WriteProperty(QStringLiteral("iFormat"), Value::longValue(hvFormat()), Value::integer(0)); },
        [&] { bag.WriteProperty(QStringLiteral("sCust"), Value::text(sCustom())); },
        [&] { bag.WriteProperty(QStringLiteral("bUseTime"), Value::boolean(UseTime()), Value::integer(0)); },
        [&] { bag.WriteProperty(QStringLiteral("tFormat"), Value::text(TimeFormat()), Value::text(QStringLiteral("0"))); },
    };
    for (const auto &step : steps) {
        try {
            step();
        } catch (const PlatformError &) {
        }
    }
}

void hvDatePicker::Resize()
{
    resize(m_picCal->width(), height());
    resize(width(), m_picCal->height());
}

QSize hvDatePicker::sizeHint() const
{
    return m_picCal->size();
}

void hvDatePicker::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    Resize();
}

bool hvDatePicker::IsCancelled() const
{
    return frmHVCalendar::instance()->chkCancel()->isChecked();
}

QString hvDatePicker::FormatResult(const QDateTime &date, const QString &timeText) const
{
    QString datePart;
    auto format = [&date](const QString &pattern) {
        return DateFormat::format(date, pattern, Qt::Sunday, DateFormat::FirstWeek::Jan1);
    };
    switch (m_hvFormat) {
    case SmallDate:
        datePart = format(QStringLiteral("MM/DD/YYYY"));
        break;
    case MedDate:
        datePart = format(QStringLiteral("mmm dd, yyyy"));
        break;
    case LongDate:
        datePart = format(QStringLiteral("mmmm dd, yyyy"));
        break;
    case Custom:
        datePart = m_sCustom.isEmpty() ? DateFormat::generalDate(date) : format(m_sCustom);
        break;
    default:
        break;
    }
    if (m_useTime)
        return datePart + QLatin1Char(' ') + timeText;
    return datePart;
}

qint16 hvDatePicker::FindListIndex(const QComboBox *list, const QString &text)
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

void hvDatePicker::Show()
{
    ensureSited();
    try {
        pick();
    } catch (const PlatformError &e) {
        Desktop::messageBox(QStringLiteral("Error:  %1\r\n%2").arg(e.number()).arg(e.description()),
                            Desktop::OkOnly);
    }
}

void hvDatePicker::pick()
{
    if (Text::trim(m_caption).isEmpty())
        setCaption(FallbackCaption);
    if (isNoControl(m_ctlItem))
        throw noBoundControl();

    if (!m_parentForm)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    auto form = qobject_cast<QWidget *>(m_parentForm.data());
    if (!form)
        throw PlatformError(ErrorNumber::MemberNotFound);
    const QString wanted = Text::upper(Value::toText(m_ctlItem));
    QPointer<QWidget> bound;
    for (QWidget *control : Forms::controls(form)) {
        if (Text::upper(Value::toText(Automation::getProperty(control, QStringLiteral("Name")))) == wanted) {
            bound = control;
            break;
        }
    }
    if (!bound)
        throw noBoundControl();

    frmHVCalendar *dialog = frmHVCalendar::instance();
    dialog->setCaption(m_caption);
    if (m_useTime) {
        prepareTimeLists();
    } else {
        dialog->List1()->hide();
        dialog->List2()->hide();
        dialog->List3()->hide();
        dialog->Label3()->hide();
        dialog->Label2()->hide();
    }

    // Only an OK (or a double click on a day) clears the flag, so a cancelled dialog writes nothing.
    dialog->chkCancel()->setChecked(true);
    QPointer<hvDatePicker> self(this);
    dialog->showModal(this);
    if (!self || IsCancelled())
        return;

    QString timeText;
    QTime time(0, 0);
    if (m_useTime) {
        const QString hour = dialog->tHour();
        const QString minute = dialog->tMin();
        if (m_timeFormat == QLatin1String("0"))
            timeText = hour + QLatin1Char(':') + minute + QLatin1Char(' ') + dialog->tPeriod();
        else if (m_timeFormat == QLatin1String("1"))
            timeText = hour + QLatin1Char(':') + minute;
        else
            return;
        time = QTime(hourOf(hour, dialog->tPeriod(), m_timeFormat == QLatin1String("0")), minute.toInt());
        if (!time.isValid())
            time = QTime(0, 0);
    }

    const QDateTime date = Value::toDate(dialog->msCal()->Value());
    Automation::setProperty(bound, QStringLiteral("Text"), Value::text(FormatResult(date, timeText)));
    if (!self)
        return;
    const QDateTime again = Value::toDate(dialog->msCal()->Value());
    // The next time pick opens on this value: the result text may not read back as the same date.
    // Date and time apart: a time the clocks skip that night is no local moment, but is what was picked.
    m_lastPickDate = again.date();
    m_lastPickTime = time;
    setStartDate(FormatResult(again, timeText));
}

void hvDatePicker::prepareTimeLists()
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    const bool twelveHour = Text::toNumber(m_timeFormat) == 0;
    if (Text::trim(m_startDate).isEmpty() || !m_lastPickDate.isValid()) {
        // Into the dialog's years, as Initialize and Today take the clock.
        const QDateTime now = Clock::now();
        m_lastPickDate = qBound(QDate(frmHVCalendar::MinYear, 1, 1), now.date(), QDate(frmHVCalendar::MaxYear, 12, 31));
        m_lastPickTime = now.time();
        setStartDate(DateFormat::generalDate(QDateTime(m_lastPickDate, m_lastPickTime)));
    }
    const QDate day = m_lastPickDate;
    // The year box first: a year change that reaches the box after the date moves the calendar to day 1.
    if (day.year() >= 1900 && day.year() <= 2100)
        dialog->txtYear()->setTextValue(QString::number(day.year()));
    dialog->msCal()->setValue(Value::date(QDateTime(day, QTime(0, 0))));

    dialog->List1()->show();
    dialog->List2()->show();
    dialog->Label2()->show();
    dialog->Label3()->show();

    const int hour = m_lastPickTime.hour();
    const int minute = m_lastPickTime.minute();
    QComboBox *hours = dialog->List1();
    hours->clear();
    if (twelveHour) {
        for (int h = 1; h <= 12; ++h)
            hours->addItem(QString::number(h));
        hours->setCurrentIndex(FindListIndex(hours, QString::number(hour % 12 == 0 ? 12 : hour % 12)));
    } else {
        for (int h = 0; h <= 23; ++h)
            hours->addItem(twoDigits(h));
        hours->setCurrentIndex(FindListIndex(hours, twoDigits(hour)));
    }

    QComboBox *minutes = dialog->List2();
    minutes->clear();
    for (int m = 0; m <= 59; ++m)
        minutes->addItem(twoDigits(m));
    minutes->setCurrentIndex(FindListIndex(minutes, twoDigits(minute)));

    QComboBox *period = dialog->List3();
    if (twelveHour) {
        period->clear();
        period->addItem(QStringLiteral("AM"));
        period->addItem(QStringLiteral("PM"));
        period->show();
        period->setCurrentIndex(hour < 12 ? 0 : 1);
    } else {
        period->hide();
    }
}

// --- Mouse ---------------------------------------------------------------

short hvDatePicker::raiseMouse(QMouseEvent *event)
{
    short button = event->type() == QEvent::MouseMove ? buttonCode(event->buttons()) : buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    const QPointF pos = event->position();
    float x = float(Desktop::pixelsToTwipsX(pos.x()));
    float y = float(Desktop::pixelsToTwipsY(pos.y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(button, shift, x, y);
        break;
    case QEvent::MouseMove:
        emit MouseMove(button, shift, x, y);
        break;
    default:
        break;
    }
    return button;
}

bool hvDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_picCal)
        return UserControl::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        m_pressedOn = m_picCal;
        m_afterDblClick = false;
        // The host's handler may change Button: its answer decides whether the click picks.
        // It may also delete the picker.
        QPointer<hvDatePicker> self(this);
        const bool left = raiseMouse(static_cast<QMouseEvent *>(event)) == 1;
        if (self)
            m_leftButtonDown = left;
        return true;
    }
    case QEvent::MouseButtonRelease:
        surfaceClick(static_cast<QMouseEvent *>(event), true);
        return true;
    case QEvent::MouseButtonDblClick:
        m_afterDblClick = true;
        emit DblClick();
        return true;
    case QEvent::MouseMove:
        raiseMouse(static_cast<QMouseEvent *>(event));
        return true;
    default:
        return UserControl::eventFilter(watched, event);
    }
}

void hvDatePicker::surfaceClick(QMouseEvent *event, bool onPicture)
{
    QWidget *source = onPicture ? m_picCal : static_cast<QWidget *>(this);
    QPointer<hvDatePicker> self(this);
    raiseMouse(event);
    if (!self)
        return;
    const bool click = m_pressedOn == source && !m_afterDblClick && source->rect().contains(event->position().toPoint());
    m_pressedOn = nullptr;
    m_afterDblClick = false;
    if (!click)
        return;
    if (!onPicture) {
        emit Click();
        return;
    }
    if (m_leftButtonDown) {
        emit Click();
        if (self)
            Show();
    }
}

void hvDatePicker::mousePressEvent(QMouseEvent *event)
{
    m_pressedOn = this;
    m_afterDblClick = false;
    raiseMouse(event);
}

void hvDatePicker::mouseReleaseEvent(QMouseEvent *event)
{
    surfaceClick(event, false);
}

void hvDatePicker::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    m_afterDblClick = true;
    emit DblClick();
}

void hvDatePicker::mouseMoveEvent(QMouseEvent *event)
{
    raiseMouse(event);
}

} // namespace Kalendo
