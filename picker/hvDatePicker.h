#pragma once

#include <Kalendo/DayInfo.h>
#include <Kalendo/RangePreset.h>
#include <Kalendo/UserControl.h>
#include <Kalendo/kalendo_export.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace Kalendo {

class PropertyBag;

/*!
 * The date picker control: a small calendar picture that, on a left click
 * (or a call of Show()), opens the shared calendar dialog and writes the
 * chosen date, and optionally a time of day, into the bound control's Text.
 *
 * The bound control is the control on ParentForm whose Name equals ctlItem
 * without regard to letter case. A host form made with plain Qt needs no
 * ceremony: name a QLineEdit, put its name into ctlItem and show the form.
 *
 * The settings the form designer has always stored (UseTime, TimeFormat,
 * sCustom, Caption, ctlItem, hvFormat) keep any value they are given and then
 * emit PropertyChanged() with the property's name; their meaning is checked
 * when a pick uses them. The newer typed properties (minimumDate,
 * maximumDate, date, typingHelp, closedWeekdays, showWeekNumbers) never
 * throw: a value they cannot take is refused with a warning and the old value
 * stays. Each of those has a NOTIFY signal <property>Changed carrying the new
 * value.
 *
 * The class keeps its data behind a private pointer: adding a member keeps
 * the library's binary interface.
 */
class KALENDO_EXPORT hvDatePicker : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(QObject *ParentForm READ ParentForm WRITE setParentForm DESIGNABLE false STORED false)
    Q_PROPERTY(bool UseTime READ UseTime WRITE setUseTime)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE setTimeFormat)
    Q_PROPERTY(QString sCustom READ sCustom WRITE setSCustom)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QVariant ctlItem READ ctlItem WRITE setCtlItem)
    // Any 32-bit value is kept, also one outside hvDateType; a value outside 0..3 gives an empty date.
    Q_PROPERTY(hvDateType hvFormat READ hvFormat WRITE setHvFormat)
    Q_PROPERTY(QDate minimumDate READ minimumDate WRITE setMinimumDate NOTIFY minimumDateChanged)
    Q_PROPERTY(QDate maximumDate READ maximumDate WRITE setMaximumDate NOTIFY maximumDateChanged)
    Q_PROPERTY(QDateTime lastPick READ lastPick NOTIFY lastPickChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true DESIGNABLE false STORED false)
    Q_PROPERTY(bool typingHelp READ typingHelp WRITE setTypingHelp NOTIFY typingHelpChanged)
    Q_PROPERTY(Weekdays closedWeekdays READ closedWeekdays WRITE setClosedWeekdays NOTIFY closedWeekdaysChanged)
    Q_PROPERTY(bool showWeekNumbers READ showWeekNumbers WRITE setShowWeekNumbers NOTIFY showWeekNumbersChanged)
    Q_PROPERTY(QVariant ctlItemEnd READ ctlItemEnd WRITE setCtlItemEnd)
    Q_PROPERTY(QDate endDate READ endDate WRITE setEndDate NOTIFY endDateChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QDateTime lastPickEnd READ lastPickEnd NOTIFY lastPickEndChanged DESIGNABLE false STORED false)
    Q_PROPERTY(int minimumRangeDays READ minimumRangeDays WRITE setMinimumRangeDays NOTIFY minimumRangeDaysChanged)
    Q_PROPERTY(int maximumRangeDays READ maximumRangeDays WRITE setMaximumRangeDays NOTIFY maximumRangeDaysChanged)
    Q_PROPERTY(bool rangeSpansClosedDays READ rangeSpansClosedDays WRITE setRangeSpansClosedDays NOTIFY rangeSpansClosedDaysChanged)
    Q_PROPERTY(CalendarSystem calendarSystem READ calendarSystem WRITE setCalendarSystem NOTIFY calendarSystemChanged)
    Q_PROPERTY(bool localeDigits READ localeDigits WRITE setLocaleDigits NOTIFY localeDigitsChanged)
