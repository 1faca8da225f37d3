import QtQuick
import QtQuick.Controls
import Kalendo

// A text field for a date with a calendar button. What people type is read as the Widgets picker's
// typing help reads it: a preview below the field while typing, the text rewritten in the field's style
// when editing finishes, a refused text kept and marked with its reason, and the last good date kept.
// The calendar and the preview are made when first needed: a form of many fields pays for a text field
// and a button each.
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
    readonly property alias previewText: field._preview
    //! The field's CalendarPopup; null until the calendar first opens.
    readonly property alias calendar: field._calendar
    readonly property alias input: input

    signal picked(date date)
    signal typedTextRejected(string text, string reason)

    function openCalendar() {
        if (readOnly || !enabled)
            return
        hidePreview()
        if (!_calendar)
            _calendar = _makeCalendar()
        _calendar.openOn(input.date)
    }
    function hidePreview() {
        _preview = ""
        _describe()
    }
    function clear() {
        input.finish("")
        writeText("")
    }

    // Declared without values: their defaults (empty, null, false) cost a new field nothing.
    property string _preview
    property CalendarPopup _calendar
    property Popup _previewPopup
    property Item _mark
    property bool _writing
    property bool _reading
    function writeText(value) {
        _writing = true
        text = value
        _writing = false
    }
    // Inherited from the items above, as LayoutMirroring.childrenInherit passes it on.
    readonly property bool _rtl: LayoutMirroring.enabled
    function _makeCalendar() {
        const popup = Qt.createComponent("CalendarPopup.qml").createObject(field, { objectName: "calendarPopup" })
        // Assigned, not passed to createObject: there a binding on a var property would be stored as its value.
        popup.x = Qt.binding(function() { return field._rtl ? field.width - popup.implicitWidth : 0 })
        popup.y = Qt.binding(function() { return field.height + 2 })
        popup.minimumDate = Qt.binding(function() { return input.minimumDate })
        popup.maximumDate = Qt.binding(function() { return input.maximumDate })
        popup.closedWeekdays = Qt.binding(function() { return input.closedWeekdays })
        popup.markedDates = Qt.binding(function() { return input.markedDates })
        popup.dayRule = Qt.binding(function() { return input.dayRule })
        popup.showWeekNumbers = Qt.binding(function() { return field.showWeekNumbers })
        popup.calendarSystem = Qt.binding(function() { return input.calendarSystem })
        popup.rightToLeft = Qt.binding(function() { return field._rtl })
        popup.picked.connect(function(day) {
            field.writeText(input.pick(day))
            field.forceActiveFocus()
        })
        popup.cancelled.connect(function() { field.forceActiveFocus() })
        return popup
    }

    readonly property real _buttonsWidth: button.reservedWidth + (_mark && _mark.visible ? _mark.width : 0)
    rightPadding: _rtl ? padding + 4 : padding + _buttonsWidth
    leftPadding: _rtl ? padding + _buttonsWidth : padding + 4
    // The reason or the preview, set once there is one: a field that never had one makes no Accessible object.
    property bool _described
    function _describe() {
        const description = input.refusedReason.length > 0 ? input.refusedReason : _preview
        if (description.length > 0 || _described) {
            Accessible.description = description
            _described = true
        }
    }

    Component.onCompleted: if (input.hasDate) writeText(input.dateText())
    onTextEdited: {
        _preview = input.preview(text)
        _describe()
        if (_preview.length > 0 && !_previewPopup)
            _previewPopup = Qt.createComponent("DateFieldPreview.qml").createObject(field, { field: field })
    }
    onEditingFinished: {
        hidePreview()
        _reading = true
        const shown = input.finish(text)
        _reading = false
        if (shown !== text)
            writeText(shown)
    }
    onActiveFocusChanged: if (!activeFocus) hidePreview()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_F4 || (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier))) {
            openCalendar()
            event.accepted = true
        } else if (event.key === Qt.Key_Escape && _preview.length > 0) {
            hidePreview()
            event.accepted = true
        }
    }

    DateInput {
        id: input
        onPicked: (day) => field.picked(day)
        onTypedTextRejected: (text, reason) => field.typedTextRejected(text, reason)
        onRefusedReasonChanged: field._describe()
        // The mark follows the reading as the preview does: it goes while a refused text is typed into a date.
        onMarkReasonChanged: if (markReason.length > 0 && !field._mark)
                                 field._mark = Qt.createComponent("DateFieldMark.qml").createObject(field, { field: field, button: button })
        // A date set by code is shown in the style; one the field read from its text is already shown.
        onDateChanged: if (!field._writing && !field._reading) field.writeText(input.dateText())
        onFormatChanged: if (input.refusedReason.length === 0 && input.hasDate) field.writeText(input.dateText())
    }

    // Flat, in the field's own text colour, as tool buttons inside fields are drawn in every style; it places
    // itself at the field's end and follows its colours and readOnly.
    CalendarButton {
        id: button
        objectName: "calendarButton"
        rightToLeft: field._rtl
        onClicked: field.openCalendar()
    }
}
