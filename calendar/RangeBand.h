#pragma once

// The calendar dialog's range mode: the second month, the band, the presets and the summary line.
// Library-internal; made on the first range pick, so a dialog that never picks a range costs nothing more.

#include "calendar/DayInfo.h"

#include <QCalendar>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTime>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace Kalendo {

class MonthCalendar;

//! A preset as the dialog offers it: its label and the two dates it stands for today.
struct RangeChoice {
    QString label;
    QDate start;
    QDate end;
};

//! What a range pick shows and keeps: its ends (null when not set), its rules and its presets.
struct RangeState {
    QDate start;
    QDate end;
    //! The days a range covers, both ends included; 0: no limit.
    int minimumDays = 0;
    int maximumDays = 0;
    bool spansClosedDays = true;
    QList<RangeChoice> presets;
    //! With the time row: each end's time; the lists show the one of the end being chosen.
    QTime startTime;
    QTime endTime;
};

//! What a range must keep: the dates offered, its length in days (0: no limit), closed days inside.
struct RangeRules {
    QDate minimum{1900, 1, 1};
    QDate maximum{2100, 12, 31};
    int minimumDays = 0;
    int maximumDays = 0;
    bool spansClosedDays = true;
    //! The calendar the refusals name days in.
    QCalendar calendar = QCalendar();
};

/*!
 * Drives the dialog's two grids as one range pick. A click or Space sets the start, the next day at or
 * after it the end, the one after that a new start; a day before the start becomes the start. The band
 * and the pointer's preview are painted by the grids; OK's state and the note line follow refusal().
 */
class RangeBand : public QObject
{
    Q_OBJECT
public:
    //! The time lists' reading and writing, so that each end keeps its own time.
    struct TimeHooks {
        std::function<QTime()> read;
        std::function<void(QTime)> show;
    };

    RangeBand(MonthCalendar *first, QWidget *gridParent, QWidget *window, TimeHooks hooks);
    ~RangeBand() override;

    void begin(const RangeState &state);
    //! Leaves range mode: the extra widgets hidden and emptied, the first grid as designed.
    void finish();
    bool isActive() const { return m_active; }

    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    //! Each end's time; the end being chosen takes the lists' time.
    QTime startTime() const;
    QTime endTime() const;
    //! Both ends set and every rule kept.
    bool isValid() const;
    //! Why the range shown cannot be confirmed ("At most 14 days"); empty when it can, or while an end is missing.
    QString refusal() const;
    //! "Dec 18 – Dec 22, 2026 · 5 days"; the start alone while the end is being chosen.
    QString summary() const;
    //! Why \a start .. \a end breaks the range's rules; empty when it keeps them.
    QString refusalFor(QDate start, QDate end) const;
    /*!
     * Why \a start .. \a end breaks \a rules under the day rules \a dayInfo (empty: none): "At most 14 days",
     * "December 25 is closed: Christmas Day"; empty when it keeps them. The one check of a range, for
     * the dialog and for typing alike.
     */
    static QString refusalOf(QDate start, QDate end, const RangeRules &rules,
                             const std::function<DayInfo(QDate)> &dayInfo);
    //! \a date as a refusal names it: the locale's long date without weekday and year ("December 25").
    static QString dayName(QDate date);

    MonthCalendar *second() const { return m_second; }
    QLabel *summaryLine() const { return m_summary; }
    QWidget *presetPanel() const { return m_presets; }
    //! The presets' width, 0 without presets.
    int presetWidth() const;
    //! Shows or leaves out the second grid (a screen too narrow for it).
    void setSecondShown(bool shown);

    //! The second grid's calendar: the first grid's, so that it shows the month after in that calendar.
    void setCalendar(QCalendar calendar);
    //! The first grid's page moved: the second shows the month after it.
    void followPage();
    //! Enter on the grid: sets the end at the selected day, or asks to confirm once both are set.
    void enter();
    //! The selected day (of the grid with the focus) as a click on it.
    void chooseSelected();

Q_SIGNALS:
    //! An end, or what the ends are checked against, changed.
    void changed();
    //! Enter or a double click asks for OK.
    void confirmRequested();

private:
    void choose(QDate date);
    void doubleClick(QDate date);
    void hover(QDate date);
    void applyPreset(int index);
    void showBand();
    void buildPresets();
    void updatePresets();
    void setEnds(QDate start, QDate end);
    DayInfo dayInfo(QDate date) const;
    bool choosingEnd() const { return m_start.isValid() && !m_end.isValid(); }

    QPointer<MonthCalendar> m_first;
    MonthCalendar *m_second = nullptr;
    QLabel *m_summary = nullptr;
    QWidget *m_presets = nullptr;
    QList<QPushButton *> m_presetButtons;
    TimeHooks m_hooks;
    RangeState m_state;
    QDate m_start;
    QDate m_end;
    QDate m_hovered;
    QTime m_otherTime;
    bool m_active = false;
    bool m_secondShown = true;
    bool m_following = false;
};

} // namespace Kalendo
