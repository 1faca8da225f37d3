#pragma once

// A picker's range: its end control, the texts of both ends, and the range half of a pick.

#include "calendar/frmHVCalendar.h"
#include "picker/hvDatePicker_p.h"

#include <QCalendar>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>

namespace Kalendo {

class hvDatePicker;
class PropertyBag;

/*!
 * One range pick's own part of a pick session, and the picker's range
 * helpers. The session keeps the single pick's road (the caption, the bound
 * control, the time reading, the catch-all); this class adds the end control,
 * the opening ends, and the writing of both texts.
 */
class RangePick
{
public:
    //! A date and, when the text carries one, its time.
    struct Reading {
        QDate date;
        QTime time;
    };
    //! Reads a control's text; \a end: the end control's (a refused text keeps the end's last good date).
    using Reader = std::function<Reading(const QString &, bool end)>;

    //! True when ctlItemEnd names a control (not empty, an empty text or 0).
    static bool isRange(const hvDatePicker &picker);
    //! The control ctlItemEnd names on the picker's form, or nullptr.
    static QWidget *endControl(const hvDatePicker &picker);
    //! True when the end control is the bound control: it holds "start – end".
    static bool sharesControl(const hvDatePicker &picker);
    //! "start – end": an en dash between blanks.
    static QString joined(const QString &start, const QString &end);
    /*!
     * A one-control text cut into its start and its end: at " – ", else at a dash, "to" or the
     * shipped languages' words with blanks around them, else at a lone dash between two dates
     * ("12/18-12/22"). Nothing when no cut gives two parts.
     */
    static std::optional<std::pair<QString, QString>> split(const QString &text);
    //! The start's part of a shared control's text (the whole text when it cannot be cut).
    static QString startPart(const hvDatePicker &picker, const QString &text);
    //! The presets for \a today (the host's, or the defaults), each with its dates.
    static QList<RangeChoice> presetsFor(const hvDatePicker &picker, QDate today);
    //! The defaults: "Today", "This week", "Next 7 days", "This month", "Next month".
    static QList<RangeChoice> defaultPresets(QDate today, const QCalendar &calendar = QCalendar());
    //! Reads the end control again and emits endDateChanged when its date changed.
    static void refreshEnd(hvDatePicker &picker);
    //! Follows the end control (by ctlItemEnd, now) for endDateChanged, and gives it typing help when on.
    static void watchEnd(hvDatePicker &picker);
    //! Typing help for the end control, after typingHelp or the end control changed.
    static void attachTyping(hvDatePicker &picker);
    /*!
     * What typing help reads in the end control (\a forEnd) or in a one-control box: the reading (for a
     * one-control box, of the start), refused with the reason when the range breaks a rule ("Before the
     * start, 12/18/2026", "At most 14 days"). For a good text, \a rewrite is the text in the picker's
     * style and \a preview what the preview shows.
     */
    static BoxReading readTyped(const hvDatePicker &picker, const QString &text, bool forEnd, QString *rewrite,
                                QString *preview);
    /*!
     * A start typed into the start box of a two-box range, with typing help: refused with the reason
     * when it lies after the end ("After the end, 12/22/2026") or, \a withRules, when the range breaks a
     * rule; as it is otherwise. The value (date) follows the order alone, as endDate does: a rule
     * changed later never turns a kept start into one after the end.
     */
    static BoxReading checkTypedStart(const hvDatePicker &picker, BoxReading start, bool withRules);
    //! The range's stored settings, each only when present; a stored pair of limits that cannot be taken throws 380.
    static void readProperties(hvDatePicker &picker, PropertyBag &bag);
    //! Stores each range setting only when it is not its default; \a attempt skips a step the bag refuses.
    static void writeProperties(const hvDatePicker &picker, PropertyBag &bag,
                                const std::function<void(const std::function<void()> &)> &attempt);

    RangePick(hvDatePicker *picker, QWidget *bound);

    //! Finds the end control; false when ctlItemEnd names none on the form.
    bool findEnd();
    //! Reads both ends from the controls with \a read (the session's reading of a box).
    void readEnds(const Reader &read);
    //! The range part of the dialog's state, and the date (page) to open on.
    void open(frmHVCalendar::State &state, QDate today);
    //! The confirmed ends, read from the dialog before any host code runs.
    void take(const frmHVCalendar &dialog);
    /*!
     * Writes both texts, each with its time in \a form (the pick's reading of UseTime and TimeFormat),
     * then stores the last range and emits the picker's signals; stops when the picker went away on the
     * road (\a gone tells).
     */
    void write(TextTime form, const std::function<bool()> &gone);

private:
    static RangeRules rulesOf(const hvDatePicker &picker);

    QPointer<hvDatePicker> m_picker;
    QPointer<QWidget> m_bound;
    QPointer<QWidget> m_end;
    Reading m_typedStart;
    Reading m_typedEnd;
    QDate m_start;
    QDate m_endDate;
    QTime m_startTime;
    QTime m_endTime;
};

} // namespace Kalendo
