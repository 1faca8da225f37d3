#include "picker/DateDelegate.h"

#include "picker/RangePick.h"
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/DateFormat.h"
#include "platform/Desktop.h"
#include "platform/LocalePattern.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>

#include <optional>
#include <utility>

namespace Kalendo {

namespace {

//! What a cell holds: a day, the time of day when the value carries one (local wall-clock time), and the
//! form the value is written back in.
struct CellDate {
    enum Kind { Date, Moment, Text };
    QDate date;
    QTime time;
    Kind kind = Date;
    //! Moment: the stored moment, whose zone or offset a new value keeps.
    QDateTime moment;
    //! Text: the character before the time ('T' or ' '), and the time's own length: 5 "10:00",
    //! 8 "10:00:00", 9 and more with a fraction of a second.
    QChar separator = QLatin1Char('T');
    int timeLength = 0;
    //! Text: the zone the text's time is in ("Z", "+05:30"; empty: local time) and its offset in seconds.
    QString zone;
    int offset = 0;
};

// "Z" or "+hh:mm"/"-hh:mm" ending an ISO time: its length, 0 for none, -1 for a malformed one.
int zoneLength(const QString &timeText, int *offset)
{
    if (timeText.endsWith(QLatin1Char('Z'))) {
        *offset = 0;
        return 1;
    }
    if (timeText.size() < 6)
        return 0;
    const QString zone = timeText.right(6);
    if (zone.at(0) != QLatin1Char('+') && zone.at(0) != QLatin1Char('-'))
        return 0;
    const QTime hm = QTime::fromString(zone.mid(1), QStringLiteral("HH:mm"));
    if (!hm.isValid())
        return -1;
    *offset = (hm.hour() * 3600 + hm.minute() * 60) * (zone.at(0) == QLatin1Char('-') ? -1 : 1);
    return 6;
}

// A model's value as a date; nothing for a null value or a text that is no ISO date.
std::optional<CellDate> cellDate(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return CellDate{value.toDate(), QTime()};
        return std::nullopt;
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            return std::nullopt;
        // Shown as the user's clocks show the instant.
        const QDateTime local = moment.toLocalTime();
        CellDate cell{local.date(), local.time(), CellDate::Moment};
        cell.moment = moment;
        return cell;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Day and time read apart: a wall-clock time in a clock-change gap is still that day.
        const QString text = value.toString().trimmed();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        CellDate cell{date, QTime(), CellDate::Text};
        if (text.size() == 10)
            return cell;
        if (text.at(10) != QLatin1Char('T') && text.at(10) != QLatin1Char(' '))
            return std::nullopt;
        QString timeText = text.mid(11);
        int offset = 0;
        const int zoned = zoneLength(timeText, &offset);
        if (zoned < 0)
            return std::nullopt;
        cell.zone = timeText.right(zoned);
        timeText.chop(zoned);
        cell.time = QTime::fromString(timeText, Qt::ISODateWithMs);
        if (!cell.time.isValid())
            return std::nullopt;
        cell.separator = text.at(10);
        cell.timeLength = int(timeText.size());
        if (zoned > 0) {
            // Shown as the user's clocks show the instant, written back in the text's own zone.
            cell.offset = offset;
            const QDateTime local = QDateTime(date, cell.time, Qt::OffsetFromUTC, offset).toLocalTime();
            cell.date = local.date();
            cell.time = local.time();
        }
        return cell;
    }
    default:
        return std::nullopt;
    }
}

