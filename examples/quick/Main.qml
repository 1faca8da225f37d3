import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kalendo

ApplicationWindow {
    id: window
    required property date today
    required property date lastDeliveryDay
    property bool openCalendar: false
    //! DateField.Gregorian, Jalali, IslamicCivil or Julian (--calendar): the calendar of every field.
    property int calendarSystem: DateField.Gregorian

    title: "Order form"
    width: 600
    height: 560
    visible: true
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    function iso(day) { return Qt.formatDate(day, "yyyy-MM-dd") }
    readonly property int year: Number(Qt.formatDate(today, "yyyy"))

    GridLayout {
        anchors.fill: parent
        anchors.margins: 20
        columns: 2
        columnSpacing: 12
        rowSpacing: 10

        Label { text: "Order form"; font.bold: true; font.pixelSize: 20; Layout.columnSpan: 2 }

        Label { text: "Delivery date" }
        DateField {
            id: delivery
            objectName: "delivery"
            calendarSystem: window.calendarSystem
            Layout.fillWidth: true
            placeholderText: "No delivery date yet"
            Accessible.name: "Delivery date"
            closedWeekdays: DateField.Saturday | DateField.Sunday
            minimumDate: window.today
            maximumDate: window.lastDeliveryDay
            markedDates: {
                // This year's and next: a January page shows the New Year just gone, a December one the next.
                let holidays = {}
                for (const year of [window.year, window.year + 1]) {
                    holidays[year + "-12-25"] = "Christmas Day: no deliveries"
                    holidays[year + "-01-01"] = "New Year's Day: no deliveries"
                }
                return holidays
            }
            dayRule: function(day, isoDay) {
                return isoDay.endsWith("-12-25") || isoDay.endsWith("-01-01") ? { selectable: false } : { selectable: true }
            }
            showWeekNumbers: true
        }

        Label { text: "Start" }
        DateField {
            id: start
            objectName: "start"
            calendarSystem: window.calendarSystem
            Layout.fillWidth: true
            Accessible.name: "Start"
            format: DateField.MedDate
        }

        Label { text: "End" }
        DateField {
            id: end
            objectName: "end"
            calendarSystem: window.calendarSystem
            Layout.fillWidth: true
            Accessible.name: "End"
            format: DateField.MedDate
            minimumDate: start.date
        }

        Label {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.topMargin: 12
            wrapMode: Text.Wrap
            text: "Type a date (\"tomorrow\", \"next friday\", \"+3d\", 12/24) or press F4 or Alt+Down for the calendar."
            opacity: 0.8
        }
        Label {
            objectName: "summary"
            Layout.columnSpan: 2
            text: isNaN(delivery.date.getTime()) ? "No delivery date" : "Delivery on " + window.iso(delivery.date)
        }
        Item { Layout.fillHeight: true; Layout.columnSpan: 2 }
    }

    //! --dark: the colours of every role, set on the window (popups take them from there).
    property var darkColors: ({})
    Component.onCompleted: {
        if (darkColors.active) {
            for (const role in darkColors.active)
                palette[role] = darkColors.active[role]
            for (const role in darkColors.disabled)
                palette.disabled[role] = darkColors.disabled[role]
        }
        if (openCalendar) {
            delivery.forceActiveFocus()
            delivery.openCalendar()
        }
    }
}
