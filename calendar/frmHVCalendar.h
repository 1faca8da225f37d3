#pragma once

#include <kalendo_export.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Kalendo {

class MaskedEdit;
class MonthCalendar;
class UpDown;

/*!
 * The shared modal calendar dialog: one instance per user-interface thread,
 * built on first use by instance(), hidden on close, never destroyed while
 * the thread lives. Controls carry the system's names as objectNames.
 */
class KALENDO_EXPORT frmHVCalendar : public QDialog
{
    Q_OBJECT
public:
    //! The thread's dialog, created hidden on first use.
    static frmHVCalendar *instance();
    //! True once instance() has created the dialog on this thread.
    static bool exists();

    QWidget *Picture1() const;
    QPushButton *cmdMonth(int index) const;  //!< 1..12; nullptr otherwise
    QPushButton *cmdAction(int index) const; //!< 0 OK, 1 Cancel, 2 Today; nullptr otherwise
    QLabel *Label1() const;
    QLabel *Label2() const;
    QLabel *Label3() const;
    MaskedEdit *txtYear() const;
    UpDown *CSYear() const;
    MonthCalendar *msCal() const;
    QComboBox *List1() const;
    QComboBox *List2() const;
    QComboBox *List3() const;
    QCheckBox *chkCancel() const; //!< the cancel flag: checked until confirmed with OK

    QString Caption() const;
    void setCaption(const QString &caption);

    //! The list texts taken by the last OK.
    QString tHour() const;
    QString tMin() const;
    QString tPeriod() const;

    //! Shows the dialog modally without an owner; returns once it has been hidden.
    void showModal();

private:
    explicit frmHVCalendar(QWidget *parent = nullptr);
};

} // namespace Kalendo
