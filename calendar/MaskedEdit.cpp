#include "calendar/MaskedEdit.h"

#include "platform/CalendarSystem.h"
#include "platform/PlatformError.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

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
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toInt();
}

void MaskedEdit::setTextValue(const QString &text)
{
    setText(withAsciiDigits(text));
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
    setSelection(start, qMin(length, available));
}

void MaskedEdit::keyPressEvent(QKeyEvent *e)
{
    // The mask takes ASCII digits only: a Persian or Arabic keyboard's digit is the same digit.
    const QString ascii = withAsciiDigits(e->text());
    if (ascii != e->text() && ascii.size() == 1) {
        QKeyEvent digit(e->type(), Qt::Key_0 + ascii.at(0).digitValue(), e->modifiers(), ascii, e->isAutoRepeat(),
                        ushort(e->count()));
        QLineEdit::keyPressEvent(&digit);
        e->setAccepted(digit.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent *e)
{
    const QString ascii = withAsciiDigits(e->commitString());
    if (ascii != e->commitString()) {
        QInputMethodEvent digits(e->preeditString(), e->attributes());
        digits.setCommitString(ascii, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&digits);
        e->setAccepted(digits.isAccepted());
        return;
    }
    QLineEdit::inputMethodEvent(e);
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
    m_shown = now;
    Q_EMIT Change();
}

} // namespace Kalendo
