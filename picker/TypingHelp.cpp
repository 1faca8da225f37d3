#include "picker/TypingHelp.h"

#include "picker/RangePick.h"
#include "picker/hvDatePicker_p.h"
#include "platform/DateFormat.h"
#include "platform/Translations.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

namespace Kalendo {

namespace {

// Red with a white mark and a dark rim: it reads on light and on dark palettes alike.
QIcon markIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(96, 0, 0), 2));
    p.setBrush(QColor(204, 0, 0));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(14, 7, 4, 12), 2, 2);
    p.drawEllipse(QRectF(14, 21, 4, 4));
    p.end();
    return QIcon(pixmap);
}

// "March 31": the locale's long date without its weekday and year.
QString monthAndDay(QDate date, const QCalendar &calendar)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*"));
    static const QRegularExpression year(QStringLiteral("[,.\\s]*y+[.]?"));
    format.remove(weekday);
    format.remove(year);
    return locale.toString(date, format.trimmed(), calendar);
}

} // namespace

TypingHelp::TypingHelp(hvDatePicker *picker, bool forEnd)
    : QObject(picker)
    , m_picker(picker)
    , m_forEnd(forEnd)
{
    // The words people type ("today") are the catalog's.
    Translations::ensureLoaded();
}

TypingHelp::~TypingHelp()
{
    attach(nullptr);
    delete m_preview;
}

void TypingHelp::attach(QLineEdit *edit)
{
    if (edit == m_edit)
        return;
    if (m_edit) {
        hidePreview();
        clearMark();
        m_edit->removeEventFilter(this);
    }
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_edit = edit;
    m_editObject = edit;
    m_boxTextsSaved = false;
    if (!edit)
        return;
    m_shownTime = PickerAccess::readWithSettings(*m_picker, edit->text(), true).time;
    edit->installEventFilter(this);
    m_connections << connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_typed = true;
        textEdited(text);
    });
    // A text written by the host or a pick is no typing: the mark and the preview go, and the focus
    // leaving the box later rewrites nothing.
    m_connections << connect(edit, &QLineEdit::textChanged, this, [this] {
        if (m_edit && !m_edit->isModified()) {
            m_typed = false;
            m_shownTime = PickerAccess::readWithSettings(*m_picker, m_edit->text(), true).time;
            hidePreview();
            clearMark();
        }
    });
}

BoxReading TypingHelp::read(const QString &text, QString *rewrite, QString *preview) const
{
    if (m_forEnd || RangePick::sharesControl(*m_picker))
        return RangePick::readTyped(*m_picker, text, m_forEnd, rewrite, preview);
    // The reading asks the day rule, host code that may delete the picker or turn typing help (this) off.
    const QPointer<const TypingHelp> self(this);
    const BoxReading start = PickerAccess::readWithSettings(*m_picker, text, true);
    if (!self)
        return start;
    return RangePick::checkTypedStart(*m_picker, start, true);
}

void TypingHelp::textEdited(const QString &text)
{
    // Nothing is rewritten while typing: only the preview follows the text.
    const QPointer<TypingHelp> self(this);
    QString rewrite;
    QString rangePreview;
    const BoxReading reading = read(text, &rewrite, &rangePreview);
    // The day rule is host code: it may have deleted the picker, turned typing help off or taken the box.
    if (!self || !m_edit)
        return;
    if (reading.kind == BoxReading::Empty) {
        hidePreview();
        clearMark();
        return;
    }
    // A correction clears the mark at once; a refused text says why in the preview.
    if (reading.kind == BoxReading::Date)
        clearMark();
    if (reading.kind == BoxReading::NotADate) {
        showPreview(reading.reason);
        return;
    }
    if (!rangePreview.isEmpty()) {
        showPreview(reading.kind == BoxReading::OutsideRange
                        ? rangePreview + QStringLiteral(" (%1)").arg(reading.reason)
                        : rangePreview);
        return;
    }
    showPreview(previewText(reading));
}

QString TypingHelp::previewText(const BoxReading &reading) const
{
    const QCalendar calendar = PickerAccess::calendar(*m_picker);
    QString preview = QLocale().toString(reading.date, QLocale::LongFormat, calendar);
    // Everything the text will become: the time it will be written with, a marked day's note or the reason.
    if (PickerAccess::textTime(*m_picker) != TextTime::None)
        preview += QLatin1Char(' ') + PickerAccess::timeText(*m_picker, writtenTime(reading));
    const QString note = reading.kind == BoxReading::Date ? PickerAccess::dayInfo(*m_picker, reading.date).note
                                                          : reading.reason;
    if (!note.isEmpty() && note != preview)
        preview += QStringLiteral(" (%1)").arg(note);
    // A time the clocks skip is stored as the moment it becomes: said before it is.
    if (reading.kind == BoxReading::Date && reading.time.isValid()) {
        const QDateTime moment = DateFormat::localMoment(reading.date, reading.time);
        if (moment.isValid() && (moment.date() != reading.date || moment.time() != reading.time))
            preview += QStringLiteral(" (%1)").arg(tr("%1 does not exist on %2; %3")
                                                      .arg(PickerAccess::timeText(*m_picker, reading.time),
                                                           monthAndDay(reading.date, calendar),
                                                           PickerAccess::timeText(*m_picker, moment.time())));
    }
    return preview;
}

