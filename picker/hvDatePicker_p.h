#pragma once

// The picker's data and its library-internal members; not installed.

#include "picker/DayRules.h"
#include "picker/hvDatePicker.h"

#include <QCalendar>
#include <QPointer>
#include <QTime>

#include <optional>

class QComboBox;

namespace Kalendo {

class TypingHelp;

//! Where a mouse press on the picker fell.
enum class PickerArea { None, Picture, Surface };

class hvDatePicker::Private
{
public:
    using Area = PickerArea;

    QPointer<QObject> parentForm;
    QString caption;
    QVariant ctlItem;
    int hvFormat = SmallDate;
    QString sCustom;
    bool useTime = false;
    QString timeFormat;
    QString startDate;
    // What StartDate holds, which the next time pick opens on: seeded from the clock by a pick's start.
    QDate openDate;
    QTime openTime;
    // The last confirmed pick's date and time (setDate and typing help write its time); invalid before one.
    QDate lastPickDate;
    QTime lastPickTime;
    QDateTime lastPick;
    QDate minimumDate;
    QDate maximumDate;
    bool leftButtonDown = false;
    // A click needs its press in the same area; a double click's release is no click.
    Area pressedOn = Area::None;
    bool afterDblClick = false;
    bool focusFrame = false;

    // The typed value: the bound control's date as dateChanged last reported it, and the control watched.
    QDate date;
    QPointer<QWidget> watched;
    // Once the bound control is followed, a new one or new settings report their date with dateChanged.
    bool followed = false;
    QList<QMetaObject::Connection> watchConnections;
    QPointer<QObject> focusWatch;
    bool dateChangePending = false;
    // A range pick writing its two texts: a mapper commits both once both are written.
    bool writingRange = false;
    bool typingHelp = false;
    QPointer<TypingHelp> typing;

    // Day rules: shared with the open dialog, which may outlive a picker deleted during its pick.
    std::shared_ptr<DayRules> dayRules = std::make_shared<DayRules>();
    bool showWeekNumbers = false;

