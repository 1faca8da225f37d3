import QtQuick
import QtQuick.Controls
import QtTest
import QtQuick.Window
import Kalendo

// A DateField and its CalendarPopup driven as a user drives them: typing, the keyboard, the mouse.
// Today is pinned to Thursday 10 December 2026 (en_US: weeks start on Sunday).
Item {
    id: root
    width: 600
    height: 500

    Component {
        id: windowComponent
        Window {
            width: 300
            height: 300
            property alias field: windowField
            DateField { id: windowField; width: 200 }
        }
    }
    Component {
        id: fieldComponent
        DateField {
            x: 20
            y: 20
            width: 300
        }
    }
    Item {
        id: mirrored
        width: 400
        height: 100
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
    Component {
        id: loaderComponent
        Loader {
            x: 20
            y: 140
            width: 300
            sourceComponent: Component { DateField { width: 300; showWeekNumbers: true } }
        }
    }
    SignalSpy { id: pickedSpy; signalName: "picked" }
    SignalSpy { id: rejectedSpy; signalName: "typedTextRejected" }

    TestCase {
        name: "DateField"
        when: windowShown

        function iso(day) { return Qt.formatDate(day, "yyyy-MM-dd") }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function makeField(properties) {
            const field = createTemporaryObject(fieldComponent, root, properties || {})
            verify(field)
            field.forceActiveFocus()
            pickedSpy.clear()
            pickedSpy.target = field
            rejectedSpy.clear()
            rejectedSpy.target = field
            return field
        }
        function gridOf(field) {
            return findChild(field.calendar.contentItem, "dayTable")
        }
        // What the day table draws and says of a day of its page: its model row's values and its rectangle.
        function cellOf(field, isoDay) {
            const grid = gridOf(field)
            const parts = isoDay.split("-")
            const index = grid.indexOf(new Date(parts[0], parts[1] - 1, parts[2]))
            return index < 0 ? null : grid.cell(index)
        }
        // The colour drawn at x, y of the grid (its coordinates), from the window's pixels.
        function pixelAt(grid, x, y) {
            const image = grabImage(root)
            const at = grid.mapToItem(root, x, y)
            return image.pixel(at.x, at.y)
        }
        function sameColour(a, b) {
            return Math.abs(a.r - b.r) < 0.05 && Math.abs(a.g - b.g) < 0.05 && Math.abs(a.b - b.b) < 0.05
        }
        // The left edge of a cell, where today's outline runs.
        function outlineColour(field, isoDay) {
            const cell = cellOf(field, isoDay)
            return pixelAt(gridOf(field), cell.x + 1, cell.y + cell.height / 2)
        }
        function openWithF4(field) {
            keyClick(Qt.Key_F4)
            tryCompare(field.calendar, "opened", true)
        }

        function test_typedDateIsRewrittenInTheStyle() {
            const field = makeField({ format: DateField.MedDate })
            type("12/24")
            compare(field.previewText, "Thursday, December 24, 2026")
            // Below the field while it is typed, made with the first text to show.
            const preview = findChild(field, "preview")
            verify(preview)
            tryCompare(preview, "visible", true)
            compare(preview.contentItem.text, "Thursday, December 24, 2026")
            keyClick(Qt.Key_Return)
            compare(field.text, "Dec 24, 2026")
            compare(iso(field.date), "2026-12-24")
            compare(field.previewText, "")
            tryCompare(preview, "visible", false)
            compare(rejectedSpy.count, 0)
        }

        function test_refusedTextKeepsTheLastGoodDate_data() {
            return [
                { tag: "closed weekday", typed: "12/13/2026", reason: "Closed on Sundays" },
                { tag: "before the window", typed: "12/1/2026", reason: "Before December 10, 2026" },
                { tag: "no date", typed: "someday", reason: "Not a date" },
            ]
        }
        function test_refusedTextKeepsTheLastGoodDate(data) {
            const field = makeField({ closedWeekdays: DateField.Sunday, minimumDate: new Date(2026, 11, 10) })
            type("12/24/2026")
            keyClick(Qt.Key_Return)
            compare(iso(field.date), "2026-12-24")
            field.selectAll()
            type(data.typed)
            compare(field.previewText.indexOf(data.reason) >= 0, true, field.previewText)
            keyClick(Qt.Key_Return)
            compare(field.text, data.typed)
            compare(iso(field.date), "2026-12-24")
            compare(field.refusedReason, data.reason)
            compare(field.Accessible.description, data.reason)
            verify(findChild(field, "refusedMark").visible)
            compare(rejectedSpy.count, 1)
            compare(rejectedSpy.signalArguments[0][0], data.typed)
            compare(rejectedSpy.signalArguments[0][1], data.reason)
            // A correction takes the mark away.
            field.selectAll()
            type("12/28/2026")
            keyClick(Qt.Key_Return)
            compare(field.refusedReason, "")
            verify(!findChild(field, "refusedMark").visible)
        }

        function test_markFollowsTheTextWhileItIsTyped() {
            const field = makeField({ closedWeekdays: DateField.Sunday })
            type("12/13/2026")
            keyClick(Qt.Key_Return)
            const mark = findChild(field, "refusedMark")
            verify(mark.visible)
            compare(mark.ToolTip.text, "Closed on Sundays")
            const markedPadding = field.rightPadding
            // Typed into a date: the mark goes with the refusal the preview no longer says...
            field.selectAll()
            type("12/14/2026")
            compare(field.previewText, "Monday, December 14, 2026")
            verify(!mark.visible)
            compare(field.rightPadding, markedPadding - mark.width)
            compare(field.refusedReason, "Closed on Sundays")
            // ... and comes back with the new reason when the text is refused again, before editing finishes.
            field.selectAll()
            type("12/20/2026")
            verify(mark.visible)
            compare(mark.ToolTip.text, "Closed on Sundays")
            field.selectAll()
            type("someday")
            verify(mark.visible)
            compare(mark.ToolTip.text, "Not a date")
            field.selectAll()
            type("12/14/2026")
            keyClick(Qt.Key_Return)
            verify(!mark.visible)
            compare(field.refusedReason, "")
            // Typing a refused text shows the mark at once, as the preview says why.
            field.selectAll()
            type("12/27/2026")
            verify(mark.visible)
            compare(field.refusedReason, "")
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Return)
            compare(field.refusedReason, "Closed on Sundays")
            // A date the host's code sets replaces the refused text and its mark.
            field.date = new Date(2026, 11, 22)
            compare(field.text, "12/22/2026")
            compare(field.refusedReason, "")
            verify(!mark.visible)
        }

        function luminance(c) {
            function channel(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }
        function ratio(a, b) {
            const la = luminance(a), lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        // OK's text against what is drawn behind it, in every style on the software scene graph too (where a
        // style's layer-shaded background would be left out, and Material's white text with it).
        function test_okStandsOutFromItsBackground() {
            const field = makeField()
            openWithF4(field)
            const ok = findChild(field.calendar.contentItem, "ok")
            verify(ok.enabled)
            tryVerify(function() { return field.calendar.opacity === 1 && field.calendar.scale === 1 })
            waitForRendering(ok)
            const image = grabImage(root)
            const origin = ok.mapToItem(root, 0, 0)
            const y0 = Math.round(origin.y + ok.topInset + 2)
            const background = image.pixel(Math.round(origin.x + ok.leftInset + 2), y0)
            let best = 1
            for (let y = y0; y < origin.y + ok.height - ok.bottomInset - 2; ++y) {
                for (let x = origin.x + ok.leftInset + 2; x < origin.x + ok.width - ok.rightInset - 2; ++x)
                    best = Math.max(best, ratio(image.pixel(Math.round(x), Math.round(y)), background))
            }
            verify(best >= 3, "OK's text stands out " + best.toFixed(2) + " : 1")
            keyClick(Qt.Key_Escape)
        }

        function test_dateSetByCodeIsShownAndNeverShifted() {
            const field = makeField()
            field.date = new Date(2027, 0, 15)
            compare(field.text, "1/15/2027")
            compare(iso(field.date), "2027-01-15")
            compare(field.date.getDate(), 15)
            field.format = DateField.LongDate
            compare(field.text, "January 15, 2027")
            field.clear()
            compare(field.text, "")
            verify(isNaN(field.date.getTime()))
        }

        function test_f4PicksWithTheKeyboard() {
            const field = makeField({ date: new Date(2027, 0, 1) })
            openWithF4(field)
            const model = field.calendar.model
            compare(iso(model.currentDate), "2027-01-01")
            // Left from 1 January goes to the old year's last day and its page.
            keyClick(Qt.Key_Left)
            compare(iso(model.currentDate), "2026-12-31")
            compare(model.title, "December 2026")
            keyClick(Qt.Key_PageDown)
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Down)
            compare(iso(model.currentDate), "2027-01-08")
            keyClick(Qt.Key_Return)
            tryCompare(field.calendar, "opened", false)
            compare(pickedSpy.count, 1)
            compare(iso(pickedSpy.signalArguments[0][0]), "2027-01-08")
            compare(iso(field.date), "2027-01-08")
            compare(field.text, "1/8/2027")
            verify(field.activeFocus)
        }

        function test_escapeWritesNothing() {
            const field = makeField({ date: new Date(2026, 11, 24) })
            keyClick(Qt.Key_Down, Qt.AltModifier)
            tryCompare(field.calendar, "opened", true)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Escape)
            tryCompare(field.calendar, "opened", false)
            compare(pickedSpy.count, 0)
            compare(iso(field.date), "2026-12-24")
            compare(field.text, "12/24/2026")
        }

        function test_closedDayCannotBeConfirmed() {
            const field = makeField({ closedWeekdays: DateField.Saturday | DateField.Sunday, date: new Date(2026, 11, 11) })
            openWithF4(field)
            keyClick(Qt.Key_Right)
            compare(iso(field.calendar.model.currentDate), "2026-12-12")
            const ok = findChild(field.calendar.contentItem, "ok")
            verify(!ok.enabled)
            compare(findChild(field.calendar.contentItem, "note").text, "Closed on Saturdays")
            keyClick(Qt.Key_Return)
            verify(field.calendar.opened)
            compare(pickedSpy.count, 0)
            keyClick(Qt.Key_Escape)
            tryCompare(field.calendar, "opened", false)
        }

        function test_mousePicksWithTheButtonAndADoubleClick() {
            const field = makeField()
            const button = findChild(field, "calendarButton")
            mouseClick(button)
            tryCompare(field.calendar, "opened", true)
            const cell = cellOf(field, "2026-12-17")
            verify(cell)
            compare(cell.accessibleName, "Thursday, December 17, 2026")
            // A click selects the day under the pointer, a double click picks it.
            const grid = gridOf(field)
            mouseClick(grid, cell.x + cell.width / 2, cell.y + cell.height / 2)
            compare(iso(field.calendar.model.currentDate), "2026-12-17")
            verify(field.calendar.opened)
            const other = cellOf(field, "2026-12-22")
            mouseDoubleClickSequence(grid, other.x + other.width / 2, other.y + other.height / 2)
            tryCompare(field.calendar, "opened", false)
            compare(iso(field.date), "2026-12-22")
            compare(pickedSpy.count, 1)
        }

        function test_hoveredNoteIsShown() {
            const field = makeField({ markedDates: { "2026-12-25": "Christmas Day" } })
            mouseClick(findChild(field, "calendarButton"))
            tryCompare(field.calendar, "opened", true)
            const grid = gridOf(field)
            const christmas = cellOf(field, "2026-12-25")
            mouseMove(grid, christmas.x + christmas.width / 2, christmas.y + christmas.height / 2)
            compare(grid.hoveredNote, "Christmas Day")
            const anchor = findChild(grid, "noteAnchor")
            tryCompare(anchor.ToolTip, "visible", true)
            compare(anchor.ToolTip.text, "Christmas Day")
            // What is shown: the shared tooltip, with the note in it, over the hovered day.
            const tip = anchor.ToolTip.toolTip
            tryCompare(tip, "opened", true)
            compare(tip.text, "Christmas Day")
            verify(tip.contentItem.implicitWidth > 20, "tooltip " + tip.contentItem.implicitWidth + " wide")
            const tipCentre = tip.contentItem.mapToItem(grid, tip.contentItem.width / 2, 0).x
            verify(Math.abs(tipCentre - (christmas.x + christmas.width / 2)) < 2,
                   "tooltip centred at " + tipCentre + ", the day at " + (christmas.x + christmas.width / 2))
            verify(tip.contentItem.mapToItem(grid, 0, 0).y < christmas.y, "the tooltip covers its day")
            const plain = cellOf(field, "2026-12-17")
            mouseMove(grid, plain.x + plain.width / 2, plain.y + plain.height / 2)
            compare(grid.hoveredNote, "")
            tryCompare(anchor.ToolTip, "visible", false)
            keyClick(Qt.Key_Escape)
            tryCompare(field.calendar, "opened", false)
        }

        function test_todayAndRulesInTheGrid() {
            const field = makeField({
                markedDates: { "2026-12-25": "Christmas Day" },
                dayRule: function(day, isoDay) { return day.getDate() === 31 ? { selectable: false, note: "Inventory" } : {} },
                showWeekNumbers: true
            })
            openWithF4(field)
            const popup = field.calendar
            const grid = gridOf(field)
            const today = cellOf(field, "2026-12-10")
            compare(today.isToday, true)
            // Outlined from the first opening on (in the highlighted text's colour on the current day), also
            // when the current day is another.
            verify(today.isCurrent)
            verify(sameColour(outlineColour(field, "2026-12-10"), popup.highlightedTextColor))
            keyClick(Qt.Key_Right)
            verify(sameColour(outlineColour(field, "2026-12-10"), popup.highlightColor))
            verify(!sameColour(outlineColour(field, "2026-12-17"), popup.highlightColor))
            compare(today.accessibleDescription, "today")
            const christmas = cellOf(field, "2026-12-25")
            compare(christmas.marked, true)
            compare(christmas.accessibleDescription, "Christmas Day; marked")
            // The rule gets a date whose local day is the day asked about, in any time zone.
            const last = cellOf(field, "2026-12-31")
            compare(last.selectable, false)
            compare(last.note, "Inventory")
            // The week numbers are drawn in their column: pixels other than the cells' colour.
            const week = grid.weekNumberRect(0)
            verify(week.width > 0)
            const image = grabImage(root)
            let drawn = 0
            for (let y = week.y; y < week.y + week.height; ++y) {
                for (let x = week.x; x < week.x + week.width; ++x) {
                    const at = grid.mapToItem(root, x, y)
                    if (!sameColour(image.pixel(at.x, at.y), popup.cellColor))
                        ++drawn
                }
            }
            verify(drawn > 10, drawn + " pixels of week 49")
            mouseClick(findChild(field.calendar.contentItem, "nextMonth"))
            compare(field.calendar.model.title, "January 2027")
            compare(grid.title, "January 2027")
            compare(grid.indexOf(new Date(2026, 11, 10)), -1)
            mouseClick(findChild(field.calendar.contentItem, "today"))
            compare(iso(field.calendar.model.currentDate), "2026-12-10")
            verify(cellOf(field, "2026-12-10").isToday)
            verify(sameColour(outlineColour(field, "2026-12-10"), popup.highlightedTextColor))
            keyClick(Qt.Key_Escape)
            tryCompare(field.calendar, "opened", false)
        }

        // The year is a button until it is edited: a click or Tab gives a SpinBox, Enter goes back to the days.
        function test_yearIsEditedInASpinBox_data() {
            return [ { tag: "click", click: true, typed: "2028" }, { tag: "tab", click: false, typed: "2028" },
                     // Digits of a Persian or Arabic keyboard read as the year too (an input method's text).
                     { tag: "Arabic-Indic digits", click: true, typed: "\u0662\u0660\u0662\u0668", inserted: true } ]
        }
        function test_yearIsEditedInASpinBox(data) {
            const field = makeField({ date: new Date(2026, 11, 24) })
            openWithF4(field)
            const year = findChild(field.calendar.contentItem, "year")
            compare(year.value, 2026)
            if (data.click)
                mouseClick(year)
            else
                keyClick(Qt.Key_Tab)
            tryVerify(function() { return findChild(field.calendar.contentItem, "yearBox") !== null })
            const box = findChild(field.calendar.contentItem, "yearBox")
            tryCompare(box, "activeFocus", true)
            compare(box.contentItem.text, field.calendar.model.yearTextOf(2026))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            if (data.inserted) {
                box.contentItem.remove(0, box.contentItem.length)
                box.contentItem.insert(0, data.typed)
                compare(box.contentItem.text, data.typed)
            } else {
                type(data.typed)
            }
            keyClick(Qt.Key_Return)
            compare(field.calendar.model.year, 2028)
            compare(iso(field.calendar.model.currentDate), "2028-12-24")
            const grid = gridOf(field)
            tryCompare(grid, "activeFocus", true)
            tryVerify(function() { return findChild(field.calendar.contentItem, "year") !== null })
            verify(!findChild(field.calendar.contentItem, "yearBox"))
            compare(findChild(field.calendar.contentItem, "year").value, 2028)
            keyClick(Qt.Key_Right)
            compare(iso(field.calendar.model.currentDate), "2028-12-25")
            keyClick(Qt.Key_Escape)
            tryCompare(field.calendar, "opened", false)
            compare(iso(field.date), "2026-12-24")
        }

        // A popup's items leave the scene when it closes: the page is drawn again when it comes back.
        function test_reopenedCalendarIsDrawn() {
            const field = makeField()
            for (let i = 0; i < 2; ++i) {
                openWithF4(field)
                const popup = field.calendar
                const today = cellOf(field, "2026-12-10")
                verify(today.isCurrent)
                tryVerify(function() { return sameColour(pixelAt(gridOf(field), today.x + 4, today.y + 4), popup.highlightColor) })
                const cell = cellOf(field, "2026-12-17")
                verify(sameColour(pixelAt(gridOf(field), cell.x + 2, cell.y + 2), popup.cellColor))
                keyClick(Qt.Key_Escape)
                // Closed to the end (Material's exit transition), so the field has the focus back.
                tryCompare(field.calendar, "visible", false)
            }
        }

        function test_otherCalendarShowsItsMonths() {
            const field = makeField({ calendarSystem: DateField.Jalali, format: DateField.LongDate })
            field.date = new Date(2026, 11, 10)
            compare(field.text, "Azar 19, 1405")
            openWithF4(field)
            compare(field.calendar.model.title, "Azar 1405")
            compare(findChild(field.calendar.contentItem, "year").value, 1405)
            compare(cellOf(field, "2026-12-10").day, "19")
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Return)
            tryCompare(field.calendar, "opened", false)
            compare(iso(field.date), "2026-11-22")
            compare(field.text, "Azar 01, 1405")
        }

        function test_rightToLeftPutsTheButtonFirst() {
            const field = createTemporaryObject(fieldComponent, mirrored, { x: 0, y: 0 })
            const button = findChild(field, "calendarButton")
            // The button places itself before the next frame.
            tryVerify(function() { return field.leftPadding > field.rightPadding })
            verify(button.x < field.width / 2, "button at " + button.x)
            verify(button.width > 0)
            field.forceActiveFocus()
            keyClick(Qt.Key_F4)
            tryCompare(field.calendar, "opened", true)
            // The popup lines up with the field's right edge, and Left moves a day forward.
            compare(Math.round(field.calendar.x + field.calendar.width), Math.round(field.width))
            const before = field.calendar.model.currentDate
            keyClick(Qt.Key_Left)
            compare(field.calendar.model.currentDate.getDate(), new Date(before.getTime() + 86400000).getDate())
            keyClick(Qt.Key_Escape)
            tryCompare(field.calendar, "opened", false)
        }

        // The button keeps to the field's end edge and the text clear of it as the field's height and
        // mirroring change, and in a field of another height than the one made before it.
        function test_buttonFollowsTheFieldsHeightAndMirroring() {
            const field = makeField()
            const button = findChild(field, "calendarButton")
            tryCompare(field, "rightPadding", field.padding + button.width + 2)
            compare(field.leftPadding, field.padding + 4)
            verify(button.x > field.width / 2, "button at " + button.x)
            field.height = field.height + 20
            tryCompare(button, "height", field.height - 4)
            tryCompare(field, "rightPadding", field.padding + button.width + 2)
            field.LayoutMirroring.enabled = true
            tryCompare(field, "leftPadding", field.padding + button.width + 2)
            compare(field.rightPadding, field.padding + 4)
            verify(button.x < field.width / 2, "button at " + button.x)
            const tall = makeField({ height: 70 })
            const tallButton = findChild(tall, "calendarButton")
            tryCompare(tallButton, "height", 66)
            tryCompare(tall, "rightPadding", tall.padding + 68)
        }

        // A field that has the focus as it is made reads its text when editing finishes, as any other.
        function test_fieldFocusedAsItIsMadeFinishesEditing() {
            const field = createTemporaryObject(fieldComponent, root, { focus: true, format: DateField.MedDate })
            verify(field.activeFocus)
            type("12/24")
            keyClick(Qt.Key_Return)
            compare(field.text, "Dec 24, 2026")
            compare(iso(field.date), "2026-12-24")
        }

        // Made once a window has its first field, before any opening, and that field's from the start.
        function test_aWindowsFirstFieldMakesItsCalendar() {
            const window = createTemporaryObject(windowComponent, root)
            window.show()
            tryCompare(window, "visible", true)
            tryVerify(function() { return findChild(window.contentItem, "calendarPopup") !== null })
            const popup = findChild(window.contentItem, "calendarPopup")
            verify(popup.model.rules === window.field.input)
            verify(popup === window.field.input.windowCalendar())
            verify(window.field.calendar === null)
            // Each window has its own.
            const other = makeField()
            verify(other.input.windowCalendar() !== window.field.input.windowCalendar())
        }

        // A window's fields share one calendar: each opening shows that field's rules and writes into that field.
        function test_fieldsOfAWindowShareOneCalendar() {
            const start = makeField({ closedWeekdays: DateField.Saturday | DateField.Sunday })
            const end = createTemporaryObject(fieldComponent, root, { y: 80, showWeekNumbers: true })
            start.forceActiveFocus()
            keyClick(Qt.Key_F4)
            tryCompare(start.calendar, "opened", true)
            compare(cellOf(start, "2026-12-12").selectable, false)
            verify(!gridOf(start).showWeekNumbers)
            keyClick(Qt.Key_Escape)
            tryCompare(start.calendar, "opened", false)
            tryVerify(function() { return start.activeFocus })

            end.forceActiveFocus()
            keyClick(Qt.Key_F4)
            tryCompare(end.calendar, "opened", true)
            verify(end.calendar === start.calendar, "one calendar for the window")
            compare(cellOf(end, "2026-12-12").selectable, true)
            verify(gridOf(end).showWeekNumbers)
            // Below its own field.
            const below = end.calendar.contentItem.mapToItem(end, 0, 0)
            verify(below.y > end.height, "the calendar stands at " + below.y + ", the field is " + end.height + " high")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryCompare(end.calendar, "opened", false)
            compare(iso(end.date), "2026-12-11")
            verify(isNaN(start.date.getTime()))
            compare(pickedSpy.count, 0)
            verify(end.activeFocus)

            // Its field gone while it is open, the calendar goes at once, and the window's other fields still open one.
            keyClick(Qt.Key_F4)
            tryCompare(end.calendar, "opened", true)
            end.destroy()
            tryCompare(start.calendar, "visible", false)
            mouseClick(findChild(start, "calendarButton"))
            tryCompare(start.calendar, "opened", true)
            compare(cellOf(start, "2026-12-12").selectable, false)
            keyClick(Qt.Key_Return)
            tryCompare(start.calendar, "opened", false)
            compare(iso(start.date), "2026-12-10")
            compare(pickedSpy.count, 1)
        }

        // Another field opened while the calendar still fades out of the last (Material, Universal): it opens there.
        function test_otherFieldOpensWhileTheCalendarFades() {
            const start = makeField({ closedWeekdays: DateField.Saturday | DateField.Sunday })
            const end = createTemporaryObject(fieldComponent, root, { y: 80, showWeekNumbers: true })
            keyClick(Qt.Key_F4)
            tryCompare(start.calendar, "opened", true)
            keyClick(Qt.Key_Escape)
            // Qt's modal popups take the mouse until they have faded: the keyboard gets there first.
            end.forceActiveFocus()
            keyClick(Qt.Key_F4)
            tryCompare(end.calendar, "opened", true)
            compare(end.calendar.parent, end)
            compare(cellOf(end, "2026-12-12").selectable, true)
            verify(gridOf(end).showWeekNumbers)
            wait(400)
            verify(end.calendar.opened, "the calendar stays open")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryCompare(end.calendar, "opened", false)
            compare(iso(end.date), "2026-12-11")
            verify(isNaN(start.date.getTime()))
        }

        function dayOf(field, isoDay) { return cellOf(field, isoDay).selectable }

        // A field in a Loader unloaded while its calendar is open: the window is not held, and its other fields open
        // the calendar with their own rules, as does the field loaded again.
        function test_unloadedFieldLeavesTheCalendarToTheOthers() {
            const other = makeField({ closedWeekdays: DateField.Saturday | DateField.Sunday })
            const loader = createTemporaryObject(loaderComponent, root)
            loader.item.forceActiveFocus()
            keyClick(Qt.Key_F4)
            tryCompare(loader.item.calendar, "opened", true)
            const calendar = loader.item.calendar
            loader.active = false
            // Gone once the Loader has deleted the field, as a popup of its own would be.
            tryVerify(function() { return !calendar || !calendar.visible })
            mouseClick(findChild(other, "calendarButton"))
            tryVerify(function() { return other.calendar && other.calendar.opened })
            compare(other.calendar.parent, other)
            compare(dayOf(other, "2026-12-12"), false)
            verify(!gridOf(other).showWeekNumbers)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryCompare(other.calendar, "opened", false)
            compare(iso(other.date), "2026-12-11")
            loader.active = true
            loader.item.forceActiveFocus()
            keyClick(Qt.Key_F4)
            tryVerify(function() { return loader.item.calendar && loader.item.calendar.opened })
            verify(gridOf(loader.item).showWeekNumbers)
            compare(dayOf(loader.item, "2026-12-12"), true)
            keyClick(Qt.Key_Escape)
            tryCompare(loader.item.calendar, "opened", false)
            compare(iso(other.date), "2026-12-11")
        }

        // Each window has its own calendar, and a field moved to another window opens that window's.
        function test_eachWindowHasItsCalendar() {
            const field = makeField({ closedWeekdays: DateField.Saturday | DateField.Sunday })
            const window = createTemporaryObject(windowComponent, null)
            window.field.closedWeekdays = DateField.Monday
            window.show()
            field.openCalendar()
            tryCompare(field.calendar, "opened", true)
            const first = field.calendar
            window.field.openCalendar()
            tryVerify(function() { return window.field.calendar && window.field.calendar.opened })
            verify(window.field.calendar !== first, "one calendar a window")
            verify(first.opened, "the first window's calendar stays open")
            compare(dayOf(window.field, "2026-12-14"), false)
            window.field.calendar.confirm()
            tryCompare(window.field.calendar, "opened", false)
            compare(iso(window.field.date), "2026-12-10")
            verify(isNaN(field.date.getTime()))
            first.close()
            tryCompare(first, "visible", false)

            field.parent = window.contentItem
            field.openCalendar()
            tryVerify(function() { return field.calendar && field.calendar.opened })
            compare(field.calendar, window.field.calendar)
            compare(dayOf(field, "2026-12-12"), false)
            compare(dayOf(field, "2026-12-14"), true)
            field.calendar.confirm()
            tryCompare(field.calendar, "opened", false)
            compare(iso(field.date), "2026-12-10")
            field.parent = root
            field.openCalendar()
            tryVerify(function() { return field.calendar && field.calendar.opened })
            compare(field.calendar, first)
            field.calendar.close()
            tryCompare(first, "visible", false)
        }

        function test_endBoundToStart() {
            const start = makeField()
            const end = createTemporaryObject(fieldComponent, root, { y: 80 })
            end.minimumDate = Qt.binding(function() { return start.date })
            start.date = new Date(2027, 2, 10)
            compare(iso(end.minimumDate), "2027-03-10")
            end.forceActiveFocus()
            type("3/9/2027")
            keyClick(Qt.Key_Return)
            compare(end.refusedReason, "Before March 10, 2027")
            verify(isNaN(end.date.getTime()))
        }

        // A start moved past its end: the end's date, no longer one that may be chosen, is marked as if typed, and kept.
        function test_endOvertakenByItsStartIsMarked() {
            const start = makeField({ format: DateField.MedDate })
            const end = createTemporaryObject(fieldComponent, root, { y: 80, format: DateField.MedDate })
            end.minimumDate = Qt.binding(function() { return start.date })
            start.date = new Date(2026, 11, 15)
            end.date = new Date(2026, 11, 22)
            compare(end.refusedReason, "")
            start.date = new Date(2026, 11, 28)
            compare(end.refusedReason, "Before December 28, 2026")
            compare(end.input.markReason, "Before December 28, 2026")
            compare(end.text, "Dec 22, 2026")
            compare(iso(end.date), "2026-12-22")
            tryVerify(function() { const mark = findChild(end, "refusedMark"); return mark && mark.visible })
            // Moved back, the date may be chosen again.
            start.date = new Date(2026, 11, 20)
            compare(end.refusedReason, "")
            compare(end.input.markReason, "")
            compare(iso(end.date), "2026-12-22")
            // A text typed and refused stays as it was until its editing finishes.
            end.forceActiveFocus()
            end.selectAll()
            type("Dec 18, 2026")
            keyClick(Qt.Key_Return)
            compare(end.refusedReason, "Before December 20, 2026")
            start.date = new Date(2026, 11, 1)
            compare(end.refusedReason, "Before December 20, 2026")
            compare(iso(end.date), "2026-12-22")
            // Made with a date outside its window.
            const early = createTemporaryObject(fieldComponent, root,
                { y: 140, format: DateField.MedDate, minimumDate: new Date(2026, 11, 28), date: new Date(2026, 11, 22) })
            compare(early.refusedReason, "Before December 28, 2026")
            compare(early.text, "Dec 22, 2026")
        }
    }
}