QTime TypingHelp::writtenTime(const BoxReading &reading) const
{
    // A day typed alone keeps the time the box showed (a record's own), else the last pick's.
    if (reading.time.isValid())
        return reading.time;
    if (m_shownTime.isValid())
        return m_shownTime;
    const QTime last = PickerAccess::data(*m_picker).lastPickTime;
    return last.isValid() ? last : QTime(0, 0);
}

void TypingHelp::finishEditing()
{
    if (!m_edit)
        return;
    hidePreview();
    if (!std::exchange(m_typed, false))
        return;
    const QString typed = m_edit->text();
    const QPointer<TypingHelp> self(this);
    QString rewrite;
    QString preview;
    const BoxReading reading = read(typed, &rewrite, &preview);
    if (!self || !m_edit)
        return;
    switch (reading.kind) {
    case BoxReading::Empty:
        clearMark();
        return;
    case BoxReading::Date: {
        clearMark();
        const auto &p = PickerAccess::data(*m_picker);
        // A style outside the four writes no date: what was typed stays.
        if (p.hvFormat < hvDatePicker::SmallDate || p.hvFormat > hvDatePicker::Custom)
            return;
        const QString text = !rewrite.isEmpty()
            ? rewrite
            : PickerAccess::resultText(*m_picker, reading.date, writtenTime(reading));
        if (text != typed)
            m_edit->setText(text);
        return;
    }
    case BoxReading::NotADate:
    case BoxReading::OutsideRange: {
        mark(reading.reason);
        emit m_picker->typedTextRejected(typed, reading.reason);
        return;
    }
    }
}

void TypingHelp::markText(const QString &reason)
{
    if (m_edit)
        mark(reason);
}

bool TypingHelp::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as an object: the box may be in its destructor, where it is a QLineEdit no more.
    if (watched == m_editObject) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_preview && m_preview->isVisible()) {
                hidePreview();
                return true;
            }
            break;
        case QEvent::Hide:
            // Also sent from the box's destructor: only the preview window is touched.
            if (m_preview)
                m_preview->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            placePreview();
            break;
        default:
            break;
        }
    } else if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The preview follows its box when the window moves.
        placePreview();
    }
    return QObject::eventFilter(watched, event);
}

void TypingHelp::showPreview(const QString &text)
{
    if (!m_preview) {
        // A tool-tip window: it never takes the focus from the box.
        // It takes no click either: what it covers gets it, as if it were not there.
        m_preview = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                                            | Qt::WindowTransparentForInput);
        m_preview->setObjectName(QStringLiteral("typingPreview"));
        m_preview->setAttribute(Qt::WA_ShowWithoutActivating);
        m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_preview->setForegroundRole(QPalette::ToolTipText);
        m_preview->setBackgroundRole(QPalette::ToolTipBase);
        m_preview->setAutoFillBackground(true);
        m_preview->setMargin(3);
        m_preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    m_preview->setLayoutDirection(m_edit->layoutDirection());
    m_preview->setPalette(m_edit->palette());
    m_preview->setText(text);
    m_preview->adjustSize();
    if (m_window != m_edit->window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = m_edit->window();
        m_window->installEventFilter(this);
    }
    placePreview(true);
    if (!m_mark)
        setBoxTexts(std::nullopt, text);
}

void TypingHelp::placePreview(bool show)
{
    if (!m_preview || !m_edit || (!show && !m_preview->isVisible()))
        return;
    QPoint at = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
    if (m_edit->layoutDirection() == Qt::RightToLeft)
        at.rx() += m_edit->width() - m_preview->width();
    m_preview->move(at);
    if (show)
        m_preview->show();
}

void TypingHelp::hidePreview()
{
    if (m_preview)
        m_preview->hide();
    if (!m_mark)
        restoreBoxTexts();
}

void TypingHelp::mark(const QString &reason)
{
    // A window closing (or being destroyed) with the box focused ends its editing: nothing is added to it then.
    if (m_edit->window()->isHidden())
        return;
    if (!m_mark) {
        m_mark = m_edit->addAction(markIcon(), QLineEdit::TrailingPosition);
        m_mark->setObjectName(QStringLiteral("typingMark"));
    }
    m_mark->setToolTip(reason);
    m_mark->setText(reason);
    setBoxTexts(reason, reason);
}

void TypingHelp::clearMark()
{
    if (!m_mark)
        return;
    if (m_edit)
        m_edit->removeAction(m_mark);
    delete m_mark;
    restoreBoxTexts();
}

void TypingHelp::setBoxTexts(const std::optional<QString> &toolTip, const QString &description)
{
    if (!m_edit)
        return;
    if (!m_boxTextsSaved) {
        m_hostToolTip = m_edit->toolTip();
        m_hostDescription = m_edit->accessibleDescription();
        m_boxTextsSaved = true;
    }
    if (toolTip)
        m_edit->setToolTip(*toolTip);
    m_edit->setAccessibleDescription(description);
}

void TypingHelp::restoreBoxTexts()
{
    if (!m_boxTextsSaved || !m_edit)
        return;
    m_boxTextsSaved = false;
    m_edit->setToolTip(m_hostToolTip);
    m_edit->setAccessibleDescription(m_hostDescription);
}

} // namespace Kalendo
