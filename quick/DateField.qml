import QtQuick
import QtQuick.Controls
import Kalendo

// A text field for a date with a calendar button. What people type is read as the Widgets picker's
// typing help reads it: a preview below the field while typing, the text rewritten in the field's style
// when editing finishes, a refused text kept and marked with its reason, and the last good date kept.
TextField {
    id: field

    enum Format { LocaleDate, SmallDate, MedDate, LongDate, Custom }
    enum CalendarSystem { Gregorian, Jalali, IslamicCivil, Julian }
    enum Weekday { Monday = 1, Tuesday = 2, Wednesday = 4, Thursday = 8, Friday = 16, Saturday = 32, Sunday = 64 }

    //! Invalid for an empty field; a calendar day, so no time zone moves it.
    property alias date: input.date
    property alias minimumDate: input.minimumDate
    property alias maximumDate: input.maximumDate
    property int format: DateField.LocaleDate
    property alias customPattern: input.customPattern
    property alias typingHelp: input.typingHelp
    //! DateField.Saturday | DateField.Sunday ...
    property alias closedWeekdays: input.closedWeekdays
    property alias markedDates: input.markedDates
    property alias dayRule: input.dayRule
    property bool showWeekNumbers: false
    //! DateField.Gregorian (default), Jalali, IslamicCivil or Julian: what the texts and the calendar show.
    property alias calendarSystem: input.calendarSystem
    //! Why the text was refused; empty while it is a date or nothing.
    readonly property alias refusedReason: input.refusedReason
    //! What the preview below the field says (empty: hidden).
    readonly property string previewText: previewLabel.text
    readonly property alias calendar: calendar
    readonly property alias input: input

    signal picked(date date)
    signal typedTextRejected(string text, string reason)

    function openCalendar() {
        if (readOnly || !enabled)
            return
        hidePreview()
        calendar.openOn(input.date)
    }
    function hidePreview() {
        previewLabel.text = ""
    }
    function clear() {
        input.finish("")
        writeText("")
    }

    property bool _writing: false
    function writeText(value) {
        _writing = true
        text = value
        _writing = false
    }
    readonly property bool _rtl: LayoutMirroring.enabled || Qt.application.layoutDirection === Qt.RightToLeft

    rightPadding: _rtl ? padding + 4 : padding + buttons.width
    leftPadding: _rtl ? padding + buttons.width : padding + 4
    Accessible.description: input.refusedReason.length > 0 ? input.refusedReason : previewLabel.text

    Component.onCompleted: if (!isNaN(input.date.getTime())) writeText(input.textFor(input.date))
    onTextEdited: previewLabel.text = input.preview(text)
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
        } else if (event.key === Qt.Key_Escape && previewLabel.text.length > 0) {
            hidePreview()
            event.accepted = true
        }
    }

    DateInput {
        id: input
        format: field.format
        onPicked: (day) => field.picked(day)
        onTypedTextRejected: (text, reason) => field.typedTextRejected(text, reason)
        // A date set by code is shown in the style; one the field read from its text is already shown.
        onDateChanged: if (!field._writing && !field._reading) field.writeText(input.textFor(input.date))
        onFormatChanged: if (input.refusedReason.length === 0 && !isNaN(input.date.getTime()))
                             field.writeText(input.textFor(input.date))
    }
    property bool _reading: false

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Label {
            id: mark
            objectName: "refusedMark"
            visible: input.refusedReason.length > 0
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 3
            rightPadding: 3
            text: "!"
            font.bold: true
            color: field.palette.base.hslLightness < 0.5 ? "#ff8a80" : "#b71c1c"
            Accessible.name: input.refusedReason
            HoverHandler { id: markHover }
            ToolTip.visible: markHover.hovered
            ToolTip.text: input.refusedReason
        }
        ToolButton {
            id: button
            objectName: "calendarButton"
            height: field.height - 4
            width: height
            padding: 2
            focusPolicy: Qt.NoFocus
            enabled: !field.readOnly && field.enabled
            onClicked: field.openCalendar()
            Accessible.name: qsTranslate("Kalendo::hvDatePicker", "Choose a date")
            Accessible.description: qsTranslate("Kalendo::hvDatePicker", "Opens a calendar")
            contentItem: Item {
                // A calendar leaf drawn in the button's text colour, so every style and theme colours it.
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.round(Math.min(parent.width, parent.height) * 0.8)
                    height: Math.round(width * 0.85)
                    color: "transparent"
                    border.width: 1.5
                    border.color: button.palette.buttonText
                    radius: 2
                    Rectangle {
                        width: parent.width
                        height: Math.max(2, parent.height * 0.25)
                        color: button.palette.buttonText
                    }
                    Grid {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: parent.height * 0.4
                        columns: 3
                        spacing: Math.max(1, parent.width * 0.1)
                        Repeater {
                            model: 6
                            Rectangle {
                                width: Math.max(2, button.width * 0.1)
                                height: width
                                color: button.palette.buttonText
                            }
                        }
                    }
                }
            }
        }
    }

    Popup {
        id: preview
        objectName: "preview"
        y: field.height + 2
        x: field._rtl ? field.width - width : 0
        padding: 4
        visible: previewLabel.text.length > 0 && field.activeFocus
        closePolicy: Popup.NoAutoClose
        focus: false
        contentItem: Label {
            id: previewLabel
            objectName: "previewLabel"
        }
    }

    CalendarPopup {
        id: calendar
        objectName: "calendarPopup"
        x: field._rtl ? field.width - width : 0
        y: field.height + 2
        minimumDate: input.minimumDate
        maximumDate: input.maximumDate
        closedWeekdays: input.closedWeekdays
        markedDates: input.markedDates
        dayRule: input.dayRule
        showWeekNumbers: field.showWeekNumbers
        calendarSystem: input.calendarSystem
        onPicked: (day) => {
            field.writeText(input.pick(day))
            field.forceActiveFocus()
        }
        onCancelled: field.forceActiveFocus()
    }
}
