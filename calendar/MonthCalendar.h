#pragma once

#include <kalendo_export.h>

#include "calendar/DayInfo.h"

#include <QCalendar>
#include <QDate>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <limits>
#include <functional>
#include <memory>

class QStaticText;

namespace Kalendo {

/*!
 * The month calendar of the calendar dialog (msCal): one painted widget with
 * a row of day names over 6 x 7 day cells, the days of the neighbouring
 * months in grey. The shown month is always the selected date's month.
 *
 * Accepts every date from 1900-01-01 to 2100-12-31. setDateRange() narrows
 * what the user and code can select; a date outside it is clamped into it.
 *
 * Mouse: a click selects a day (a grey day moves to its month); a double
 * click selects the day under the pointer and raises DblClick. Keyboard:
 * arrows by a day or a week (mirrored right to left), Page Up / Page Down by
 * a month, Home / End to the first / last day of the month. Enter and Esc are
 * left to the window. Screen readers see a table of named day cells.
 *
 * The calendar (setCalendar, Gregorian by default) decides the page: its
 * months, their lengths, the page moves and the week numbers. Value, Year,
 * Month, Day and every date given or told stay calendar-free dates.
 *
 * Day rules (setDayInfoSource): a day that cannot be chosen is struck
 * through, a marked day bold and underlined, and a day's note is its tooltip
 * and its cell's accessible description. Today is outlined in any case.
 */
class KALENDO_EXPORT MonthCalendar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(int Year READ Year WRITE setYear)
    Q_PROPERTY(int Month READ Month WRITE setMonth)
    Q_PROPERTY(int Day READ Day WRITE setDay)
public:
    explicit MonthCalendar(QWidget *parent = nullptr);
    ~MonthCalendar() override;

    //! The selected date, as a date value (QDateTime at midnight).
    QVariant Value() const;
    //! A date value or a date text (read by the platform's date reading); 13 for unreadable text, 380 outside 1900..2100.
    void setValue(const QVariant &value);
    QDate date() const;

    int Year() const;
    //! Never fails on a day the new year lacks (29 February): the day is clamped. 380 outside 1900..2100.
    void setYear(int year);
    int Month() const;
    //! Never fails on a day the new month lacks (31 April): the day is clamped. 380 outside 1..12.
    void setMonth(int month);
    int Day() const;
    //! 380 for a day the month lacks.
    void setDay(int day);

    //! Limits the selectable dates to \a min..\a max within 1900..2100 and clamps the selection into it.
    //! A \a max before \a min becomes \a min; invalid dates are refused with a warning.
    void setDateRange(QDate min, QDate max);
    QDate minimumDate() const;
    QDate maximumDate() const;

    //! The calendar whose months the grid shows; the dates themselves stay calendar-free.
    void setCalendar(QCalendar calendar);
    QCalendar calendar() const { return m_calendar; }
    //! The shown month's year and month in the calendar (Year() and Month() stay Gregorian).
    int calendarYear() const { return m_page.year; }
    int calendarMonth() const { return m_page.month; }
    //! The first day of the shown month and its length in days, in the calendar.
    QDate monthStart() const { return m_page.start; }
    int monthLength() const { return m_page.length; }
    //! Whether \a date lies in the shown month (not a neighbouring month's grey day).
    bool isShownMonth(QDate date) const;

