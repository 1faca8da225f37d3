#include "picker/hvDatePicker.h"

#include "about/frmAbout.h"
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

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kalendo {

namespace {

const QString FallbackCaption = QStringLiteral("Halvane Software");
const QString DefaultCaption = QStringLiteral("Halvane DatePicker Control");
constexpr int NoBoundControlNumber = ErrorNumber::ObjectErrorBase + 514;

PlatformError noBoundControl()
{
    return PlatformError(NoBoundControlNumber, QStringLiteral("No object has been associated with the Control."));
}

// Drawn once per size and pixel ratio and shared by every picker: the picture is opaque where it paints and
// unpainted elsewhere, so the copy gives the same pixels as painting it here. Not at a fractional ratio, where
// the picture can fall between device pixels and the fills round apart.
void paintPicCal(QPainter &painter, const QRect &target, qreal ratio)
{
    if (ratio != std::floor(ratio)) {
        paintPickerPicture(painter, target);
        return;
    }
    // Widgets live on the user-interface thread only, so one key serves; the cache may drop the picture.
    static QPixmapCache::Key key;
    static QSize keySize;
    static qreal keyRatio = 0;
    QPixmap picture;
    if (keySize != target.size() || keyRatio != ratio || !QPixmapCache::find(key, &picture)) {
        picture = pickerPicture(target.size(), ratio);
        key = QPixmapCache::insert(picture);
        keySize = target.size();
        keyRatio = ratio;
    }
    painter.drawPixmap(target.topLeft(), picture);
}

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

using TimeForm = frmHVCalendar::TimeForm;

// TimeFormat as a pick reads it, in one place: the lists follow its number (0 the 12-hour form, any other the 24-hour
// form), but only the exact texts "0" and "1" carry a time to and from the bound control. " 0" or "0.0" offer the
// 12-hour lists and write nothing; so does "2" with the 24-hour lists.
struct TimeFormReading {
    TimeForm form;
    bool carriesTime;
};

//! PlatformError 13 for a TimeFormat that is no number.
TimeFormReading readTimeFormat(const QString &timeFormat)
{
    return {Text::toNumber(timeFormat) == 0 ? TimeForm::TwelveHour : TimeForm::TwentyFourHour,
            timeFormat == QLatin1String("0") || timeFormat == QLatin1String("1")};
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

// The earliest and latest dates a pick can offer.
QDate lowestDate()
{
    return QDate(frmHVCalendar::MinYear, 1, 1);
}

QDate highestDate()
{
    return QDate(frmHVCalendar::MaxYear, 12, 31);
}

QVariant dateValue(QDate date)
{
    return Value::date(QDateTime(date, QTime(0, 0)));
}

// A date pattern as a reader: one field per token, numbers and names captured in order.
struct PatternReader {
    enum Kind { Day, Month, MonthName, Year, Weekday };
    QList<Kind> fields;
    QRegularExpression expression;
};

QString nameAlternatives(const QStringList &names)
{
    QStringList escaped;
    for (const QString &n : names)
        escaped << QRegularExpression::escape(n);
    // Longest first, so "June" is not read as "Jun" and a rest.
    std::sort(escaped.begin(), escaped.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return QStringLiteral("(%1)").arg(escaped.join(QLatin1Char('|')));
}

QStringList monthNames()
{
    const QLocale locale;
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
            names << locale.monthName(m, type) << locale.standaloneMonthName(m, type);
    }
    return names;
}

QStringList dayNames()
{
    const QLocale locale;
    QStringList names;
    for (int d = 1; d <= 7; ++d)
        names << locale.dayName(d, QLocale::LongFormat) << locale.dayName(d, QLocale::ShortFormat);
    return names;
}

// Only patterns of day, month and four-digit year with literals between them read back unambiguously:
// a two-digit year, a day of the year, a week or a time gives up, as do two numbers without a literal between.
std::optional<PatternReader> readerFor(const QString &pattern)
{
    PatternReader reader;
    QString regex;
    bool lastNumeric = false;
    bool day = false, month = false, year = false;
    auto literal = [&](const QString &text) {
        regex += QRegularExpression::escape(text);
        lastNumeric = false;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            literal(pattern.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            literal(pattern.at(i + 1));
            i += 2;
            continue;
        }
        if (lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
                ++run;
            i += run;
            const bool numeric = run <= 2 || (lower == QLatin1Char('y') && run == 4);
            if (numeric && lastNumeric)
                return std::nullopt;
            if (lower == QLatin1Char('y')) {
                if (run != 4)
                    return std::nullopt;
                reader.fields << PatternReader::Year;
                regex += QStringLiteral("(\\d{4})");
                year = true;
            } else if (run <= 2) {
                reader.fields << (lower == QLatin1Char('d') ? PatternReader::Day : PatternReader::Month);
                regex += QStringLiteral("(\\d{1,2})");
                (lower == QLatin1Char('d') ? day : month) = true;
            } else if (run <= 4) {
                const bool isDay = lower == QLatin1Char('d');
                reader.fields << (isDay ? PatternReader::Weekday : PatternReader::MonthName);
                regex += nameAlternatives(isDay ? dayNames() : monthNames());
                month = month || !isDay;
            } else {
                return std::nullopt;
            }
            lastNumeric = numeric;
            continue;
        }
        if (QStringLiteral("hnsqw:").contains(lower) || pattern.mid(i).startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)
            || pattern.mid(i).startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive))
            return std::nullopt;
        literal(c == QLatin1Char('/') ? DateFormat::dateSeparator() : QString(c));
        ++i;
    }
    if (!day || !month || !year)
        return std::nullopt;
    reader.expression = QRegularExpression(QLatin1Char('^') + regex + QLatin1Char('$'),
                                           QRegularExpression::CaseInsensitiveOption);
    return reader;
}

// The date \a text shows in \a pattern; nothing unless every field agrees with the others and with the pattern.
std::optional<QDate> readDate(const QString &text, const QString &pattern)
{
    const std::optional<PatternReader> reader = readerFor(pattern);
    if (!reader)
        return std::nullopt;
    const QRegularExpressionMatch match = reader->expression.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int values[3] = {0, 0, 0}; // day, month, year
    auto agree = [&values](int slot, int value) {
        if (values[slot] && values[slot] != value)
            return false;
        values[slot] = value;
        return true;
    };
    QStringList weekdays;
    const QStringList months = monthNames();
    for (qsizetype f = 0; f < reader->fields.size(); ++f) {
        const QString captured = match.captured(int(f) + 1);
        bool ok = true;
        switch (reader->fields.at(f)) {
        case PatternReader::Day:
            ok = agree(0, captured.toInt());
            break;
        case PatternReader::Month:
            ok = agree(1, captured.toInt());
            break;
        case PatternReader::MonthName: {
            const auto at = std::find_if(months.cbegin(), months.cend(), [&captured](const QString &name) {
                return name.compare(captured, Qt::CaseInsensitive) == 0;
            });
            // Four names to a month.
            ok = at != months.cend() && agree(1, int((at - months.cbegin()) / 4) + 1);
            break;
        }
        case PatternReader::Year:
            ok = agree(2, captured.toInt());
            break;
        case PatternReader::Weekday:
            weekdays << captured;
            break;
        }
        if (!ok)
            return std::nullopt;
    }
    const QDate date(values[2], values[1], values[0]);
    if (!date.isValid())
        return std::nullopt;
    const QLocale locale;
    for (const QString &name : std::as_const(weekdays)) {
        if (name.compare(locale.dayName(date.dayOfWeek(), QLocale::LongFormat), Qt::CaseInsensitive) != 0
            && name.compare(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    return date;
}

// The picker to a screen reader: a push button whose Press action picks.
class PickerAccessible : public QAccessibleWidget
{
public:
    explicit PickerAccessible(hvDatePicker *picker)
        : QAccessibleWidget(picker, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        auto *picker = static_cast<hvDatePicker *>(widget());
        switch (t) {
        case QAccessible::Name:
            return picker->accessibleName().isEmpty() ? hvDatePicker::tr("Choose a date") : picker->accessibleName();
        case QAccessible::Description:
            return picker->accessibleDescription().isEmpty() ? picker->boundControlDescription()
                                                             : picker->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Queued: an assistive tool's call returns at once instead of waiting for the modal dialog.
        if (name == pressAction() && widget()->isEnabled()) {
            QMetaObject::invokeMethod(widget(), "Show", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *pickerAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Kalendo::hvDatePicker") && object && object->isWidgetType())
        return new PickerAccessible(static_cast<hvDatePicker *>(object));
    return nullptr;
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
    , m_minimumDate(lowestDate())
    , m_maximumDate(highestDate())
{
    [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(pickerAccessibleFactory), true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(picCalRect().size());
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

void hvDatePicker::setMinimumDate(QDate date)
{
    setDateRange(date, m_maximumDate);
}

void hvDatePicker::setMaximumDate(QDate date)
{
    setDateRange(m_minimumDate, date);
}

void hvDatePicker::setDateRange(QDate min, QDate max)
{
    if (!min.isValid() || !max.isValid() || min < lowestDate() || max > highestDate() || min > max) {
        // Designer's property editor cannot take an error: it keeps the old value.
        if (designMode()) {
            qWarning("hvDatePicker::setDateRange: the range must lie within 1900-01-01..2100-12-31, minimum first");
            return;
        }
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    }
    const bool minChanged = min != m_minimumDate;
    const bool maxChanged = max != m_maximumDate;
    m_minimumDate = min;
    m_maximumDate = max;
    if (minChanged)
        emit PropertyChanged(QStringLiteral("minimumDate"));
    if (maxChanged)
        emit PropertyChanged(QStringLiteral("maximumDate"));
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
    dialog->showDate(frmHVCalendar::todayInRange());
    dialog->setCancelled(true);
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
    if (min != m_minimumDate || max != m_maximumDate)
        setDateRange(min, max);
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
    attempt([&] { writeEnd(QStringLiteral("dmindate"), m_minimumDate, lowestDate()); });
    attempt([&] { writeEnd(QStringLiteral("dmaxdate"), m_maximumDate, highestDate()); });
}

void hvDatePicker::Resize()
{
    // The control is exactly its picture, whatever size its container gives it.
    resize(picCalRect().size());
}

QSize hvDatePicker::sizeHint() const
{
    return picCalRect().size();
}

QRect hvDatePicker::picCalRect() const
{
    return QRect(0, 0, Desktop::twipsToPixelsX(360), Desktop::twipsToPixelsY(330));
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
    const QRect picture = picCalRect();
    paintPicCal(painter, picture, devicePixelRatioF());
    // On the picture's edge: the control is exactly its picture. The style's own focus rectangle is a
    // translucent wash in some styles, too faint over a picture this small.
    if (showsFocusFrame()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(picture.adjusted(0, 0, -1, -1));
    }
}

void hvDatePicker::focusInEvent(QFocusEvent *event)
{
    // Coming back with its window keeps the frame as it was.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_focusFrame = event->reason() != Qt::MouseFocusReason;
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

QString hvDatePicker::boundControlDescription() const
{
    const QWidget *bound = boundControl();
    QString name = bound ? bound->accessibleName() : QString();
    if (name.isEmpty())
        name = isNoControl(m_ctlItem) ? QString() : Value::toText(m_ctlItem);
    return name.isEmpty() ? tr("Opens a calendar") : tr("Opens a calendar and writes the chosen date into %1").arg(name);
}

QWidget *hvDatePicker::boundControl() const
{
    auto form = qobject_cast<QWidget *>(m_parentForm.data());
    if (!form || isNoControl(m_ctlItem))
        return nullptr;
    const QString wanted = Text::upper(Value::toText(m_ctlItem));
    for (QWidget *control : Forms::controls(form)) {
        if (Text::upper(Value::toText(Automation::getProperty(control, QStringLiteral("Name")))) == wanted)
            return control;
    }
    return nullptr;
}

bool hvDatePicker::IsCancelled() const
{
    return frmHVCalendar::instance()->isCancelled();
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
    QPointer<hvDatePicker> self(this);
    if (Text::trim(m_caption).isEmpty()) {
        setCaption(FallbackCaption);
        if (!self)
            return;
    }
    if (isNoControl(m_ctlItem))
        throw noBoundControl();

    if (!m_parentForm)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    if (!qobject_cast<QWidget *>(m_parentForm.data()))
        throw PlatformError(ErrorNumber::MemberNotFound);
    QPointer<QWidget> bound = boundControl();
    if (!bound)
        throw noBoundControl();

    // Read once: the time read from the text box, the lists shown and the text written follow the same reading.
    const std::optional<TimeFormReading> timeForm =
        m_useTime ? std::optional(readTimeFormat(m_timeFormat)) : std::nullopt;
    // A control without a readable Text has nothing typed; its failure still comes after the dialog.
    Typed typed;
    try {
        typed = typedDate(Value::toText(Automation::getProperty(bound, QStringLiteral("Text"))),
                          timeForm && timeForm->carriesTime, timeForm && timeForm->form == TimeForm::TwelveHour);
    } catch (const PlatformError &) {
    }

    frmHVCalendar *dialog = frmHVCalendar::instance();
    dialog->setCaption(m_caption);
    // Only for this pick: a picker's Initialize and the next pick find the full range.
    dialog->setDateRange(m_minimumDate, m_maximumDate);
    const auto fullRange = qScopeGuard([dialog] { dialog->setDateRange(lowestDate(), highestDate()); });
    if (timeForm) {
        prepareTimeLists(typed, timeForm->form == TimeForm::TwelveHour);
    } else {
        dialog->hideTimeLists();
        if (typed.date.isValid())
            dialog->showDate(typed.date);
    }

    // Only an OK (or a double click on a day) clears the flag, so a cancelled dialog writes nothing.
    dialog->setCancelled(true);
    dialog->showModal(this);
    if (!self || IsCancelled())
        return;

    QString timeText;
    QTime time(0, 0);
    if (m_useTime) {
        if (!timeForm->carriesTime)
            return;
        const bool twelveHour = timeForm->form == TimeForm::TwelveHour;
        const QString hour = dialog->tHour();
        const QString minute = dialog->tMin();
        timeText = hour + QLatin1Char(':') + minute;
        if (twelveHour)
            timeText += QLatin1Char(' ') + dialog->tPeriod();
        time = QTime(hourOf(hour, dialog->tPeriod(), twelveHour), minute.toInt());
        if (!time.isValid())
            time = QTime(0, 0);
    }

    const QDateTime date(dialog->date(), QTime(0, 0));
    Automation::setProperty(bound, QStringLiteral("Text"), Value::text(FormatResult(date, timeText)));
    if (!self)
        return;
    const QDateTime again(dialog->date(), QTime(0, 0));
    // The next time pick opens on this value: the result text may not read back as the same date.
    // Date and time apart: a time the clocks skip that night is no local moment, but is what was picked.
    m_lastPickDate = again.date();
    m_lastPickTime = time;
    setStartDate(FormatResult(again, timeText));
    if (!self)
        return;
    m_lastPick = QDateTime(m_lastPickDate, m_lastPickTime);
    emit picked(m_lastPick);
}

hvDatePicker::Typed hvDatePicker::typedDate(const QString &typedText, bool withTime, bool twelveHour) const
{
    Typed typed;
    QString text = Text::trim(typedText);
    if (text.isEmpty())
        return typed;
    // The time as the lists write it: "3:05 PM" in the 12-hour form, "15:05" in the 24-hour form.
    if (withTime) {
        static const QRegularExpression twelve(QStringLiteral("^(.*\\S)\\s+(\\d{1,2}):(\\d{2})\\s+(AM|PM)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression twentyFour(QStringLiteral("^(.*\\S)\\s+(\\d{1,2}):(\\d{2})$"));
        const QRegularExpressionMatch match = (twelveHour ? twelve : twentyFour).match(text);
        if (match.hasMatch()) {
            const int hour = match.captured(2).toInt();
            const bool hourFits = twelveHour ? hour >= 1 && hour <= 12 : hour <= 23;
            const QTime time(hourOf(match.captured(2), match.captured(4), twelveHour), match.captured(3).toInt());
            if (hourFits && time.isValid()) {
                typed.time = time;
                text = match.captured(1);
            }
        }
    }
    std::optional<QDate> date;
    switch (m_hvFormat) {
    case SmallDate:
        date = readDate(text, QStringLiteral("MM/DD/YYYY"));
        break;
    case MedDate:
        date = readDate(text, QStringLiteral("mmm dd, yyyy"));
        break;
    case LongDate:
        date = readDate(text, QStringLiteral("mmmm dd, yyyy"));
        break;
    case Custom:
        if (!m_sCustom.isEmpty()) {
            date = readDate(text, m_sCustom);
        } else {
            // The general date text: whatever the platform reads, if it writes it back the same.
            QDate d;
            QTime t;
            if (DateFormat::tryParseParts(text, d, t) && DateFormat::generalDate(QDateTime(d, QTime(0, 0))) == text)
                date = d;
        }
        break;
    default:
        break;
    }
    if (!date || date->year() < frmHVCalendar::MinYear || date->year() > frmHVCalendar::MaxYear) {
        typed.time = QTime();
        return typed;
    }
    typed.date = *date;
    return typed;
}

void hvDatePicker::prepareTimeLists(const Typed &typed, bool twelveHour)
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    if (Text::trim(m_startDate).isEmpty() || !m_lastPickDate.isValid()) {
        // Into the dialog's years, as Initialize and Today take the clock.
        const QDateTime now = Clock::now();
        m_lastPickDate = qBound(QDate(frmHVCalendar::MinYear, 1, 1), now.date(), QDate(frmHVCalendar::MaxYear, 12, 31));
        m_lastPickTime = now.time();
        setStartDate(DateFormat::generalDate(QDateTime(m_lastPickDate, m_lastPickTime)));
    }
    // What the user typed wins over the last pick; a date typed without a time keeps the last time.
    dialog->showDate(typed.date.isValid() ? typed.date : m_lastPickDate);
    dialog->showTimeLists(twelveHour ? TimeForm::TwelveHour : TimeForm::TwentyFourHour,
                          typed.date.isValid() && typed.time.isValid() ? typed.time : m_lastPickTime);
}

// --- Mouse ---------------------------------------------------------------

short hvDatePicker::raiseMouse(QMouseEvent *event)
{
    short button = event->type() == QEvent::MouseMove ? buttonCode(event->buttons()) : buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    // picCal lies at 0, 0: its coordinates are the control's.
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

hvDatePicker::Area hvDatePicker::areaAt(const QPointF &pos) const
{
    return picCalRect().contains(pos.toPoint()) ? Area::Picture : Area::Surface;
}

void hvDatePicker::mousePressEvent(QMouseEvent *event)
{
    const Area area = areaAt(event->position());
    m_pressedOn = area;
    m_afterDblClick = false;
    QPointer<hvDatePicker> self(this);
    const short button = raiseMouse(event);
    if (!self)
        return;
    // The host's handler may change Button: its answer decides whether the click picks.
    if (area == Area::Picture)
        m_leftButtonDown = button == 1;
}

void hvDatePicker::mouseReleaseEvent(QMouseEvent *event)
{
    // The release belongs to the area of its press, wherever it happens.
    const Area area = m_pressedOn;
    QPointer<hvDatePicker> self(this);
    raiseMouse(event);
    if (!self)
        return;
    const QPoint pos = event->position().toPoint();
    const bool inside = area == Area::Picture ? picCalRect().contains(pos) : rect().contains(pos);
    const bool click = area != Area::None && !m_afterDblClick && inside;
    m_pressedOn = Area::None;
    m_afterDblClick = false;
    if (!click)
        return;
    if (area == Area::Surface) {
        emit Click();
        return;
    }
    if (m_leftButtonDown) {
        emit Click();
        if (self)
            Show();
    }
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
