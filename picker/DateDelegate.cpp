#include "picker/DateDelegate.h"

#include "picker/TypingHelp.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Automation.h"
#include "platform/DateFormat.h"
#include "platform/Desktop.h"
#include "platform/LocalePattern.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace Kalendo {

namespace {

//! What a cell holds: a day and, when the value carries one, a time of day.
struct CellDate {
    QDate date;
    QTime time;
};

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
        if (moment.isValid())
            return CellDate{moment.date(), moment.time()};
        return std::nullopt;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Day and time read apart: a wall-clock time in a clock-change gap is still that day.
        const QString text = value.toString().trimmed();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        if (text.size() == 10)
            return CellDate{date, QTime()};
        if (text.at(10) != QLatin1Char('T') && text.at(10) != QLatin1Char(' '))
            return std::nullopt;
        const QTime time = QTime::fromString(text.mid(11), Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
        return CellDate{date, time};
    }
    default:
        return std::nullopt;
    }
}

bool carriesTime(const hvDatePicker &picker)
{
    return picker.UseTime();
}

bool twelveHour(const hvDatePicker &picker)
{
    return picker.TimeFormat() == QLatin1String("0");
}

// The one place a picker takes another's settings.
void copySettings(const hvDatePicker &from, hvDatePicker &to)
{
    to.setHvFormat(from.hvFormat());
    to.setSCustom(from.sCustom());
    to.setUseTime(from.UseTime());
    to.setTimeFormat(from.TimeFormat());
    to.setCaption(from.Caption());
    to.setDateRange(from.minimumDate(), from.maximumDate());
    to.setTypingHelp(from.typingHelp());
    to.setClosedWeekdays(from.closedWeekdays());
    to.setShowWeekNumbers(from.showWeekNumbers());
    // The host's rule and marked dates are shared, so refreshDays() on the template reaches every editor.
    PickerAccess::data(to).dayRules = PickerAccess::data(from).dayRules;
}

QString cellText(const hvDatePicker &look, const CellDate &cell)
{
    if (!look.UseTime())
        return PickerAccess::FormatResult(look, cell.date, QString());
    const QTime time = cell.time.isValid() ? cell.time : QTime(0, 0);
    return PickerAccess::FormatResult(look, cell.date, PickerAccess::timeText(look, time));
}

// setDate() writes the last pick's time; a cell's own time is written as the text.
void showMoment(hvDatePicker &picker, const CellDate &cell)
{
    PickerAccess::watchBound(picker);
    QWidget *bound = PickerAccess::boundControl(picker);
    if (!bound)
        return;
    try {
        Automation::setProperty(bound, QStringLiteral("Text"), Value::text(cellText(picker, cell)));
    } catch (const PlatformError &e) {
        qWarning("DateDelegate::setEditorData: the bound control took no text: %ls", qUtf16Printable(e.description()));
        return;
    }
    PickerAccess::refreshDate(picker);
}

QString refusedText()
{
    return DateDelegate::tr("The table did not take this value; it keeps its own");
}

//! The composite editor: the line edit has the focus, the picker beside it only opens the dialog.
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
        copySettings(look, *picker);
        // Siting (on polish) makes the window the picker's form; the editor is its form, so site it first.
        picker->ensurePolished();
        picker->setParentForm(this);
        picker->setCtlItem(text->objectName());
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(text, 1);
        layout->addWidget(picker, 0, Qt::AlignVCenter);
        setFocusProxy(text);
        setAutoFillBackground(true);
        PickerAccess::watchBound(*picker);
    }

    BoxReading reading() const
    {
        return PickerAccess::readText(*picker, text->text(), carriesTime(*picker), twelveHour(*picker),
                                      picker->typingHelp());
    }

    // The mark typing help uses, or a message box without typing help.
    void sayRefused(const QString &reason)
    {
        if (TypingHelp *help = PickerAccess::data(*picker).typing)
            help->markText(reason);
        else
            Desktop::messageBox(reason, Desktop::OkOnly, Desktop::Exclamation);
    }

    QLineEdit *text;
    hvDatePicker *picker;
    // What setEditorData showed: an unchanged text writes nothing.
    QString shownText;
    QTime shownTime;
    bool committing = false;
    bool refused = false;
    // The view hides a closed editor later; the focus leaving it then is no edit.
    bool closed = false;
};

} // namespace