    //! The locale's first day of the week: the first column.
    Qt::DayOfWeek firstDayOfWeek() const;
    //! The date shown in the first cell (row 0, column 0 from the leading edge).
    QDate firstShownDate() const;
    //! The date of the cell at \a pos (widget coordinates); null outside the day cells.
    QDate dateAt(QPoint pos) const;
    //! The cell showing \a date, in widget coordinates; empty when it is not shown.
    QRect dayRect(QDate date) const;
    //! The day-name cell of \a column (0 = first day of the week), in widget coordinates.
    QRect headerRect(int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Day rules: with no source every day is an ordinary day and the grid looks as designed.

    //! Asked for each day shown, once per page until refreshDays(); empty for none.
    void setDayInfoSource(std::function<DayInfo(QDate)> source);
    const std::function<DayInfo(QDate)> &dayInfoSource() const { return m_daySource; }
    //! Forgets what the source said of the shown page and redraws.
    void refreshDays();
    //! What the source says of \a date (an ordinary day without a source).
    DayInfo dayInfo(QDate date) const;
    //! The widget showing the week numbers beside the grid, or nullptr; its rows line up with the weeks.
    void setWeekColumn(QWidget *column);
    QWidget *weekColumn() const { return m_weekColumn; }
    //! The week number of \a row (0..5) of the shown page.
    int weekNumber(int row) const;
    //! The week number of the week starting at \a weekStart, for weeks starting on \a firstDay.
    static int weekNumber(QDate weekStart, Qt::DayOfWeek firstDay);
    //! The same in \a calendar's years: outside Gregorian, the week holding its year's first day is week 1.
    static int weekNumber(QDate weekStart, Qt::DayOfWeek firstDay, QCalendar calendar);
    //! The week column's cell of \a row, in this widget's coordinates; empty without a shown column.
    QRect weekRect(int row) const;
    //! The day the clock says it is; outlined in the grid.
    static QDate today();

    // Range mode: the grid shows a band and tells the chosen, hovered and double-clicked days instead of
    // selecting them. A grey day is told, not turned to, so the month shown never moves while choosing.

    //! What a day is to the band shown.
    enum class BandRole { None, Start, End, Inside };
    void setRangeMode(bool on);
    bool rangeMode() const { return m_rangeMode; }
    //! The band from \a start to \a end (a null end: the start alone); \a preview: up to a hovered day.
    void setBand(QDate start, QDate end, bool preview = false);
    BandRole bandRole(QDate date) const;
    //! The band's ends as day numbers, for a role per cell without date arithmetic; a missing end is none.
    struct BandEnds {
        qint64 start = std::numeric_limits<qint64>::min();
        qint64 end = std::numeric_limits<qint64>::min();
        BandRole role(qint64 day) const
        {
            if (day == start)
                return BandRole::Start;
            if (day == end)
                return BandRole::End;
            return day > start && day < end ? BandRole::Inside : BandRole::None;
        }
    };
    BandEnds bandEnds() const;
    bool bandIsPreview() const { return m_bandPreview; }

Q_SIGNALS:
    //! After the selected date changed, by the user or by code.
    void DateChanged();
    //! The user double-clicked a day; the day under the pointer is selected first.
    void DblClick();
    //! Range mode: a click or Space chose \a date.
    void DayChosen(QDate date);
    //! Range mode: a double click on \a date (after its first click's DayChosen).
    void DayDoubleClicked(QDate date);
    //! Range mode: the pointer is over \a date (null: over no day).
    void DayHovered(QDate date);
    //! Range mode: Enter or Return on the grid.
    void EnterPressed();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    friend class MonthCalendarAccessible;
    struct Texts;

    void select(QDate d);
    //! The shown month in the calendar, for the page around m_date.
    void updatePage();
    void selectByUser(QDate d);
    QRect cellRect(int row, int column) const;
    int visualColumn(int column) const;
    const Texts &texts() const;
    const std::array<QStaticText, 31> &boldNumbers() const;
    const std::array<QStaticText, 7> &narrowDayNames() const;
    void announceFocus();
    //! What the source says of the 42 days shown, asked once per page; nullptr without a source.
    const std::array<DayInfo, 42> *pageInfos() const;

    // The date the dialog was designed with; a new picker puts today in, and a pick its own date, before it shows.
    QDate m_date{1998, 1, 1};
    QCalendar m_calendar;
    // The shown month, kept with m_date: painting and hit tests ask for it many times a page.
    struct Page {
        QDate start{1998, 1, 1};
        int length = 31;
        int previousLength = 31;
        int year = 1998;
        int month = 1;
    } m_page;
    QDate m_min{1900, 1, 1};
    QDate m_max{2100, 12, 31};
    QDate m_pressDate;
    QPoint m_pressPos;
    // A double click confirms only when its first click, press and release, was the calendar's own:
    // the click that opened the dialog under the pointer is not.
    bool m_pressed = false;
    bool m_clickDone = false;
    bool m_clickBeforePress = false;
    mutable std::unique_ptr<Texts> m_texts;

    std::function<DayInfo(QDate)> m_daySource;
    // What the source said of the 42 days of the page starting at m_infoStart.
    mutable std::array<DayInfo, 42> m_pageInfos;
    mutable QDate m_infoStart;
    QPointer<QWidget> m_weekColumn;

    bool m_rangeMode = false;
    QDate m_bandStart;
    QDate m_bandEnd;
    bool m_bandPreview = false;
    QDate m_hovered;
};

} // namespace Kalendo
