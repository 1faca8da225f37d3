#include "picker/TypingHelp.h"

#include "picker/RangePick.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Translations.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_edit = edit;
    m_editObject = edit;
    m_boxTextsSaved = false;
    if (!edit)
        return;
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
            hidePreview();
            clearMark();
        }
    });
}

BoxReading TypingHelp::read(const QString &text, QString *rewrite, QString *preview) const
{
    if (m_forEnd || RangePick::sharesControl(*m_picker))
        return RangePick::readTyped(*m_picker, text, m_forEnd, rewrite, preview);
    return PickerAccess::readWithSettings(*m_picker, text, true);
}

void TypingHelp::textEdited(const QString &text)
{
    // Nothing is rewritten while typing: only the preview follows the text.
    QString rewrite;
    QString rangePreview;
    const BoxReading reading = read(text, &rewrite, &rangePreview);
    if (reading.kind == BoxReading::Empty) {
        hidePreview();
        clearMark();
        return;
    }
    if (reading.kind == BoxReading::NotADate) {
        hidePreview();
        return;
    }
    // A correction clears the mark at once; a date outside the range says so in the preview.
    if (reading.kind == BoxReading::Date)
        clearMark();
    QString preview = rangePreview.isEmpty() ? QLocale().toString(reading.date, QLocale::LongFormat) : rangePreview;
    if (reading.kind == BoxReading::OutsideRange)
        preview += QStringLiteral(" (%1)").arg(reading.reason);
    showPreview(preview);
}

void TypingHelp::finishEditing()
{
    if (!m_edit)
        return;
    hidePreview();
    if (!std::exchange(m_typed, false))
        return;
    const QString typed = m_edit->text();
    QString rewrite;
    QString preview;
    const BoxReading reading = read(typed, &rewrite, &preview);
    switch (reading.kind) {
    case BoxReading::Empty:
        clearMark();
        return;
    case BoxReading::Date: {
        clearMark();
        const auto &p = PickerAccess::data(*m_picker);
        // A TimeFormat with no time form writes nothing in a pick; typing help rewrites nothing either.
        if (p.useTime && p.timeFormat != QLatin1String("0") && p.timeFormat != QLatin1String("1"))
            return;
        const QTime time = reading.time.isValid() ? reading.time
            : p.lastPickTime.isValid()            ? p.lastPickTime
                                                  : QTime(0, 0);
        const QString text = !rewrite.isEmpty()
            ? rewrite
            : PickerAccess::FormatResult(*m_picker, reading.date, PickerAccess::timeText(*m_picker, time));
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
            hidePreview();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TypingHelp::showPreview(const QString &text)
{
    if (!m_preview) {
        // A tool-tip window: it never takes the focus from the box.
        m_preview = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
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
    QPoint at = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
    if (m_edit->layoutDirection() == Qt::RightToLeft)
        at.rx() += m_edit->width() - m_preview->width();
    m_preview->move(at);
    m_preview->show();
    if (!m_mark)
        setBoxTexts(std::nullopt, text);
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
