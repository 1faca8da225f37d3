#pragma once

#include <kalendo_export.h>

#include <QLineEdit>

namespace Kalendo {

/*!
 * The masked year box (txtYear): four digit positions, "_" as prompt.
 * Text() includes the prompts ("203_"); Change is raised synchronously,
 * only when the shown text really changes.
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
    void setTextValue(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);

Q_SIGNALS:
    void Change();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
};

} // namespace Kalendo