class DateDelegate::Private
{
public:
    std::unique_ptr<hvDatePicker> look;
    // The mapped pickers whose date changes are committed at once.
    QList<QPointer<hvDatePicker>> following;
    bool settingEditor = false;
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
        editor->text->setText(cellText(*editor->picker, CellDate{reading.date, editor->shownTime}));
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
    copySettings(picker, *d->look);
}

QString DateDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const std::optional<CellDate> cell = cellDate(value);
    if (!cell)
        return QStyledItemDelegate::displayText(value, locale);
    if (d->look->UseTime() && cell->time.isValid())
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

QWidget *DateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new DateCellEditor(parent, *d->look);
    // The keys reach the line edit, not the editor the view watches.
    editor->text->installEventFilter(const_cast<DateDelegate *>(this));
    return editor;
}

void DateDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    const std::optional<CellDate> cell = cellDate(value);
    if (auto *cellEditor = dynamic_cast<DateCellEditor *>(editor)) {
        cellEditor->shownText = cell ? cellText(*cellEditor->picker, *cell) : value.toString();
        cellEditor->shownTime = cell ? cell->time : QTime();
        cellEditor->text->setText(cellEditor->shownText);
        return;
    }
    if (auto *picker = qobject_cast<hvDatePicker *>(editor)) {
        const bool wasSetting = d->settingEditor;
        d->settingEditor = true;
        if (cell && cell->time.isValid() && picker->UseTime())
            showMoment(*picker, *cell);
        else
            picker->setDate(cell ? cell->date : QDate());
        d->settingEditor = wasSetting;
        if (!d->following.contains(picker)) {
            d->following.removeAll(nullptr);
            d->following.append(picker);
            connect(picker, &hvDatePicker::dateChanged, this, [this, picker] {
                if (!d->settingEditor)
                    emit const_cast<DateDelegate *>(this)->commitData(picker);
            });
        }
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
        QVariant value;
        if (reading.kind == BoxReading::Date) {
            const QTime time = reading.time.isValid() ? reading.time : cellEditor->shownTime;
            if (carriesTime(*cellEditor->picker))
                value = DateFormat::localMoment(reading.date, time.isValid() ? time : QTime(0, 0));
            else
                value = reading.date;
        } else if (reading.kind != BoxReading::Empty) {
            // Junk never reaches the model.
            return;
        }
        if (model->setData(index, value, Qt::EditRole)) {
            cellEditor->shownText = cellEditor->text->text();
            return;
        }
        // A model that kept the refused value (an SQL table writing each field at once) drops it.
        model->revert();
        cellEditor->refused = true;
        if (cellEditor->committing)
            cellEditor->sayRefused(refusedText());
        else
            Desktop::messageBox(refusedText(), Desktop::OkOnly, Desktop::Exclamation);
        return;
    }
    if (auto *picker = qobject_cast<hvDatePicker *>(editor)) {
        const QDate date = picker->date();
        const std::optional<CellDate> cell = cellDate(model->data(index, Qt::EditRole));
        QVariant value;
        if (date.isValid()) {
            const BoxReading reading = PickerAccess::readBox(*picker);
            const QTime time = reading.time.isValid() ? reading.time : QTime(0, 0);
            if (cell && cell->date == date && (!picker->UseTime() || cell->time == time))
                return;
            value = picker->UseTime() ? QVariant(DateFormat::localMoment(date, time)) : QVariant(date);
        } else if (!cell) {
            // NULL stays NULL, and a text that is no date is not rewritten.
            return;
        }
        if (!model->setData(index, value, Qt::EditRole)) {
            model->revert();
            Desktop::messageBox(refusedText(), Desktop::OkOnly, Desktop::Exclamation);
            setEditorData(editor, index);
        }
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
            Private::close(this, editor, RevertModelCache);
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
