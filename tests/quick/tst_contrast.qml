import QtQuick
import QtQuick.Controls
import QtTest
import Kalendo

// Day numbers against their cells, from the pixels drawn: at least 4.5 : 1 for days that may be chosen,
// 3 : 1 for grey days (closed, or of the neighbouring months), on the style's light palette and a dark one.
Item {
    id: root
    width: 600
    height: 500

    Component {
        id: popupComponent
        CalendarPopup {
            closedWeekdays: 64
            markedDates: { "2026-12-24": "Christmas Eve" }
        }
    }

    TestCase {
        name: "Contrast"
        when: windowShown

        function luminance(c) {
            function channel(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }
        function ratio(a, b) {
            const la = luminance(a), lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        // The cell's background is its corner; its text is the pixel that differs most from it.
        function cellContrast(image, grid, cell) {
            const origin = grid.mapToItem(root, cell.x, cell.y)
            const background = image.pixel(origin.x + 3, origin.y + 3)
            let best = 1
            for (let y = 4; y < cell.height - 4; ++y) {
                for (let x = 4; x < cell.width - 4; ++x)
                    best = Math.max(best, ratio(image.pixel(origin.x + x, origin.y + y), background))
            }
            return best
        }

        function test_dayNumbers_data() {
            return [
                { tag: "style's palette" },
                { tag: "dark palette", dark: true },
            ]
        }
        function test_dayNumbers(data) {
            const popup = createTemporaryObject(popupComponent, root)
            if (data.dark) {
                popup.palette.window = "#2b2b2e"
                popup.palette.base = "#1f1f22"
                popup.palette.text = "#e8e8e8"
                popup.palette.windowText = "#e8e8e8"
                popup.palette.highlight = "#4a90d9"
                popup.palette.highlightedText = "#0b0b0b"
            }
            popup.openOn(new Date(2026, 11, 10))
            tryCompare(popup, "opened", true)
            const grid = findChild(popup.contentItem, "dayTable")
            const image = grabImage(root)
            let chosen = 0, grey = 0
            for (let i = 0; i < 42; ++i) {
                const cell = grid.cell(i)
                if (cell.isCurrent || cell.isToday)
                    continue
                const contrast = cellContrast(image, grid, cell)
                if (cell.inMonth && cell.selectable) {
                    verify(contrast >= 4.5, Qt.formatDate(cell.date, "yyyy-MM-dd") + ": " + contrast.toFixed(2))
                    ++chosen
                } else {
                    verify(contrast >= 3, Qt.formatDate(cell.date, "yyyy-MM-dd") + " (grey): " + contrast.toFixed(2))
                    ++grey
                }
            }
            // Both kinds were measured: the page has Sundays and days of November and January.
            verify(chosen > 20 && grey > 8, chosen + " days, " + grey + " grey")
            popup.close()
        }
    }
}
