import QtQuick
import QtQuick.Controls
import Kalendo

// A text field for a date with a calendar button. What people type is read as the Widgets picker's
// typing help reads it: a preview below the field while typing, the text rewritten in the field's style
// when editing finishes, a refused text kept and marked with its reason, and the last good date kept.
// A window's fields share one calendar, made once the window has its first field; the preview is made
// when first needed: a form of many fields pays for a text field and a button each.
TextField {
    id: field

    enum Format { LocaleDate, SmallDate, MedDate, LongDate, Custom }
    enum CalendarSystem { Gregorian, Jalali, IslamicCivil, Julian }
    enum Weekday { Monday = 1, Tuesday = 2, Wednesday = 4, Thursday = 8, Friday = 16, Saturday = 32, Sunday = 64 }

    //! Invalid for an empty field; a calendar day, so no time zone moves it.
    property alias date: input.date
    property alias minimumDate: input.minimumDate
    property alias maximumDate: input.maximumDate
    property alias format: input.format
    property alias customPattern: input.customPattern
    property alias typingHelp: input.typingHelp
    //! DateField.Saturday | DateField.Sunday ...
    property alias closedWeekdays: input.closedWeekdays
    property alias markedDates: input.markedDates
    property alias dayRule: input.dayRule
    property bool showWeekNumbers
    //! DateField.Gregorian (default), Jalali, IslamicCivil or Julian: what the texts and the calendar show.
    property alias calendarSystem: input.calendarSystem
    //! Why the text was refused; empty while it is a date or nothing.
    readonly property alias refusedReason: input.refusedReason
    //! What the preview below the field says (empty: hidden).
    readonly property alias previewText: input.previewText
    //! The CalendarPopup this field last opened: one a window, shared by its date fields; null until then.
    readonly property alias calendar: field._calendar
    readonly property alias input: input

    signal picked(date date)
    signal typedTextRejected(string text, string reason)

    function openCalendar() {
        if (readOnly || !enabled)
            return
        input.hidePreview()
        // The window's one calendar, shared by its date fields; its grid asks the rules of the field that
        // opened it last.
        const popup = input.windowCalendar()
        if (!popup)
            return
        if (popup.model.rules !== input)
            popup._follow(field)
        _calendar = popup
        _calendar.openOn(input.date)
    }
    function hidePreview() {
        input.hidePreview()
    }
    function clear() {
        input.clearText()
    }

    // Declared without values: their defaults (null) cost a new field nothing.
    property CalendarPopup _calendar
    property Popup _previewPopup
    property Item _mark
    // Inherited from the items above, as LayoutMirroring.childrenInherit passes it on.
    readonly property alias _rtl: button.rightToLeft

    rightPadding: padding + button.rightRoom
    leftPadding: padding + button.leftRoom

    // Reads and writes the text, hands on its signals, makes the preview and the mark when first needed and
    // opens the calendar on F4 and Alt+Down.
    DateInput { id: input }

    // Flat, in the field's own text colour, as tool buttons inside fields are drawn in every style; it places
    // itself at the field's end, follows its colours, readOnly and LayoutMirroring, and calls openCalendar().
    CalendarButton { id: button }
}
