#pragma once

#include <kalendo_export.h>

#include <QWidget>

namespace Kalendo {

class MaskedEdit;

/*!
 * The year spinner (CSYear), bound to a MaskedEdit's Text: up adds 1, down
 * subtracts 1, within Min..Max; stops at the ends; does nothing while the
 * box holds a partly typed year.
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

public Q_SLOTS:
    void stepUp();
    void stepDown();
};

} // namespace Kalendo
