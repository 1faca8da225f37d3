/*
 * A line edit with a four-digit mask that works on the displayed text, prompts included. Edits and
 * setTextValue both end in reportChange, which compares the display with m_shown and raises Change
 * only when they differ. Selection calls count positions in that same displayed text.
 */
#include "calendar/MaskedEdit.h"

#include "platform/PlatformError.h"

#include <QFocusEvent>

namespace Kalendo {

MaskedEdit::MaskedEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("0000;_"));
    setMaxLength(4);
    m_shown = displayText();
    connect(this, &QLineEdit::textChanged, this, &MaskedEdit::reportChange);
}

QString MaskedEdit::Text() const
{
    return displayText();
}

std::optional<int> MaskedEdit::number() const
{
    const QString text = Text();
    if (text.isEmpty())
        return std::nullopt;
    // A prompt fails this test, so "203_" gives nothing, while "0203" gives 203.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toInt();
}

void MaskedEdit::setTextValue(const QString &text)
{
    setText(text);
    // If textChanged has already reported the new text, this finds m_shown equal and raises no
    // second Change.
    reportChange();
}

int MaskedEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void MaskedEdit::setSelStart(int start)
{
    if (start < 0)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    setCursorPosition(qMin(start, displayText().size()));
}

int MaskedEdit::SelLength() const
{
    return hasSelectedText() ? selectionLength() : 0;
}

void MaskedEdit::setSelLength(int length)
{
    if (length < 0)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    const int start = SelStart();
    const int available = displayText().size() - start;
    // With "2031" shown and the start at 2, a length of 5 is cut to 2 and selects "31".
    setSelection(start, qMin(length, available));
}

void MaskedEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    Q_EMIT GotFocus();
}

void MaskedEdit::reportChange()
{
    // Compare what is shown: text() drops the prompts, so "5___" and "__5_"
    // would look alike.
    const QString now = displayText();
    if (now == m_shown)
        return;
    // Stored before the signal, so a slot that sets the text again is compared with the new
    // display.
    m_shown = now;
    Q_EMIT Change();
}

} // namespace Kalendo
