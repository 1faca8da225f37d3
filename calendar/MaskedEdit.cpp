/*
 * Keeps a four-position digit box whose prompts count as part of its text. Typed, composed and
 * assigned text passes through inShownDigits() before QLineEdit sees it, so the box holds one
 * digit script at a time. Edits end in reportChange(), which compares the display with the last
 * reported one and raises Change only on a difference.
 */
#include "calendar/MaskedEdit.h"

#include "platform/CalendarSystem.h"
#include "platform/PlatformError.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>

namespace Kalendo {

MaskedEdit::MaskedEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("0000;_"));
    setMaxLength(4);
    // Taken before connecting, so the empty mask counts as already reported.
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
    int value = 0;
    for (const QChar c : text) {
        // A prompt ends the parse: "203_" gives nothing, while "2031" builds up as 2, 20, 203,
        // 2031.
        if (!c.isDigit())
            return std::nullopt;
        value = value * 10 + c.digitValue();
    }
    return value;
}

void MaskedEdit::setTextValue(const QString &text)
{
    setText(inShownDigits(text));
    // If textChanged has already reported this text, m_shown matches and no second Change follows.
    reportChange();
}

QString MaskedEdit::inShownDigits(const QString &text) const
{
    const QString ascii = withAsciiDigits(text);
    return m_localeDigits ? withLocaleDigits(ascii, QLocale()) : ascii;
}

void MaskedEdit::setLocaleDigits(bool on)
{
    if (on == m_localeDigits)
        return;
    m_localeDigits = on;
    const int cursor = cursorPosition();
    setText(inShownDigits(displayText()));
    // setText() moves the cursor to the end, so its old place is restored.
    setCursorPosition(cursor);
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
    // With the start at 2 of 4 positions, a length of 10 selects 2.
    const int available = displayText().size() - start;
    setSelection(start, qMin(length, available));
}

void MaskedEdit::keyPressEvent(QKeyEvent *e)
{
    // A Persian or Arabic keyboard's digit is the same digit as an ASCII one: the box shows its own kind.
    const QString shown = inShownDigits(e->text());
    if (shown != e->text() && shown.size() == 1) {
        QKeyEvent digit(e->type(), Qt::Key_0 + shown.at(0).digitValue(), e->modifiers(), shown, e->isAutoRepeat(),
                        ushort(e->count()));
        QLineEdit::keyPressEvent(&digit);
        // Qt looks at the original event, so it must carry the substitute's outcome.
        e->setAccepted(digit.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent *e)
{
    const QString shown = inShownDigits(e->commitString());
    if (shown != e->commitString()) {
        QInputMethodEvent digits(e->preeditString(), e->attributes());
        digits.setCommitString(shown, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&digits);
        e->setAccepted(digits.isAccepted());
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void MaskedEdit::focusInEvent(QFocusEvent *e)
{
    // The base class may move the cursor or select on focus; going first, it cannot undo what a
    // GotFocus slot sets.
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
    // Stored before the signal, so a slot that sets the text again compares against the current
    // state.
    m_shown = now;
    Q_EMIT Change();
}

} // namespace Kalendo
