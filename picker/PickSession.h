#pragma once

#include "calendar/frmHVCalendar.h"

#include <QDate>
#include <QPointer>
#include <QTime>

#include <memory>
#include <optional>

namespace Kalendo {

class hvDatePicker;
class RangePick;

/*!
 * One pick, from the click to the written text: the picker, its bound
 * control, the range, what was typed and the result live here for the
 * length of the pick. Host code runs at a few points (the caption's and the
 * bound control's change handlers); after each the session checks, in one
 * place, whether the picker or the bound control is gone.
 */
class PickSession
{
public:
    explicit PickSession(hvDatePicker *picker);
    ~PickSession();
    PickSession(const PickSession &) = delete;
    PickSession &operator=(const PickSession &) = delete;

    //! The session whose dialog is open, or nullptr. A second pick is refused while there is one.
    static PickSession *open();
    //! A new picker's reset of the shared dialog: now, or once the open pick has read its result.
    static void resetDialog();

    //! The pick; failures are PlatformErrors for the picker's catch-all.
    void run();

private:
    //! A date read back from the bound control; the time only when the text carries one.
    struct Typed {
        QDate date;
        QTime time;
    };
    // TimeFormat as a pick reads it, once: the lists follow its number (0 the 12-hour form, any other the
    // 24-hour form), but only the exact texts "0" and "1" carry a time to and from the bound control.
    struct TimeReading {
        frmHVCalendar::TimeForm form;
        bool carriesTime;
    };

    bool pickerGone() const { return !m_picker; }
    //! \a end: the text of a range's end, whose last good date is the end's.
    Typed readTyped(const QString &text, bool end = false) const;
    //! The dialog's state for this pick: the range, the date to open on, the time rows.
    frmHVCalendar::State openingState();
    frmHVCalendar::State openingDate();
    //! The picker's day rules into \a state, and the date moved to the nearest day they let a user choose.
    void applyDayRules(frmHVCalendar::State &state);
    void showDialog(const frmHVCalendar::State &state);
    //! The confirmed date and time, read from the dialog once, before any host code runs.
    bool takeResult();
    void write();

    QPointer<hvDatePicker> m_picker;
    QPointer<QWidget> m_bound;
    std::optional<TimeReading> m_timeReading;
    Typed m_typed;
    QDate m_date;
    QTime m_time;
    bool m_resetDialogAfter = false;
    // A range pick's own part; none for a single pick.
    std::unique_ptr<RangePick> m_range;
};

} // namespace Kalendo
