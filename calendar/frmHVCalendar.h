#pragma once

#include <kalendo_export.h>

#include "platform/FixedLayout.h"

#include <QDate>
#include <QDialog>

#include <array>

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

    /*!
     * Shows the dialog modally, transient for \a owner's window; returns once it has been hidden.
     * The first showing centres it over that window (without one, Qt places it); later ones open
     * it where it was left.
     */
    void showModal(QWidget *owner = nullptr);
    //! True when the last modal show ended with OK or a double click on the calendar.
    bool lastShowConfirmed() const;

    //! Whether cmdMonth(index) has a bold font; false for an index outside 1..12.
    bool isMonthBold(int index) const;
    //! Sets the bold flag of cmdMonth(index)'s font; ignored outside 1..12.
    void setMonthBold(int index, bool bold);

    /*!
     * Narrows the dates the dialog offers (grid, year box check, spinner,
     * Today, month buttons) to \a min..\a max, inside MinYear..MaxYear; a
     * shown date outside moves to the nearest date inside.
     */
    void setDateRange(QDate min, QDate max);
    QDate minimumDate() const;
    QDate maximumDate() const;
    //! Today from Kalendo::Clock, moved to the nearest date of the dialog's range.
    QDate todayInDateRange() const;

    //! The dialog's year range, 1900..2100.
    static constexpr int MinYear = 1900;
    static constexpr int MaxYear = 2100;
    //! \a year moved to the nearest year in MinYear..MaxYear.
    static int clampYear(int year);
    //! Today from Kalendo::Clock, moved to the nearest day the calendar accepts.
    static QDate todayInRange();
    //! The year of todayInRange().
    static int currentYearInRange();
    //! \a year as the year box shows it: four digits.
    static QString yearText(int year);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private Q_SLOTS:
    void cmdAction_Click(int Index);
    void cmdMonth_Click(int Index);
    void msCal_DateChanged();
    void msCal_DblClick();
    void txtYear_Change();
    void txtYear_GotFocus();

private:
    explicit frmHVCalendar(QWidget *parent = nullptr);
    //! Day 1 of \a month in \a year, or the nearest date of the range.
    void showMonth(int year, int month);
    void buildControls();
    void centreOver(const QWidget *owner);
    void retranslateUi();
    //! The designed places, grown where a text needs more room, mirrored right-to-left.
    void relayout();
    void Form_QueryUnload(bool &Cancel, int UnloadMode);

    QWidget *m_picture1 = nullptr;
    std::array<QPushButton *, 12> m_cmdMonth{};
    std::array<QPushButton *, 3> m_cmdAction{};
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    MaskedEdit *m_txtYear = nullptr;
    UpDown *m_CSYear = nullptr;
    MonthCalendar *m_msCal = nullptr;
    QComboBox *m_list1 = nullptr;
    QComboBox *m_list2 = nullptr;
    QComboBox *m_list3 = nullptr;
    QCheckBox *m_chkCancel = nullptr;

    QString m_tHour;
    QString m_tMin;
    QString m_tPeriod;
    bool m_confirmed = false;
    bool m_placed = false;
    FixedLayout m_layout;
};

} // namespace Kalendo
