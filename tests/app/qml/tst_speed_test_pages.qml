import QtQuick
import QtTest
import Korvane.SpeedTest
import Korvane.History
import Korvane.Widgets
import Korvane.Testing

// The Speed Test and History pages over a held speed test and a history in a temporary folder.
Item {
    id: testRoot
    width: 1200
    height: 800

    Component { id: feedComponent; SpeedTestFeed {} }
    Component { id: speedTestComponent; SpeedTestScreen { width: testRoot.width; height: testRoot.height } }
    Component { id: historyComponent; HistoryScreen { width: testRoot.width; height: testRoot.height } }

    TestCase {
        name: "SpeedTestPages"
        when: windowShown

        property var made: null
        function make(component, page) {
            const feed = feedComponent.createObject(testRoot)
            const screen = component.createObject(testRoot, { page: page(feed) })
            made = { feed: feed, screen: screen }
            return made
        }
        function cleanup() {
            if (!made)
                return
            made.feed.cancel()
            made.screen.destroy()
            wait(0)
            made.feed.destroy()
            made = null
        }

        function test_aDoubleTapOnGoStartsOneTest() {
            make(speedTestComponent, feed => feed.speedTest)
            const go = findChild(made.screen, "goCircle")
            verify(go !== null)
            mouseDoubleClickSequence(go)
            tryVerify(() => made.feed.busy)
            wait(50)
            compare(made.feed.enginesMade, 1)
            made.screen.startTest() // Ctrl+R while it runs: nothing more
            wait(20)
            compare(made.feed.enginesMade, 1)
        }

        function test_decliningMobileDataLeavesTheControllerAlone() {
            make(speedTestComponent, feed => feed.speedTest)
            made.feed.network = "mobile"
            for (let round = 0; round < 2; ++round) { // declining clears the guard: the next tap asks again
                mouseClick(findChild(made.screen, "goCircle"))
                tryCompare(Dialogs, "openCount", 1)
                keyClick(Qt.Key_Escape)
                tryCompare(Dialogs, "openCount", 0)
                wait(20)
                compare(made.feed.enginesMade, 0)
                verify(!made.feed.busy)
            }
        }

        function test_deletingTheSelectedResultSelectsTheNewest() {
            make(historyComponent, feed => feed.history)
            made.feed.addResult(100, 30)
            made.feed.addResult(200, 20)
            made.feed.addResult(300, 10)
            tryVerify(() => made.feed.ids.length === 3)
            const before = made.feed.ids.slice() // a copy: Qt 6.5+ reads a list property by reference
            const page = made.feed.history
            compare(page.selectedId, before[0]) // nothing chosen: the newest
            // The tiles are made again while the list catches up with the feed: take one that stays.
            tryVerify(() => page.tiles.length === 3)
            const middle = findChild(made.screen, "tile1")
            tryVerify(() => middle !== null && middle.visible && middle.opacity === 1)
            mouseClick(middle)
            compare(page.selectedId, before[1])
            verify(middle.selected)

            keyClick(Qt.Key_Delete)
            tryVerify(() => made.feed.ids.length === 2)
            compare(page.selectedId, before[0])
            compare(Snacks.text, "Test deleted")
            compare(Snacks.actionLabel, "Undo")

            Snacks.act()
            tryVerify(() => made.feed.ids.length === 3)
            const after = made.feed.ids.slice()
            compare(after[0], before[0])
            compare(after[2], before[2])
            verify(after[1] !== before[1]) // back in its time order, under a new id
            compare(page.selectedId, before[0])
        }

        function test_clearingAsksWithTheCount() {
            make(historyComponent, feed => feed.history)
            made.feed.addResult(100, 5)
            tryVerify(() => made.feed.ids.length === 1)
            compare(findChild(made.screen, "averagesHeading").text, "Averages · 1 test")
            compare(made.feed.history.clearMessage, "This permanently deletes 1 saved test from this device.")
            const dialog = made.screen.clearAll()
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape) // kept
            tryCompare(Dialogs, "openCount", 0)
            compare(made.feed.ids.length, 1)
            made.screen.clearAll().closeWith(true)
            tryVerify(() => made.feed.ids.length === 0)
            tryVerify(() => findChild(made.screen, "emptyHistory").visible)
            verify(!findChild(made.screen, "clearHistoryButton").visible)
        }
    }
}