// A time of a stored text in that text's own form (with or without seconds, as many fraction digits).
QString isoTime(QTime time, int length)
{
    QString text = time.toString(length <= 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    if (length > 9) {
        QString fraction = QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
        fraction = fraction.leftJustified(length - 9, QLatin1Char('0'), true);
        text += QLatin1Char('.') + fraction;
    }
    return text;
}

bool carriesTime(const hvDatePicker &picker)
{
    return PickerAccess::textTime(picker) != TextTime::None;
}

// The time to store for a reading: the user's, else the cell's own; a typed time equal to the cell's to the
// minute keeps the cell's seconds.
QTime timeToStore(QTime typed, const std::optional<CellDate> &cell)
{
    const QTime own = cell ? cell->time : QTime();
    if (!typed.isValid())
        return own;
    if (own.isValid() && own.hour() == typed.hour() && own.minute() == typed.minute())
        return own;
    return typed;
}

/*!
 * What to store for \a date at the wall-clock time \a time (invalid: none) over the cell's value \a cell:
 * in the cell's own form (a date, a moment in its own zone or offset, ISO text in its own form), so that one
 * column never mixes forms; a NULL or a text that is no date takes the delegate's (a date, with a time a
 * local moment).
 */
QVariant storedValue(const std::optional<CellDate> &cell, QDate date, QTime time, bool withTime)
{
    const auto moment = [&] { return DateFormat::localMoment(date, time.isValid() ? time : QTime(0, 0)); };
    // A value without a time shows midnight: left at midnight, it stays a date.
    const bool timeless = !time.isValid() || (cell && !cell->time.isValid() && time == QTime(0, 0));
    if (!cell)
        return withTime ? QVariant(moment()) : QVariant(date);
    if (cell->kind == CellDate::Date)
        return timeless ? QVariant(date) : QVariant(moment());
    if (cell->kind == CellDate::Moment) {
        const QDateTime local = moment();
        switch (cell->moment.timeSpec()) {
        case Qt::UTC:
            return local.toUTC();
        case Qt::OffsetFromUTC:
            return local.toOffsetFromUtc(cell->moment.offsetFromUtc());
        case Qt::TimeZone:
            return local.toTimeZone(cell->moment.timeZone());
        default:
            return local;
        }
    }
    if (timeless)
        return date.toString(Qt::ISODate);
    QDateTime local = moment();
    if (!cell->zone.isEmpty())
        local = local.toOffsetFromUtc(cell->offset);
    const int length = cell->timeLength > 0 ? cell->timeLength : 8;
    return local.date().toString(Qt::ISODate) + cell->separator + isoTime(local.time(), length) + cell->zone;
}

// The one place a picker takes another's settings: with \a shareRules the day rules themselves (refreshDays()
// on the template reaches every editor), else a copy sharing only the host's rule function.
void copySettings(const hvDatePicker &from, hvDatePicker &to, bool shareRules)
{
    // A copy goes into the object open editors already share.
    if (shareRules)
        PickerAccess::data(to).dayRules = PickerAccess::data(from).dayRules;
    else
        *PickerAccess::data(to).dayRules = *PickerAccess::data(from).dayRules;
    to.setHvFormat(from.hvFormat());
    to.setSCustom(from.sCustom());
    to.setUseTime(from.UseTime());
    to.setTimeFormat(from.TimeFormat());
    to.setCaption(from.Caption());
    to.setDateRange(from.minimumDate(), from.maximumDate());
    to.setTypingHelp(from.typingHelp());
    to.setClosedWeekdays(from.closedWeekdays());
    to.setShowWeekNumbers(from.showWeekNumbers());
    to.setCalendarSystem(from.calendarSystem());
    to.setLocaleDigits(from.localeDigits());
}

QString cellText(const hvDatePicker &look, const CellDate &cell)
{
    return PickerAccess::resultText(look, cell.date, cell.time);
}

// The bound control's text, or nothing when there is none or it has no text.
std::optional<QString> boundText(const hvDatePicker &picker)
{
    QWidget *bound = PickerAccess::data(picker).watched;
    if (!bound)
        return std::nullopt;
    try {
        return Value::toText(Automation::getProperty(bound, QStringLiteral("Text")));
    } catch (const PlatformError &) {
        return std::nullopt;
    }
}

// The range picker whose own end control (not shared with the start) \a editor is: a mapper holds one
// mapping per widget, so a range's end column is mapped to its end control.
hvDatePicker *rangeOfEndControl(QWidget *editor)
{
    if (!editor || qobject_cast<hvDatePicker *>(editor))
        return nullptr;
    const auto pickers = editor->window()->findChildren<hvDatePicker *>();
    for (hvDatePicker *picker : pickers) {
        if (RangePick::isRange(*picker) && !RangePick::sharesControl(*picker)
            && RangePick::endControl(*picker) == editor)
            return picker;
    }
    return nullptr;
}

std::optional<QString> textOf(QWidget *control)
{
    try {
        return Value::toText(Automation::getProperty(control, QStringLiteral("Text")));
    } catch (const PlatformError &) {
        return std::nullopt;
    }
}

// A cell's value shown in a mapped picker's box: the text it would write, or a text that is no date as it
// is. setDate() would write the last pick's time; a cell's own time is shown instead. False: nothing shown.
bool showValue(hvDatePicker &picker, const QVariant &value)
{
    PickerAccess::watchBound(picker);
    QWidget *bound = PickerAccess::data(picker).watched;
    if (!bound)
        return false;
    const std::optional<CellDate> cell = cellDate(value);
    const QString text = cell ? cellText(picker, *cell) : value.isNull() ? QString() : value.toString();
    QPointer<hvDatePicker> self(&picker);
    try {
        Automation::setProperty(bound, QStringLiteral("Text"), Value::text(text));
    } catch (const PlatformError &e) {
        qWarning("DateDelegate::setEditorData: the bound control took no text: %ls", qUtf16Printable(e.description()));
        return false;
    }
    if (!self)
        return false;
    PickerAccess::refreshDate(picker);
    if (!self)
        return false;
    // A text that is no date is marked as typing help marks one, and kept as it is.
    if (!cell && !text.trimmed().isEmpty()) {
        const BoxReading reading = PickerAccess::readBox(picker);
        TypingHelp *help = PickerAccess::data(picker).typing;
        if (help && reading.kind != BoxReading::Date && reading.kind != BoxReading::Empty)
            help->markText(reading.reason);
    }
    return true;
}

// A model that kept a value it refused (an SQL table writing each field at once) drops it; one that
// refused it outright keeps its other unsaved edits.
void dropKeptValue(QAbstractItemModel *model, const QModelIndex &index, const QVariant &before)
{
    const QVariant now = model->data(index, Qt::EditRole);
    if (now != before || now.isNull() != before.isNull())
        model->revert();
}

QString refusedText(const QString &modelReason)
{
    const QString text = DateDelegate::tr("The table did not take this value; it keeps its own");
    return modelReason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, modelReason);
}

