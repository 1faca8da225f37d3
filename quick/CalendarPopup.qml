import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kalendo

// A month calendar in a popup: opened by a DateField's button, F4 or Alt+Down, or on its own with openOn().
// OK, Enter or a double click confirms a day that may be chosen (picked); Cancel, Esc or a click outside
// close it with nothing written (cancelled).
Popup {
    id: popup

    property alias minimumDate: rules.minimumDate
    property alias maximumDate: rules.maximumDate
    property alias closedWeekdays: rules.closedWeekdays
    property alias markedDates: rules.markedDates
    property alias dayRule: rules.dayRule
    property bool showWeekNumbers: false
    //! Laid out and moved through right to left; a popup lives in the window's overlay, so a DateField
    //! hands on its own mirroring here.
    property bool rightToLeft: mirrored
    //! DateField.Gregorian, .Jalali, .IslamicCivil, .Julian: the months and numbers the grid shows.
    property alias calendarSystem: month.calendarSystem
    //! The day the keyboard moves; its month is the page shown.
    property alias currentDate: month.currentDate
    readonly property alias model: month
    readonly property alias rules: rules

    signal picked(date date)
    signal cancelled()

    //! Opens on the page of \a day (today when invalid), on the nearest day that may be chosen.
    function openOn(day) {
        month.openOn(day)
        open()
    }
    function confirm() {
        if (!month.currentSelectable)
            return
        const day = month.currentDate
        confirmed = true
        close()
        picked(day)
    }

    // A DateField's, whose window's fields share one calendar: it follows \a field from now on (its place,
    // looks and rules); the field that makes it calls this too. Here, not in the field: it is one a window.
    function _follow(field) {
        if (visible)
            close()
        parent = field
        popup.x = Qt.binding(function() { return field._rtl ? field.width - popup.implicitWidth : 0 })
        popup.y = Qt.binding(function() { return field.height + 2 })
        popup.showWeekNumbers = Qt.binding(function() { return field.showWeekNumbers })
        popup.calendarSystem = Qt.binding(function() { return field.input.calendarSystem })
        popup.rightToLeft = Qt.binding(function() { return field._rtl })
        month.rules = field.input
    }

    property bool confirmed: false
    // Qt.NoFocus: the first look-up of one of the Qt namespace's values in a process costs a millisecond.
    readonly property int _noFocus: 0
    // Day numbers and grey days are mixed from the palette, so they keep their contrast in every style and theme.
    function mix(a, b, amount) {
        return Qt.rgba(a.r + (b.r - a.r) * amount, a.g + (b.g - a.g) * amount, a.b + (b.b - a.b) * amount, 1)
    }
    readonly property color dayColor: palette.text
    readonly property color cellColor: palette.base
    readonly property color greyColor: mix(palette.text, palette.base, 0.42)
    // Read by the cells through these, which notify only when the colour changes.
    readonly property color highlightColor: palette.highlight
    readonly property color highlightedTextColor: palette.highlightedText
    readonly property int cellSize: Math.max(30, Math.ceil(metrics.height * 2.1))

    modal: true
    dim: false
    focus: true
    padding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: confirmed = false
    onOpened: grid.forceActiveFocus()
    onClosed: {
        yearEditor.editing = false
        if (!confirmed)
            cancelled()
    }

    DayRuleSet { id: rules }
    MonthModel { id: month; rules: rules }
    FontMetrics { id: metrics; font: popup.font }

    // The popup's own item is the dialog a screen reader enters: it carries the page's name, so the
    // calendar is one named dialog, not a named one inside an unnamed one.
    readonly property string _title: month.title
    on_TitleChanged: _nameDialog()
    Component.onCompleted: _nameDialog()
    function _nameDialog() {
        if (contentItem && contentItem.parent)
            contentItem.parent.Accessible.name = _title
    }

    contentItem: ColumnLayout {
        spacing: 6
        LayoutMirroring.enabled: popup.rightToLeft
        LayoutMirroring.childrenInherit: true

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                text: popup.rightToLeft ? "\u203a" : "\u2039"
                font.pixelSize: metrics.height * 1.4
                focusPolicy: popup._noFocus
                onClicked: month.showMonths(-1)
                Accessible.name: qsTranslate("Kalendo::CalendarPopup", "Previous month")
            }
            Label {
                objectName: "monthName"
                text: month.monthName
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.minimumWidth: metrics.averageCharacterWidth * 10
            }
            // The year as a flat button; a SpinBox only while the year is edited (clicked or tabbed to):
            // a popup pays for every item it holds at each opening.
            Loader {
                id: yearEditor
                property bool editing: false
                function edit(on) {
                    // Later: the item asking is the one the Loader replaces.
                    Qt.callLater(function() { editing = on })
                }
                sourceComponent: editing ? yearBoxComponent : yearButtonComponent
            }
            Component {
                id: yearButtonComponent
                ToolButton {
                    objectName: "year"
                    readonly property int value: month.year
                    text: month.yearText
                    onActiveFocusChanged: if (activeFocus) yearEditor.edit(true)
                    Accessible.name: qsTranslate("Kalendo::frmHVCalendar", "Year")
                    Accessible.description: text
                }
            }
            Component {
                id: yearBoxComponent
                SpinBox {
                    objectName: "yearBox"
                    from: month.firstYear
                    to: month.lastYear
                    value: month.year
                    editable: true
                    focus: true
                    // In the locale's digits, as the button and the days; either kind typed.
                    textFromValue: function(value) { return month.yearTextOf(value) }
                    valueFromText: function(text) { const year = month.yearOf(text); return year < 0 ? value : year }
                    validator: RegularExpressionValidator { regularExpression: new RegExp("[0-9\u0660-\u0669\u06F0-\u06F9]{0,4}") }
                    onValueModified: month.setYear(value)
                    Keys.onReturnPressed: grid.forceActiveFocus()
                    Keys.onEnterPressed: grid.forceActiveFocus()
                    onActiveFocusChanged: if (!activeFocus) yearEditor.edit(false)
                    Component.onCompleted: forceActiveFocus()
                    Accessible.name: qsTranslate("Kalendo::frmHVCalendar", "Year")
                }
            }
            ToolButton {
                objectName: "nextMonth"
                text: popup.rightToLeft ? "\u2039" : "\u203a"
                font.pixelSize: metrics.height * 1.4
                focusPolicy: popup._noFocus
                onClicked: month.showMonths(1)
                Accessible.name: qsTranslate("Kalendo::RangePick", "Next month")
            }
        }

        // The headers, the week numbers and the days drawn as one item that is the table a screen reader
        // reads: a popup walks all its items on every opening and closing.
        DayTable {
            id: grid
            objectName: "dayTable"
            model: month
            Layout.alignment: Qt.AlignHCenter
            focus: true
            activeFocusOnTab: true
            cellSize: popup.cellSize
            headerHeight: popup.cellSize * 0.8
            showWeekNumbers: popup.showWeekNumbers
            mirrored: popup.rightToLeft
            font: popup.font
            dayColor: popup.dayColor
            greyColor: popup.greyColor
            cellColor: popup.cellColor
            highlightColor: popup.highlightColor
            highlightedTextColor: popup.highlightedTextColor
            Accessible.role: Accessible.Table
            Accessible.name: month.title
            onDayDoubleClicked: popup.confirm()

            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    popup.confirm()
                    event.accepted = true
                } else if (month.handleKey(event.key, event.modifiers, popup.rightToLeft)) {
                    event.accepted = true
                }
            }
            // The note stands over the day it belongs to, not over the whole page.
            Item {
                objectName: "noteAnchor"
                x: grid.hoveredRect.x
                y: grid.hoveredRect.y
                width: grid.hoveredRect.width
                height: grid.hoveredRect.height
                ToolTip.text: grid.hoveredNote
                ToolTip.delay: 500
                ToolTip.visible: grid.hoveredNote.length > 0
            }
        }

        Label {
            objectName: "note"
            text: month.currentNote
            visible: text.length > 0
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.maximumWidth: grid.implicitWidth
            Accessible.name: qsTranslate("Kalendo::frmHVCalendar", "Note")
            Accessible.description: text
        }

        RowLayout {
            Layout.fillWidth: true
            // The software scene graph runs no layer effects, so backgrounds a style shades with one (Material's
            // popup frame and buttons) would be left undrawn there: there they are drawn flat, the frame outlined.
            readonly property bool flat: GraphicsInfo.api === GraphicsInfo.Software
            onFlatChanged: flatten()
            Component.onCompleted: flatten()
            function flatten() {
                if (!flat)
                    return
                const frame = popup.background
                if (frame && frame.layer.enabled) {
                    frame.layer.enabled = false
                    if (frame.border) {
                        frame.border.width = 1
                        frame.border.color = popup.mix(popup.palette.text, popup.palette.base, 0.7)
                    }
                }
                for (const button of [todayButton, okButton, cancelButton]) {
                    if (button.background && button.background.layer.enabled)
                        button.background.layer.enabled = false
                }
            }
            Button {
                id: todayButton
                objectName: "today"
                text: qsTranslate("Kalendo::frmHVCalendar", "&Today").replace("&", "")
                focusPolicy: popup._noFocus
                onClicked: month.goToday()
            }
            Item { Layout.fillWidth: true }
            Button {
                id: okButton
                objectName: "ok"
                text: qsTranslate("Kalendo::frmHVCalendar", "&OK").replace("&", "")
                highlighted: true
                enabled: month.currentSelectable
                focusPolicy: popup._noFocus
                onClicked: popup.confirm()
            }
            Button {
                id: cancelButton
                objectName: "cancel"
                text: qsTranslate("Kalendo::frmHVCalendar", "&Cancel").replace("&", "")
                focusPolicy: popup._noFocus
                onClicked: popup.close()
            }
        }
    }
}