    // Ranges: untouched, and costing nothing, until a host names an end control.
    QVariant ctlItemEnd;
    QDateTime lastPickEnd;
    QDate lastRangeEnd;
    QTime lastRangeEndTime;
    int minimumRangeDays = 0;
    int maximumRangeDays = 0;
    bool rangeSpansClosedDays = true;
    // Other calendars: a calendarSystem number (0 Gregorian) and the digits written.
    int calendarSystem = 0;
    bool localeDigits = false;
    std::optional<QList<RangePreset>> rangePresets;
    // The end control's date as endDateChanged last reported it, and the control watched for it.
    QDate endDate;
    QPointer<QWidget> watchedEnd;
    QList<QMetaObject::Connection> endConnections;
    QPointer<TypingHelp> typingEnd;
};

//! Whether and how a picker's text carries a time after its date.
enum class TextTime { None, TwelveHour, TwentyFourHour };

//! What a bound control's text says, read by a picker.
struct BoxReading {
    enum Kind { Empty, Date, NotADate, OutsideRange };
    Kind kind = Empty;
    QDate date;
    //! Only when the text carries a time after the date.
    QTime time;
    //! Why a text is refused, for NotADate and OutsideRange.
    QString reason;
};

/*!
 * What the library (the pick session, the accessibility, the tests) reaches
 * of a picker beyond its public members.
 */
class PickerAccess
{
public:
    //! True while the shared dialog's cancel flag is set: after creation, or a pick not confirmed with OK.
    static bool IsCancelled();
    /*!
     * The result text for \a date: the date in \a picker's style, then " " and \a timeText when UseTime.
     * A custom pattern's time tokens show midnight: the day and its time are apart, so a day whose
     * midnight the local clocks skip still has its text.
     */
    static QString FormatResult(const hvDatePicker &picker, QDate date, const QString &timeText);
    //! As above, with UseTime as a pick read it when it started.
    static QString FormatResult(const hvDatePicker &picker, QDate date, const QString &timeText, bool useTime);
    //! The position of the first entry of \a list equal to \a text (case-sensitive), or 0 when none is.
    static qint16 FindListIndex(const QComboBox *list, const QString &text);
    //! The last result text a pick wrote; empty before the first.
    static QString StartDate(const hvDatePicker &picker);
    static void setStartDate(hvDatePicker &picker, const QString &startDate);
    //! Where the picture box picCal lies: at 0, 0, 360 by 330 twips. The picker paints it itself.
    static QRect picCalRect();
    //! The form whose controls ctlItem and ctlItemEnd name: ParentForm, or before siting the window it will take.
    static QWidget *controlsForm(const hvDatePicker &picker);
    //! Whether a range pick is writing its texts (rangePicked not emitted yet).
    static bool writingRange(const hvDatePicker &picker) { return picker.d->writingRange; }
    //! The bound control on the picker's ParentForm, or nullptr.
    static QWidget *boundControl(const hvDatePicker &picker);
    //! True when ctlItem names no control (empty, an empty text or 0).
    static bool namesNoControl(const hvDatePicker &picker);
    //! What a screen reader says the picker does, naming the bound control.
    static QString boundControlDescription(const hvDatePicker &picker);
    //! Whether the picker shows its focus frame: it has the focus, and not from the mouse.
    static bool showsFocusFrame(const hvDatePicker &picker);
    /*!
     * \a text read as \p picker reads it: its own style (a day in 1900..2100), with \a typingHelp also
     * the forms typing help reads, which also refuses a date outside the picker's range. With
     * \a withTime, a time after the date as the lists of the 12- or 24-hour form write it (typing
     * help also takes the other form).
     */
    static BoxReading readText(const hvDatePicker &picker, const QString &text, bool withTime, bool twelveHour,
                               bool typingHelp);
    /*!
     * Whether \a picker's text carries a time, and in which form: only with UseTime and a TimeFormat of
     * exactly "0" (12-hour) or "1" (24-hour), as a pick writes one. Every text written (setDate, the
     * delegate, typing help) and read (date, the delegate, typing help) follows it.
     */
    static TextTime textTime(const hvDatePicker &picker);
    //! The text \a picker writes for \a date and \a time: the date in its style, and the time as textTime() says.
    static QString resultText(const hvDatePicker &picker, QDate date, QTime time);
    //! As above, with the time in \a form (a pick's reading of textTime() when it started); midnight for no time.
    static QString resultText(const hvDatePicker &picker, QDate date, QTime time, TextTime form);
    //! \a text read with the picker's current time settings (textTime()).
    static BoxReading readWithSettings(const hvDatePicker &picker, const QString &text, bool typingHelp);
    /*!
     * The picker's value for \a reading of its bound control: a refused text keeps the last good date
     * only while the user typed it with typing help on; a text written by code is the date it names,
     * also outside the range or on a closed day.
     */
    static QDate valueOf(const hvDatePicker &picker, const BoxReading &reading);
    //! The bound control's text read with the picker's current settings.
    static BoxReading readBox(const hvDatePicker &picker);
    //! The hour on the 24-hour clock of the time lists' texts: \a hourText, and \a period in the 12-hour form.
    static int hourOf(const QString &hourText, const QString &period, bool twelveHour);
    //! \a time as the time lists of the picker's TimeFormat write it ("3:05 PM", "15:05").
    static QString timeText(const hvDatePicker &picker, QTime time);
    //! Follows the bound control (by ctlItem, now) for dateChanged and typing help.
    static void watchBound(hvDatePicker &picker);
    //! Reads the bound control again and emits dateChanged when its date changed.
    static void refreshDate(hvDatePicker &picker);
    //! What \a picker's day rules say of \a date (closed weekdays, marked dates and the host's rule).
    static DayInfo dayInfo(const hvDatePicker &picker, QDate date);
    //! The calendar of \a picker's texts and dialog (calendarSystem).
    static QCalendar calendar(const hvDatePicker &picker);
    static hvDatePicker::Private &data(hvDatePicker &picker) { return *picker.d; }
    static const hvDatePicker::Private &data(const hvDatePicker &picker) { return *picker.d; }
};

} // namespace Kalendo
