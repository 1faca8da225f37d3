#pragma once

#include <kalendo_export.h>

#include <QLineEdit>

#include <optional>

namespace Kalendo {

/*!
 * The masked year box (txtYear): four digit positions, "_" as prompt.
 * Text() includes the prompts ("203_"); Change is raised synchronously,
 * only when the shown text really changes. Digits of any script (Persian,
 * Arabic-Indic), typed or set, are shown as ASCII ones, or as the locale's with
 * localeDigits on.
 */
class KALENDO_EXPORT MaskedEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setTextValue)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
public:
    explicit MaskedEdit(QWidget *parent = nullptr);

    QString Text() const;
    //! The shown digits as a whole number; nothing while a position still holds a prompt.
    std::optional<int> number() const;
    void setTextValue(const QString &text);
    //! The start of the selection, or the cursor position when nothing is selected.
    int SelStart() const;
    //! Moves the cursor to \a start and selects nothing; 380 when negative.
    void setSelStart(int start);
    //! 0 when nothing is selected.
    int SelLength() const;
    //! Selects \a length characters from SelStart(), at most to the end; 380 when negative.
    void setSelLength(int length);
    bool localeDigits() const { return m_localeDigits; }
    //! Shows the digits, those already there too, in the default locale's script instead of ASCII.
    void setLocaleDigits(bool on);
    //! \a text in the digits this box shows.
    QString inShownDigits(const QString &text) const;

Q_SIGNALS:
    void Change();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    void reportChange();

    QString m_shown; // the text last reported by Change
    bool m_localeDigits = false;
};

} // namespace Kalendo