public:
    //! The date style of the result text.
    enum hvDateType : qint32 { SmallDate = 0, MedDate = 1, LongDate = 2, Custom = 3 };
    Q_ENUM(hvDateType)
    //! The calendar the dialog shows and the texts are written and read in.
    enum CalendarSystem : qint32 { Gregorian = 0, Jalali = 1, IslamicCivil = 2, Julian = 3 };
    Q_ENUM(CalendarSystem)

    explicit hvDatePicker(QWidget *parent = nullptr);
    ~hvDatePicker() override;

    //! The form whose controls are searched for the bound control; set when the control is sited.
    QObject *ParentForm() const;
    void setParentForm(QObject *form);

    //! True: the pick also asks for a time of day and appends it. Default false.
    bool UseTime() const;
    void setUseTime(bool useTime);

    //! "0" the 12-hour form with AM/PM, "1" the 24-hour form. Default empty.
    QString TimeFormat() const;
    void setTimeFormat(const QString &timeFormat);

    //! The date pattern used when hvFormat is Custom; empty gives the general date text.
    QString sCustom() const;
    void setSCustom(const QString &pattern);

    //! The calendar dialog's caption; a blank one becomes "Halvane Software" at the next pick.
    QString Caption() const;
    void setCaption(const QString &caption);

    //! The bound control's name (any value is kept; empty by default).
    QVariant ctlItem() const;
    void setCtlItem(const QVariant &item);

    //! An hvDateType value, or any other number (empty date part). Default SmallDate.
    hvDateType hvFormat() const;
    void setHvFormat(int format);

    //! The earliest date a pick offers. Default 1 January 1900.
    QDate minimumDate() const;
    //! Refused with a warning, changing nothing, for a date outside 1900..2100 or after maximumDate().
    void setMinimumDate(QDate date);
    //! The latest date a pick offers. Default 31 December 2100.
    QDate maximumDate() const;
    //! Refused with a warning, changing nothing, for a date outside 1900..2100 or before minimumDate().
    void setMaximumDate(QDate date);
    /*!
     * Both ends at once. Returns false and changes nothing, with a warning, when \a min is after
     * \a max, either is invalid or either is outside 1900..2100. Never throws.
     */
    bool setDateRange(QDate min, QDate max);

    /*!
     * What the last confirmed pick wrote: its date, and with UseTime the time written (else
     * midnight), as a local moment; invalid before the first pick. A wall-clock time that the
     * local clocks skip (a daylight-saving jump, or a day whose midnight is skipped) moves on by
     * the length of the skip: 02:30 on a night that jumps from 02:00 to 03:00 gives 03:30, and a
     * day starting at 01:00 gives 01:00 on that day. The text written keeps the time as picked.
     */
    QDateTime lastPick() const;

    /*!
     * The date the bound control holds as it stands, also while the user types, read in the picker's
     * style (and, with typingHelp, in the forms typing help reads); a null QDate when the control is
     * empty, holds no date, or there is no bound control. A text written by code is the date it
     * names, also outside the range or on a closed day; a text the user typed that typing help
     * refuses gives the last good date. No side effects beyond finding the bound control.
     */
    QDate date() const;
    /*!
     * Writes \a date into the bound control in the picker's style (with UseTime and a TimeFormat of
     * "0" or "1" followed by the last confirmed pick's time, else the date alone), an empty text for
     * a null date. Works before the form is shown: the bound control is found through the parents. Any valid date is written, also one
     * outside the range: the range limits what a user may choose, not what a host shows.
     * Without a bound control, a warning and nothing else. Never throws.
     */
    void setDate(QDate date);

    /*!
     * When on, a bound QLineEdit understands what people type: on finishing an edit (Enter, Tab,
     * the focus leaving) a text naming one date is rewritten in the picker's style; while typing,
     * a preview below the box shows the date the text will become; a text that is no date, or a
     * date outside the range, stays as typed and the box is marked with the reason as its tooltip
     * (typedTextRejected). Other bound controls: no effect. Default false; stored only when on.
     */
    bool typingHelp() const;
    void setTypingHelp(bool on);
    // Day rules. With none set (the default) every pick behaves and looks as without them.

    //! The days of the week, as bits: closedWeekdays takes any combination ("Saturday|Sunday" by name).
    enum Weekday : qint32 {
        Monday = 1, Tuesday = 2, Wednesday = 4, Thursday = 8, Friday = 16, Saturday = 32, Sunday = 64
    };
    Q_DECLARE_FLAGS(Weekdays, Weekday)
    Q_FLAG(Weekdays)

    /*!
     * The host's rule for the days a pick shows: whether a day may be confirmed, whether it is
     * marked, and a note saying why. Asked at most once per day until refreshDays(), from the
     * user-interface thread only. An empty function removes the rule. A rule that throws has
     * that day taken as an ordinary day, with one warning.
     */
    void setDayRule(std::function<Kalendo::DayInfo(QDate)> rule);
    //! Asks the rule again for every day (call it when the host's rules change); an open pick redraws.
    void refreshDays();
    //! Days of the week that cannot be chosen, each with the note "Closed on Sundays". Default none.
    Weekdays closedWeekdays() const;
    void setClosedWeekdays(Weekdays days);
    //! Marked, selectable days (holidays, events) with their notes. An empty map removes them.
    void setMarkedDates(const QMap<QDate, QString> &notes);
    /*!
     * A week-number column beside the grid: ISO 8601 weeks where the locale's week starts on
     * Monday, otherwise the week holding 1 January is week 1. Default false.
     */
    bool showWeekNumbers() const;
    void setShowWeekNumbers(bool show);

    // Ranges. With no end control (the default) every pick is a single pick, as it always was.

    /*!
     * The end control's name, found as ctlItem's is (any letter case); empty by default. When it names
     * a control, every pick is a range pick: the start goes into ctlItem's control, the end into this
     * one, each in the picker's style. Naming ctlItem's own control makes that control hold both ends
     * as "start – end".
     */
    QVariant ctlItemEnd() const;
    void setCtlItemEnd(const QVariant &item);
    //! The end as the end control holds it, read as date() reads the start; null without one.
    QDate endDate() const;
    //! Writes \a date into the end control in the picker's style (empty for a null date). Never throws.
    void setEndDate(QDate date);
    //! The end of the last confirmed range pick, as lastPick() is its start; invalid before the first.
    QDateTime lastPickEnd() const;
    /*!
     * The fewest and the most days a range may cover, both ends counted (a day to itself covers 1);
     * 0 means no limit (the default). A negative value, or a minimum above a non-zero maximum, is
     * refused with a warning and changes nothing.
     */
    int minimumRangeDays() const;
    void setMinimumRangeDays(int days);
    int maximumRangeDays() const;
    void setMaximumRangeDays(int days);
    /*!
     * Whether the days between the ends may be closed days (closedWeekdays, a day rule). Default true.
     * The ends themselves are always days that may be chosen.
     */
    bool rangeSpansClosedDays() const;
    void setRangeSpansClosedDays(bool spans);
    /*!
     * The presets a range pick offers beside its grids. Without a call: "Today", "This week",
     * "Next 7 days", "This month", "Next month". An empty list shows none.
     */
    void setRangePresets(const QList<Kalendo::RangePreset> &presets);

    //! The pick. Never fails to its caller: a failure is shown to the user in a message box.
    //! Refused with a warning, touching nothing, while a pick is already open.
    Q_INVOKABLE void Show();
    //! Shows the About box modally.
    Q_INVOKABLE void ShowAboutbox();

    // Other calendars. At Gregorian (the default) every text is written and read as it always was.

    /*!
     * The calendar of what people see and type: the dialog's months and years, the four styles and
     * every token of a custom pattern, the forms typing help reads. Dates exchanged with the host
     * stay calendar-free QDates. A value outside CalendarSystem is refused with a warning and
     * changes nothing. Stored only when not Gregorian.
     */
    CalendarSystem calendarSystem() const;
    void setCalendarSystem(int system);
    //! Texts the picker writes use the locale's digits (Persian, Arabic-Indic); reading takes both. Default false.
    bool localeDigits() const;
    void setLocaleDigits(bool on);

    // The container's calls.
    void Initialize() override;
    void InitProperties() override;
    //! Reads the stored settings through the setters; the first failure ends the reading and propagates.
    void ReadProperties(PropertyBag &bag) override;
    //! Writes the stored settings; a step that fails is skipped.
    void WriteProperties(PropertyBag &bag) override;
    void Resize() override;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void DblClick();
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips of the raising control.
    // Connect directly: a handler may change the arguments.
    void MouseDown(short &Button, short &Shift, float &x, float &y);
    void MouseUp(short &Button, short &Shift, float &x, float &y);
    void MouseMove(short &Button, short &Shift, float &x, float &y);
    //! After a confirmed pick has written its text: the pick's own lastPick().
    void picked(const QDateTime &dateTime);
    //! With picked(): the new lastPick().
    void lastPickChanged(const QDateTime &lastPick);
    void minimumDateChanged(QDate date);
    void maximumDateChanged(QDate date);
    //! The bound control's date changed: a pick, setDate(), a host's text, or an edit finished.
    void dateChanged(QDate date);
    void typingHelpChanged(bool typingHelp);
    //! Typing help left \a text as typed and marked the box, for \a reason ("Not a date", ...).
    void typedTextRejected(const QString &text, const QString &reason);
    void closedWeekdaysChanged(Kalendo::hvDatePicker::Weekdays days);
    void showWeekNumbersChanged(bool show);
    //! Once per confirmed range pick, after both texts were written (picked() is not emitted for it).
    void rangePicked(const QDateTime &start, const QDateTime &end);
    void lastPickEndChanged(const QDateTime &lastPickEnd);
    //! The end control's date changed: a range pick, setEndDate(), a host's text, or an edit finished.
    void endDateChanged(QDate date);
    void minimumRangeDaysChanged(int days);
    void maximumRangeDaysChanged(int days);
    void rangeSpansClosedDaysChanged(bool spans);
    void calendarSystemChanged(Kalendo::hvDatePicker::CalendarSystem system);
    void localeDigitsChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class PickSession;
    friend class RangePick;
    friend class PickerAccess;
    friend class TypingHelp;
    class Private;
    std::unique_ptr<Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(hvDatePicker::Weekdays)

} // namespace Kalendo
