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

    property bool confirmed: false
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
    onClosed: if (!confirmed) cancelled()

    DayRuleSet { id: rules }
    MonthModel { id: month; rules: rules }
    FontMetrics { id: metrics; font: popup.font }

    contentItem: ColumnLayout {
        spacing: 6
        Accessible.role: Accessible.Dialog
        Accessible.name: month.title
        LayoutMirroring.enabled: popup.rightToLeft
        LayoutMirroring.childrenInherit: true

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                text: popup.rightToLeft ? "\u203a" : "\u2039"
                font.pixelSize: metrics.height * 1.4
                focusPolicy: Qt.NoFocus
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
            SpinBox {
                id: yearBox
                objectName: "year"
                from: month.firstYear
                to: month.lastYear
                value: month.year
                editable: true
                textFromValue: function(value) { return String(value) }
                valueFromText: function(text) { return parseInt(text, 10) }
                onValueModified: month.setYear(value)
                Accessible.name: qsTranslate("Kalendo::frmHVCalendar", "Year")
            }
            ToolButton {
                objectName: "nextMonth"
                text: popup.rightToLeft ? "\u2039" : "\u203a"
                font.pixelSize: metrics.height * 1.4
                focusPolicy: Qt.NoFocus
                onClicked: month.showMonths(1)
                Accessible.name: qsTranslate("Kalendo::RangePick", "Next month")
            }
        }

        Rectangle {
            objectName: "gridFrame"
            color: popup.cellColor
            radius: 2
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: gridRow.implicitWidth + 8
            implicitHeight: gridRow.implicitHeight + 8

            Row {
                id: gridRow
                x: 4
                y: 4
                Column {
                    id: weekColumn
                    objectName: "weekNumbers"
                    visible: popup.showWeekNumbers
                    Item { width: popup.cellSize; height: popup.cellSize * 0.8 }
                    Repeater {
                        model: month.weekNumbers
                        Label {
                            required property var modelData
                            width: popup.cellSize
                            height: popup.cellSize
                            text: Number(modelData).toLocaleString(Qt.locale(), "f", 0)
                            color: popup.dayColor
                            opacity: 0.75
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.name: qsTranslate("Kalendo::MonthCalendar", "Week %1").arg(modelData)
                        }
                    }
                }
                // The headers and the days as one table, as a screen reader asks for it.
                DayTable {
                    objectName: "dayTable"
                    width: dayColumn.width
                    height: dayColumn.height
                    title: month.title
                    Accessible.role: Accessible.Table
                    Accessible.name: month.title
                    Column {
                        id: dayColumn
                        Row {
                            Repeater {
                                model: month.dayNames
                                // A plain Item carries the header role: a Label puts its own (a static text) over it.
                                Item {
                                    required property string modelData
                                    required property int index
                                    width: popup.cellSize
                                    height: popup.cellSize * 0.8
                                    Accessible.role: Accessible.ColumnHeader
                                    Accessible.name: month.longDayNames[index]
                                    Label {
                                        anchors.fill: parent
                                        text: parent.modelData
                                        color: popup.dayColor
                                        font.bold: true
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                        // A scope, so that the current day's cell holds the focus a screen reader follows; keys
                        // the cells leave come here.
                        FocusScope {
                            id: grid
                            objectName: "daysScope"
                            width: days.width
                            height: days.height
                            focus: true

                            Keys.onPressed: (event) => {
                                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                    popup.confirm()
                                    event.accepted = true
                                } else if (month.handleKey(event.key, event.modifiers, popup.rightToLeft)) {
                                    event.accepted = true
                                }
                            }

                            // The current day's highlight and today's outline: two items moved to their cells, not one
                            // pair in every cell.
                            Rectangle {
                                readonly property Item cell: days.cellOf(month.currentDate)
                                visible: cell !== null
                                x: cell ? cell.x : 0
                                y: cell ? cell.y : 0
                                width: popup.cellSize
                                height: popup.cellSize
                                radius: 2
                                color: popup.highlightColor
                            }
                            Rectangle {
                                objectName: "todayOutline"
                                readonly property Item cell: days.cellOf(month.today)
                                visible: cell !== null
                                x: cell ? cell.x : 0
                                y: cell ? cell.y : 0
                                width: popup.cellSize
                                height: popup.cellSize
                                radius: 2
                                color: "transparent"
                                border.width: 2
                                border.color: cell && cell.isCurrent ? popup.highlightedTextColor : popup.highlightColor
                            }

                            Grid {
                                id: days
                                objectName: "days"
                                columns: 7

                                // Bumped as the Repeater makes and drops cells: bindings that look a cell up are
                                // evaluated again once it exists (the page can be set before its cells are made).
                                property int cellsMade: 0
                                function cellOf(day) {
                                    cellsMade
                                    const index = Math.round((day.getTime() - month.firstShownDate.getTime()) / 86400000)
                                    return index >= 0 && index < 42 ? cells.itemAt(index) : null
                                }

                                Repeater {
                                    id: cells
                                    model: month
                                    onItemAdded: ++days.cellsMade
                                    onItemRemoved: ++days.cellsMade
                                    delegate: DayCell {
                                        id: cell
                                        required property date date
                                        required property string day
                                        required property bool inMonth
                                        required property bool selectable
                                        required property bool marked
                                        required property string note
                                        required property bool isToday
                                        required property bool isCurrent
                                        required property string accessibleName
                                        required property string accessibleDescription

                                        width: popup.cellSize
                                        height: popup.cellSize
                                        focus: isCurrent

                                        Accessible.role: Accessible.Cell
                                        Accessible.name: accessibleName
                                        Accessible.description: accessibleDescription
                                        Accessible.selectable: true
                                        Accessible.selected: isCurrent
                                        Accessible.focusable: true
                                        Accessible.focused: activeFocus
                                        // What the table's cell interface reports.
                                        name: accessibleName
                                        description: accessibleDescription
                                        selected: isCurrent
                                        onActivated: month.currentDate = date

                                        // Marked days are bold and underlined; closed days struck through.
                                        Label {
                                            anchors.centerIn: parent
                                            text: cell.day
                                            font.bold: cell.marked
                                            font.underline: cell.marked
                                            font.strikeout: !cell.selectable && cell.inMonth
                                            color: cell.isCurrent ? popup.highlightedTextColor
                                                   : (cell.inMonth && cell.selectable) ? popup.dayColor : popup.greyColor
                                        }
                                    }
                                }
                            }
                            // One pointer area for the 42 days: a click selects the day under it, a double click picks it.
                            MouseArea {
                                id: pointer
                                anchors.fill: days
                                hoverEnabled: true
                                readonly property Item hoveredCell: containsMouse ? days.childAt(mouseX, mouseY) : null
                                function dayAt(x, y) {
                                    const cell = days.childAt(x, y)
                                    return cell && cell.date !== undefined ? cell : null
                                }
                                onClicked: (mouse) => {
                                    const cell = dayAt(mouse.x, mouse.y)
                                    if (cell)
                                        month.currentDate = cell.date
                                }
                                onDoubleClicked: (mouse) => {
                                    const cell = dayAt(mouse.x, mouse.y)
                                    if (cell) {
                                        month.currentDate = cell.date
                                        popup.confirm()
                                    }
                                }
                                ToolTip.visible: hoveredCell !== null && hoveredCell.note !== undefined && hoveredCell.note.length > 0
                                ToolTip.text: hoveredCell && hoveredCell.note !== undefined ? hoveredCell.note : ""
                                ToolTip.delay: 500
                            }
                        }
                    }
                }
            }
        }

        Label {
            objectName: "note"
            text: month.currentNote
            visible: text.length > 0
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.maximumWidth: gridRow.implicitWidth + 8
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
                focusPolicy: Qt.NoFocus
                onClicked: month.goToday()
            }
            Item { Layout.fillWidth: true }
            Button {
                id: okButton
                objectName: "ok"
                text: qsTranslate("Kalendo::frmHVCalendar", "&OK").replace("&", "")
                highlighted: true
                enabled: month.currentSelectable
                focusPolicy: Qt.NoFocus
                onClicked: popup.confirm()
            }
            Button {
                id: cancelButton
                objectName: "cancel"
                text: qsTranslate("Kalendo::frmHVCalendar", "&Cancel").replace("&", "")
                focusPolicy: Qt.NoFocus
                onClicked: popup.close()
            }
        }
    }
}