//! The composite editor: the line edit has the focus, the picker beside it only opens the dialog.
//! The parts are placed by hand where a box layout would put them: a layout costs each editor a layout
//! request through the event loop and its own sizing passes.
class DateCellEditor : public QWidget
{
public:
    DateCellEditor(QWidget *parent, const hvDatePicker &look)
        : QWidget(parent)
        , text(new QLineEdit(this))
        , picker(new hvDatePicker(this))
    {
        text->setObjectName(QStringLiteral("dateText"));
        text->setFrame(false);
        picker->setObjectName(QStringLiteral("datePicker"));
        // One field for the keyboard: F4 and Alt+Down reach the picker through the line edit.
        picker->setFocusPolicy(Qt::NoFocus);
        copySettings(look, *picker, true);
        // Siting (on polish) makes the window the picker's form; the editor is its form, so site it first.
        picker->ensurePolished();
        picker->setParentForm(this);
        picker->setCtlItem(text->objectName());
        setFocusProxy(text);
        setAutoFillBackground(true);
        PickerAccess::watchBound(*picker);
    }

    // Taken once, as a layout keeps its hint: a typing-help mark shown later does not widen the editor.
    QSize sizeHint() const override
    {
        if (!hint.isValid()) {
            boxHint = text->sizeHint();
            const QSize button = picker->sizeHint();
            hint = QSize(boxHint.width() + button.width(), qMax(boxHint.height(), button.height()));
        }
        return hint;
    }

    QSize minimumSizeHint() const override
    {
        const QSize box = text->minimumSizeHint();
        const QSize button = picker->sizeHint();
        return {box.width() + button.width(), qMax(box.height(), button.height())};
    }
    BoxReading reading() const
    {
        return PickerAccess::readWithSettings(*picker, text->text(), picker->typingHelp());
    }

    // The mark typing help uses, or a message box without typing help.
    void sayRefused(const QString &reason)
    {
        if (TypingHelp *help = PickerAccess::data(*picker).typing)
            help->markText(reason);
        else
            Desktop::messageBox(reason, Desktop::OkOnly, Desktop::Exclamation);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeParts();
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            measureAgain();
        else if (event->type() == QEvent::LayoutDirectionChange)
            placeParts();
    }

