#pragma once

#include <kalendo_export.h>

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QToolButton;

namespace Kalendo {

class MaskedEdit;

/*!
 * The year spinner (CSYear), bound to a MaskedEdit's Text: up adds 1, down
 * subtracts 1, within Min..Max; stops at the ends; does nothing while the
 * box holds a partly typed year. Up and Down in the box step as well.
 * The range is 1900..2100 unless set otherwise.
 */
class KALENDO_EXPORT UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    void setBuddy(MaskedEdit *buddy);
    MaskedEdit *buddy() const;
    int Min() const;
    int Max() const;
    void setRange(int min, int max);

    //! The arrows ("up" and "down"), for tests and styling.
    QAbstractButton *upButton() const;
    QAbstractButton *downButton() const;

public Q_SLOTS:
    void stepUp();
    void stepDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(int delta);

    QToolButton *m_up;
    QToolButton *m_down;
    QPointer<MaskedEdit> m_buddy;
    int m_min = 1900;
    int m_max = 2100;
};

} // namespace Kalendo
