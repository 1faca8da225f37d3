#pragma once

#include <kalendo_export.h>

#include "calendar/DayInfo.h"
#include "calendar/RangeBand.h"
#include "platform/FixedLayout.h"

#include <QCalendar>
#include <QDate>
#include <QDialog>
#include <QTime>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Kalendo {

class MaskedEdit;
class MonthCalendar;
class RangeBand;
class UpDown;
class WeekColumn;

/*!
 * The shared modal calendar dialog: one instance per user-interface thread,
 * built on first use by instance(), hidden on close, never destroyed while
 * the thread lives. Its children are its own: code works the dialog through
 * the operations below; a test or a script finds a child by its objectName
 * (msCal, txtYear, CSYear, cmdMonth_1..cmdMonth_12, cmdAction_0..cmdAction_2,
 * List1..List3, chkCancel; with day rules also lblNote and weekColumn).
 */
class KALENDO_EXPORT frmHVCalendar : public QDialog
{
    Q_OBJECT
public:
    //! The dialog's year range, 1900..2100.
    static constexpr int MinYear = 1900;
    static constexpr int MaxYear = 2100;

    //! The thread's dialog, created hidden on first use.
    static frmHVCalendar *instance();
    //! True once instance() has created the dialog on this thread.
    static bool exists();
    /*!
     * Puts the dialog back to today (in 1900..2100), cancelled. Before the dialog is built,
     * instance() builds it so, with the day of this call: a form that never picks builds nothing.
     */
    static void resetToToday();

    QString Caption() const;
    void setCaption(const QString &caption);

    //! The clock the time lists offer.
    enum class TimeForm { TwelveHour, TwentyFourHour };

    //! Everything a pick shows: the date (and with it the year box and the bold month), the range, the time row.
    struct State {
        QDate date;
        QDate minimum{MinYear, 1, 1};
        QDate maximum{MaxYear, 12, 31};
        //! The time row's clock; none hides the row.
        std::optional<TimeForm> timeForm;
        //! Selected in the time lists; an invalid time selects the first entries.
        QTime time;
        //! The pick's day rules, asked for the days shown; empty for none (the designed dialog).
        std::function<DayInfo(QDate)> dayInfo;
        //! No day of the range can be chosen: OK stays disabled and the note line says so.
        bool noDayChoosable = false;
        //! A week-number column beside the grid; the dialog grows by it.
        bool showWeekNumbers = false;
        //! A range pick: a second month (msCal2), the band, presets and a summary line; none for a single pick.
        std::optional<RangeState> range;
        //! The calendar of the month buttons, the year box and the grid; every date above stays calendar-free.
        QCalendar calendar = QCalendar();
        //! The year box in the locale's digits, as the picker writes its texts.
        bool localeDigits = false;
    };
    //! What the dialog shows now (time: as the lists are selected).
    State state() const;
    /*!
     * Shows \a state in one step: the range first, then the date moved into it in the
     * calendar, the year box and the bold month, then the time row. The children's
     * change handlers do not run for it.
     */
    void showState(const State &state);

    //! Asks the day rules again for the shown days and updates OK, Today and the note line.
    void refreshDays();

    //! The range pick shown, or nullptr outside range mode (made by the first range pick).
    RangeBand *rangeBand() const;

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

    //! The cancel flag (chkCancel): set before a pick; only OK or a double click on a day clears it.
    bool isCancelled() const;
    void setCancelled(bool cancelled);

    //! The date the calendar shows.
    QDate date() const;
    /*!
     * Shows \a date, moved into the dialog's range, in the year box, on the
     * calendar and as the bold month (showState() for the date alone).
     */
    void showDate(QDate date);

    //! Whether the button of \a month (1..12) has a bold font; false outside 1..12.
    bool isMonthBold(int month) const;
    //! Makes the button of \a month (1..12) the only bold one; outside 1..12, none is bold.
    void setBoldMonth(int month);


    /*!
     * Fills the hour and minute lists (and in the twelve-hour form the AM/PM
     * list) for \a form, selects \a time and shows the time row. An invalid
     * time selects the first entries.
     */
    void showTimeLists(TimeForm form, QTime time);
    //! Hides the time row: the pick is of a date alone.
    void hideTimeLists();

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
    //! The calendar shown (State::calendar).
    QCalendar calendar() const;
    //! The years of the calendar shown that the range touches: what the year box takes.
    int minimumYear() const;
    int maximumYear() const;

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
    void applyRange(QDate min, QDate max);
    void applyCalendar(QCalendar calendar);
    //! The month buttons' captions and names in the calendar shown.
    void updateMonthCaptions();
    //! \a date's year in the calendar shown.
    int yearOf(QDate date) const;
    void applyDate(QDate date);
    void applyTimeRow(std::optional<TimeForm> form, QTime time);
    void applyDayRules(const State &state);
    void applyRangePick(const std::optional<RangeState> &range);
    //! OK, Today and the note line for the selected day under the day rules.
    void updateDayControls();
    void setMonthBold(int month, bool bold);

    void buildControls();
    //! Puts \a w at its designed place, in twips.
    void place(QWidget *w, double left, double top, double width, double height);
    void buildMonthButtons(QWidget *picture);
    void buildYearBox(QWidget *picture);
    void buildCalendar(QWidget *picture);
    void buildTimeRow();
    void buildActionButtons();
    void chainTabOrder();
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

    // Day rules: the note line and the week column exist in the layout only while a pick has them.
    QLabel *m_lblNote = nullptr;
    WeekColumn *m_weekColumn = nullptr;
    bool m_noDayChoosable = false;
    RangeBand *m_range = nullptr;

    QString m_tHour;
    QString m_tMin;
    QString m_tPeriod;
    bool m_confirmed = false;
    // Set while the dialog writes its own children: their change handlers leave the rest alone.
    bool m_showingState = false;
    // Set while the calendar's date change writes the year box: the calendar keeps its day.
    bool m_yearFromCalendar = false;
    bool m_placed = false;
    FixedLayout m_layout;
};

} // namespace Kalendo