    bool event(QEvent *event) override
    {
        // A part's size hint changed (Qt posts this to a parent without a layout).
        if (event->type() == QEvent::LayoutRequest)
            measureAgain();
        return QWidget::event(event);
    }

public:
    QLineEdit *text;
    hvDatePicker *picker;
    // What setEditorData showed: an unchanged text writes nothing.
    QString shownText;
    QTime shownTime;
    QPersistentModelIndex index;
    bool committing = false;
    bool refused = false;
    // The view hides a closed editor later; the focus leaving it then is no edit.
    bool closed = false;

private:
    mutable QSize hint;
    mutable QSize boxHint;
    void measureAgain()
    {
        hint = QSize();
        updateGeometry();
        placeParts();
    }
    // The box takes the width the button leaves, at its own height, both centred: the text sits where it
    // sat in the row before the editor opened, the button keeps its size also in a lower row.
    void placeParts()
    {
        sizeHint();
        const QSize button = picker->sizeHint();
        const int boxWidth = qMax(0, width() - button.width());
        const int boxHeight = qMin(height(), boxHint.height());
        const QRect box(0, (height() - boxHeight) / 2, boxWidth, boxHeight);
        const QRect side(boxWidth, qMax(0, (height() - button.height()) / 2), button.width(), button.height());
        text->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
        picker->setGeometry(QStyle::visualRect(layoutDirection(), rect(), side));
    }
};

} // namespace

class DateDelegate::Private
{
public:
    std::unique_ptr<hvDatePicker> look;
    RefusalReason refusalReason;
    // Taken before the kept value is dropped: reverting may clear it.
    QString modelReason(const QAbstractItemModel &model, const QModelIndex &index, bool wasEditable) const
    {
        return refusalReason && wasEditable ? refusalReason(model, index).trimmed() : QString();
    }
    // The mapped pickers, whose date changes are committed at once, with the text shown for the record:
    // a text still as shown writes nothing.
    struct Mapped {
        QPointer<hvDatePicker> picker;
        QString text;
        bool shown = false;
        // The box whose finished edits are committed: an edit that leaves the date as it was (a box over
        // junk emptied) changes the text all the same.
        QPointer<QLineEdit> box;
        QMetaObject::Connection finished;
    };
    QList<Mapped> mapped;
    // The end controls of mapped range pickers, with the text shown for the record.
    struct MappedEnd {
        QPointer<QWidget> control;
        QPointer<hvDatePicker> picker;
        QString text;
    };
    QList<MappedEnd> ends;
    MappedEnd *endEntry(const QWidget *control)
    {
        for (MappedEnd &m : ends) {
            if (m.control == control)
                return &m;
        }
        return nullptr;
    }
    Mapped *mappedEntry(const hvDatePicker *picker)
    {
        for (Mapped &m : mapped) {
            if (m.picker == picker)
                return &m;
        }
        return nullptr;
    }
    bool settingEditor = false;
    // Both ends of a range pick being committed: a model writing each field at once fills the form again
    // after the first, which must not take the other end's new text away.
    bool committingRange = false;
    // Painting formats the same days again and again: their texts by day, for one style and locale.
    QHash<qint64, QString> dayTexts;
    QLocale dayTextsLocale;

    // Enter, Tab: the text is read; a date or an empty text is committed, anything else stays marked.
    bool commit(DateDelegate *q, DateCellEditor *editor);
    static void close(DateDelegate *q, DateCellEditor *editor, EndEditHint hint)
    {
        // A model reset while committing (an SQL table selecting again) has closed it already.
        if (editor->closed || editor->isHidden())
            return;
        // A persistent editor stays open: every later edit is committed as the first was.
        auto *view = editor->parentWidget() ? qobject_cast<QAbstractItemView *>(editor->parentWidget()->parentWidget())
                                            : nullptr;
        if (!view || !editor->index.isValid() || !view->isPersistentEditorOpen(editor->index))
            editor->closed = true;
        emit q->closeEditor(editor, hint);
    }
};

bool DateDelegate::Private::commit(DateDelegate *q, DateCellEditor *editor)
{
    // Unchanged, also a text that is no date: nothing to write.
    if (editor->text->text() == editor->shownText)
        return true;
    const BoxReading reading = editor->reading();
    if (reading.kind == BoxReading::NotADate || reading.kind == BoxReading::OutsideRange) {
        if (TypingHelp *help = PickerAccess::data(*editor->picker).typing)
            help->finishEditing();
        else
            Desktop::beep();
        return false;
    }
    // A day typed alone keeps the cell's time of day.
    if (reading.kind == BoxReading::Date && carriesTime(*editor->picker) && !reading.time.isValid()
        && editor->shownTime.isValid())
        editor->text->setText(PickerAccess::resultText(*editor->picker, reading.date, editor->shownTime));
    if (TypingHelp *help = PickerAccess::data(*editor->picker).typing)
        help->finishEditing();
    editor->committing = true;
    editor->refused = false;
    QPointer<DateCellEditor> alive(editor);
    emit q->commitData(editor);
    if (!alive)
        return false;
    editor->committing = false;
    return !editor->refused;
}

