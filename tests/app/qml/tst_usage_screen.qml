import QtQuick
import QtTest
import Korvane.Usage
import Korvane.Widgets
import Korvane.Testing

// The Data Usage page over a feed of stored days on a fixed date (Thursday 17 December 2026).
Item {
    id: testRoot
    width: 1000
    height: 800

    UsageFeed { id: feed }
    UsageFeed { id: mobileFeed; hasMobile: true }
    Component {
        id: screenComponent
        UsageScreen { width: testRoot.width; height: testRoot.height }
    }

    TestCase {
        name: "UsageScreen"
        when: windowShown

        function makeScreen(days) {
            feed.holdAnswers = false
            feed.clearDays()
            for (const day of days)
                feed.setDay(day[0], day[1], day[2], day[3], day[4])
            feed.start("2026-12-17")
            return createTemporaryObject(screenComponent, testRoot, { usage: feed.usage })
        }
        function findText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.visible)
                return item
            const children = item.children ?? []
            for (let i = 0; i < children.length; ++i) {
                const found = findText(children[i], text)
                if (found)
                    return found
            }
            return null
        }
        function clickBar(screen, index) {
            const chart = findChild(screen, "barChart")
            verify(chart !== null)
            const n = feed.usage.bars.count
            mouseClick(chart, (index + 0.5) * chart.width / n, chart.height / 3)
        }

        function test_aSupersededLoadIsDropped() {
            feed.holdAnswers = true
            feed.clearDays()
            feed.setDay("2026-12-01", 0, 0, 5000, 100)
            feed.start("2026-12-17")
            const screen = createTemporaryObject(screenComponent, testRoot, { usage: feed.usage })
            compare(feed.pending, 1)
            verify(findChild(screen, "usageLoading").visible)
            mouseClick(findChild(screen, "periodChipMonth"))
            compare(feed.pending, 2)
            feed.release(1) // the month's answer first
            compare(feed.usage.title, "December 2026")
            tryCompare(feed.usage.bars, "count", 17)
            verify(!feed.usage.loading)
            feed.release(0) // then the week's, too late
            compare(feed.usage.bars.count, 17)
            compare(feed.usage.grandTotal, 5100)
        }

        function test_theSelectionSurvivesAQuietRefreshButNotAStep() {
            const screen = makeScreen([["2026-12-13", 0, 0, 4000, 400], ["2026-12-15", 0, 0, 9000, 100]])
            clickBar(screen, 4)
            compare(feed.usage.selected, 4)
            compare(findChild(screen, "chartHeadline").text.indexOf("Tue, 15 Dec"), 0)
            feed.usage.refresh() // what the minute's timer does
            compare(feed.usage.selected, 4)
            clickBar(screen, 4) // clicking it again clears it
            compare(feed.usage.selected, -1)
            clickBar(screen, 2)
            mouseClick(findChild(screen, "previousButton"))
            compare(feed.usage.selected, -1)
            compare(findChild(screen, "chartHeadline").text, "No usage recorded in this period")
        }

        function test_theNetworkChipsFollowMobileUsage() {
            const screen = makeScreen([["2026-12-15", 0, 0, 9000, 100], ["2026-12-08", 700, 300, 1000, 0]])
            const chips = findChild(screen, "netFilterChips")
            verify(!chips.visible)
            verify(findText(screen, "Download") !== null)
            mouseClick(findChild(screen, "previousButton")) // the week holding mobile usage
            tryCompare(chips, "visible", true)
            verify(findText(screen, "Mobile") !== null)
            mouseClick(findChild(screen, "filterChip" + UsageController.Wifi))
            compare(feed.usage.effectiveFilter, UsageController.Wifi)
            compare(findText(screen, "Mobile") !== null, true) // the chip itself stays
            compare(feed.usage.grandTotal, 1000)
            // A machine with a mobile link shows them even without mobile usage.
            mobileFeed.setDay("2026-12-15", 0, 0, 9000, 100)
            mobileFeed.start("2026-12-17")
            const again = createTemporaryObject(screenComponent, testRoot, { usage: mobileFeed.usage })
            tryCompare(findChild(again, "netFilterChips"), "visible", true)
        }

        function test_sortHeaders() {
            const screen = makeScreen([["2026-12-12", 0, 0, 500, 0], ["2026-12-14", 0, 0, 9000, 0],
                                       ["2026-12-16", 0, 0, 3000, 0]])
            mouseClick(findChild(screen, "viewButtonTable"))
            const table = feed.usage.table
            tryVerify(() => findChild(screen, "totalHeader") !== null)
            compare(findChild(screen, "rowCount").text, "3 days")
            const order = () => {
                const labels = []
                for (let i = 0; i < table.rows.count; ++i)
                    labels.push(table.rowLabels[i + 1])
                return labels.join(", ")
            }
            compare(order(), "Yesterday, Mon 14 Dec, Sat 12 Dec")
            mouseClick(findChild(screen, "totalHeader"))
            compare(order(), "Mon 14 Dec, Yesterday, Sat 12 Dec")
            mouseClick(findChild(screen, "totalHeader"))
            compare(order(), "Sat 12 Dec, Yesterday, Mon 14 Dec")
            mouseClick(findChild(screen, "dateHeader"))
            compare(table.sortBy, UsageTable.Date)
            compare(table.descending, true)
            compare(order(), "Yesterday, Mon 14 Dec, Sat 12 Dec")
            // Hide empty off: every day of the week is a row.
            mouseClick(findChild(screen, "hideEmptySwitch"))
            compare(findChild(screen, "rowCount").text, "7 days")
        }

        function test_aLongCustomRangeIsShownByMonth() {
            const screen = makeScreen([["2026-10-05", 0, 0, 3000, 0], ["2026-11-20", 0, 0, 6000, 0]])
            // The Custom chip opens the range picker; closing it leaves the period as it was.
            const opened = Dialogs.openCount
            mouseClick(findChild(screen, "periodChipCustom"))
            tryCompare(Dialogs, "openCount", opened + 1)
            keyClick(Qt.Key_Escape)
            tryCompare(Dialogs, "openCount", opened)
            compare(feed.usage.period, UsageController.Week)

            feed.usage.pickCustomKeys("2026-10-01", "2026-12-03") // 64 days
            compare(feed.usage.title, "1 Oct – 3 Dec")
            verify(!findChild(screen, "previousButton").enabled)
            verify(!findChild(screen, "nextButton").enabled)
            compare(feed.usage.bars.count, 3)
            tryVerify(() => findText(screen, "Monthly average") !== null)
            compare(feed.usage.average, 3000)
            feed.usage.pickCustomKeys("2026-10-01", "2026-12-02") // 63 days
            compare(feed.usage.bars.count, 63)
            tryVerify(() => findText(screen, "Daily average") !== null)
        }
    }
}