DateDelegate::DateDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , d(std::make_unique<Private>())
{
    d->look = std::make_unique<hvDatePicker>();
    d->look->setTypingHelp(true);
    // Tables show and read dates in the locale's own order; a host that wants the short style sets it.
    d->look->setHvFormat(hvDatePicker::Custom);
    d->look->setSCustom(localeDatePattern(QLocale(), QLocale::ShortFormat));
    connect(d->look.get(), &hvDatePicker::PropertyChanged, this, [this] { d->dayTexts.clear(); });
}

DateDelegate::~DateDelegate() = default;

hvDatePicker &DateDelegate::templatePicker() const
{
    return *d->look;
}

void DateDelegate::setTemplatePicker(const hvDatePicker &picker)
{
    copySettings(picker, *d->look, false);
}

void DateDelegate::setRefusalReason(RefusalReason reason)
{
    d->refusalReason = std::move(reason);
}

QString DateDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const std::optional<CellDate> cell = cellDate(value);
    if (!cell)
        return QStyledItemDelegate::displayText(value, locale);
    if (carriesTime(*d->look) && cell->time.isValid())
        return cellText(*d->look, *cell);
    const QLocale current;
    if (current != d->dayTextsLocale || d->dayTexts.size() > 4096) {
        d->dayTexts.clear();
        d->dayTextsLocale = current;
    }
    auto known = d->dayTexts.constFind(cell->date.toJulianDay());
    if (known != d->dayTexts.constEnd())
        return *known;
    return *d->dayTexts.insert(cell->date.toJulianDay(), cellText(*d->look, *cell));
}

QWidget *DateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new DateCellEditor(parent, *d->look);
    // The dialog names what is being picked.
    if (d->look->Caption().trimmed().isEmpty() && index.model()) {
        const QString header = index.model()->headerData(index.column(), Qt::Horizontal).toString();
        if (!header.trimmed().isEmpty())
            editor->picker->setCaption(header);
    }
    // The keys reach the line edit, not the editor the view watches.
    editor->text->installEventFilter(const_cast<DateDelegate *>(this));
    return editor;
}

void DateDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (d->committingRange)
        return;
    const QVariant value = index.data(Qt::EditRole);
    const std::optional<CellDate> cell = cellDate(value);
    if (auto *cellEditor = dynamic_cast<DateCellEditor *>(editor)) {
        cellEditor->shownText = cell ? cellText(*cellEditor->picker, *cell) : value.toString();
        cellEditor->shownTime = cell ? cell->time : QTime();
        cellEditor->index = index;
        cellEditor->closed = false;
        cellEditor->text->setText(cellEditor->shownText);
        return;
    }
    if (auto *picker = qobject_cast<hvDatePicker *>(editor)) {
        QPointer<hvDatePicker> alive(picker);
        const bool wasSetting = d->settingEditor;
        d->settingEditor = true;
        const bool shown = showValue(*picker, value);
        d->settingEditor = wasSetting;
        if (!alive)
            return;
        d->mapped.removeIf([](const Private::Mapped &m) { return !m.picker; });
        Private::Mapped *entry = d->mappedEntry(picker);
        if (!entry) {
            d->mapped.append({picker, QString(), false});
            entry = &d->mapped.last();
            const auto commit = [this, picker] {
                if (!d->settingEditor && !PickerAccess::writingRange(*picker))
                    emit const_cast<DateDelegate *>(this)->commitData(picker);
            };
            connect(picker, &hvDatePicker::dateChanged, this, commit);
            // A pick of the date the box already meant (a new time, or over a text typing help kept) changes the
            // text only.
            connect(picker, &hvDatePicker::picked, this, commit);
            // A range pick: the start, then the end (also one whose day stayed), with the form left as written.
            connect(picker, &hvDatePicker::rangePicked, this, [this, picker] {
                if (d->settingEditor)
                    return;
                auto *self = const_cast<DateDelegate *>(this);
                const QScopedValueRollback committing(d->committingRange, true);
                QPointer<QWidget> end;
                for (const Private::MappedEnd &m : d->ends) {
                    if (m.picker == picker)
                        end = m.control;
                }
                emit self->commitData(picker);
                if (end)
                    emit self->commitData(end);
            });
        }
        // A picker that has shown nothing (no bound control yet) writes nothing.
        entry->shown = shown;
        entry->text = shown ? boundText(*picker).value_or(QString()) : QString();
        auto *box = qobject_cast<QLineEdit *>(PickerAccess::data(*picker).watched.data());
        if (box != entry->box) {
            disconnect(entry->finished);
            entry->box = box;
            if (box)
                entry->finished = connect(box, &QLineEdit::editingFinished, this, [this, picker = QPointer<hvDatePicker>(picker)] {
                    if (picker && !d->settingEditor)
                        emit const_cast<DateDelegate *>(this)->commitData(picker);
                });
        }
        return;
    }
    if (hvDatePicker *range = rangeOfEndControl(editor)) {
        const QString text = cell ? cellText(*range, *cell) : value.isNull() ? QString() : value.toString();
        QPointer<hvDatePicker> alive(range);
        const bool wasSetting = d->settingEditor;
        d->settingEditor = true;
        // The picker follows its end control from now on: a finished edit is committed at once.
        RangePick::watchEnd(*range);
        try {
            Automation::setProperty(editor, QStringLiteral("Text"), Value::text(text));
        } catch (const PlatformError &e) {
            qWarning("DateDelegate::setEditorData: the end control took no text: %ls", qUtf16Printable(e.description()));
        }
        if (alive)
            RangePick::refreshEnd(*range);
        d->settingEditor = wasSetting;
        if (!alive)
            return;
        d->ends.removeIf([](const Private::MappedEnd &m) { return !m.control || !m.picker; });
        Private::MappedEnd *entry = d->endEntry(editor);
        if (!entry) {
            d->ends.append({editor, range, QString()});
            entry = &d->ends.last();
            QPointer<QWidget> control(editor);
            connect(range, &hvDatePicker::endDateChanged, this, [this, control, range = QPointer<hvDatePicker>(range)] {
                if (control && !d->settingEditor && !(range && PickerAccess::writingRange(*range)))
                    emit const_cast<DateDelegate *>(this)->commitData(control);
            });
        }
        entry->picker = range;
        entry->text = textOf(editor).value_or(QString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DateDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *cellEditor = dynamic_cast<DateCellEditor *>(editor)) {
        const QString typed = cellEditor->text->text();
        if (typed == cellEditor->shownText)
            return;
        const BoxReading reading = cellEditor->reading();
        const std::optional<CellDate> cell = cellDate(model->data(index, Qt::EditRole));
        QVariant value;
        if (reading.kind == BoxReading::Date) {
            value = storedValue(cell, reading.date, timeToStore(reading.time, cell), carriesTime(*cellEditor->picker));
        } else if (reading.kind != BoxReading::Empty) {
            // Junk never reaches the model; when the view closes the editor itself, the user is told.
            cellEditor->refused = true;
            if (!cellEditor->committing)
                Desktop::messageBox(tr("%1: the table keeps its own value").arg(reading.reason), Desktop::OkOnly,
                                    Desktop::Exclamation);
            return;
        }
        const QVariant before = model->data(index, Qt::EditRole);
        const bool editable = model->flags(index).testFlag(Qt::ItemIsEditable);
        if (model->setData(index, value, Qt::EditRole)) {
            cellEditor->shownText = cellEditor->text->text();
            return;
        }
        const QString reason = refusedText(d->modelReason(*model, index, editable));
        dropKeptValue(model, index, before);
        cellEditor->refused = true;
        if (cellEditor->committing)
            cellEditor->sayRefused(reason);
        else
            Desktop::messageBox(reason, Desktop::OkOnly, Desktop::Exclamation);
        return;
    }
    // A mapped box's reading, written in the cell's own form; false when nothing reached the model.
    const auto writeReading = [&](const BoxReading &reading, const hvDatePicker &look) {
        const std::optional<CellDate> cell = cellDate(model->data(index, Qt::EditRole));
        QVariant value;
        if (reading.kind == BoxReading::Date)
            value = storedValue(cell, reading.date, timeToStore(reading.time, cell), carriesTime(look));
        else if (reading.kind != BoxReading::Empty)
            return false; // Not written: typing help marks a text the picker cannot read or the range refuses.
        const QVariant before = model->data(index, Qt::EditRole);
        const bool editable = model->flags(index).testFlag(Qt::ItemIsEditable);
        if (model->setData(index, value, Qt::EditRole))
            return true;
        const QString reason = refusedText(d->modelReason(*model, index, editable));
        dropKeptValue(model, index, before);
        Desktop::messageBox(reason, Desktop::OkOnly, Desktop::Exclamation);
        // A refused end shows the record's value again, also in the middle of a range's commit.
        {
            const QScopedValueRollback committing(d->committingRange, false);
            setEditorData(editor, index);
        }
        return false;
    };
    if (auto *picker = qobject_cast<hvDatePicker *>(editor)) {
        Private::Mapped *entry = d->mappedEntry(picker);
        if (!entry || !entry->shown)
            return;
        // Focus passing through, a cancelled pick, a Save with nothing edited: the text is as shown.
        const std::optional<QString> now = boundText(*picker);
        if (!now || *now == entry->text)
            return;
        const QString written = *now;
        if (!writeReading(PickerAccess::readBox(*picker), *picker))
            return;
        if (Private::Mapped *same = d->mappedEntry(picker))
            same->text = written;
        return;
    }
    if (Private::MappedEnd *end = d->endEntry(editor)) {
        hvDatePicker *range = end->picker;
        const std::optional<QString> now = textOf(editor);
        if (!range || !now || *now == end->text)
            return;
        QString rewrite, preview;
        // An end before the start, or a range that breaks a rule, is refused as typing help marks it.
        const QString written = *now;
        if (!writeReading(RangePick::readTyped(*range, *now, true, &rewrite, &preview), *range))
            return;
        if (Private::MappedEnd *same = d->endEntry(editor))
            same->text = written;
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void DateDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (dynamic_cast<DateCellEditor *>(editor)) {
        // Wide enough for the picture beside the text, also in a narrow column.
        QRect rect = option.rect;
        rect.setWidth(qMax(rect.width(), editor->sizeHint().width()));
        editor->setGeometry(rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

bool DateDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The focus leaving the editor is seen on its line edit, which has it.
    if (event->type() == QEvent::FocusOut && dynamic_cast<DateCellEditor *>(watched))
        return false;
    auto *text = qobject_cast<QLineEdit *>(watched);
    auto *editor = text ? dynamic_cast<DateCellEditor *>(text->parentWidget()) : nullptr;
    if (!editor || editor->text != text)
        return QStyledItemDelegate::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Escape:
            // The editor wrote nothing yet: its text is all there is to drop. Asking the model to revert
            // its cache would drop every unsaved edit of a table saving by row or field, a form's too.
            if (editor->index.isValid())
                setEditorData(editor, editor->index);
            Private::close(this, editor, NoHint);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            QPointer<DateCellEditor> alive(editor);
            if (!d->commit(this, editor) || !alive)
                return true;
            const EndEditHint hint = key->key() == Qt::Key_Tab ? EditNextItem
                : key->key() == Qt::Key_Backtab                ? EditPreviousItem
                                                               : SubmitModelCache;
            Private::close(this, editor, hint);
            return true;
        }
        case Qt::Key_F4:
            if (modifiers != Qt::NoModifier)
                break;
            editor->picker->Show();
            return true;
        case Qt::Key_Down:
            if (modifiers != Qt::AltModifier)
                break;
            editor->picker->Show();
            return true;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The calendar dialog, a menu or another window took the focus: the edit goes on.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Later: a view closing the editor itself moves the focus first and hides the editor after.
        // (Not posted to the editor: the view delivers the editor's posted events while closing it.)
        QTimer::singleShot(0, this, [this, editor = QPointer<DateCellEditor>(editor)] {
            if (!editor || editor->closed || !editor->isVisible())
                return;
            QWidget *now = QApplication::focusWidget();
            if (!now || editor->isAncestorOf(now) || QApplication::activeModalWidget() || QApplication::activePopupWidget()
                || !editor->isActiveWindow())
                return;
            QPointer<DateCellEditor> alive(editor);
            if (d->commit(this, editor) && alive)
                Private::close(this, editor, NoHint);
        });
    }
    return false;
}

} // namespace Kalendo
