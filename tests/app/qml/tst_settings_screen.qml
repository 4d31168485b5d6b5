import QtQuick
import QtTest
import Korvane.Settings
import Korvane.Widgets
import Korvane.Testing

// The Settings page over preferences in a temporary folder and a recording port.
Item {
    id: testRoot
    width: 900
    height: 2400

    Component {
        id: feedComponent
        SettingsFeed {}
    }
    Component {
        id: screenComponent
        SettingsScreen { width: testRoot.width; height: testRoot.height }
    }
    Component { id: signalSpy; SignalSpy {} }
    QtObject {
        id: actions
        property var feed: null
        function setMeterEnabled(on) { feed.setMeterEnabled(on) }
    }

    TestCase {
        name: "SettingsScreen"
        when: windowShown

        property var made: null
        function makeScreen() {
            const feed = feedComponent.createObject(testRoot)
            actions.feed = feed
            const screen = screenComponent.createObject(testRoot, { page: feed.page, updates: feed.updates, actions: actions, support: feed.support })
            made = { feed: feed, screen: screen }
            return made
        }
        // The page goes before what it shows.
        function cleanup() {
            if (!made)
                return
            made.screen.destroy()
            wait(0)
            made.feed.destroy()
            made = null
        }

        function test_turningTheMeterOffHidesItsRows() {
            makeScreen()
            const options = findChild(made.screen, "meterOptions")
            verify(options.visible)
            mouseClick(findChild(made.screen, "meterSwitch"), findChild(made.screen, "meterSwitch").width - 40, 20)
            tryCompare(options, "visible", false)
            compare(made.feed.page.meterEnabled, false)
            made.feed.setMeterEnabled(true)
            tryCompare(options, "height", options.children[0].implicitHeight)
        }

        function test_cancellingTheUsageResetChangesNothing() {
            makeScreen()
            const snacks = Snacks.serial
            const opened = Dialogs.openCount
            mouseClick(findChild(made.screen, "resetUsage"))
            tryCompare(Dialogs, "openCount", opened + 1)
            keyClick(Qt.Key_Escape)
            tryCompare(Dialogs, "openCount", opened)
            wait(350) // past the 300 ms the reset would wait
            compare(made.feed.calls.length, 0)
            compare(Snacks.serial, snacks)
        }

        function test_choosingTheSelectedTestLengthWritesItAgain() {
            makeScreen()
            const tile = findChild(made.screen, "testLength")
            compare(findChild(tile, "choiceValue").text, "Standard · 10 s")
            const before = made.feed.changes
            mouseClick(tile)
            const sheet = findChild(tile, "choiceSheet")
            tryCompare(sheet, "opened", true)
            const standard = findChild(sheet.contentItem, "choice1")
            verify(standard !== null && standard.checked)
            mouseClick(standard)
            tryCompare(sheet, "visible", false)
            compare(made.feed.changes, before + 1)
            tryVerify(() => made.feed.preferencesText.indexOf("\"testSeconds\": 10") >= 0)
        }

        function test_aNetworkIsMergedIntoAnotherAndTheMergeUndone() {
            const feed = feedComponent.createObject(testRoot)
            feed.addNetwork("wired-3", "Wired connection 3", "ethernet", 2e9)
            feed.addNetwork("phone", "Phone", "ethernet", 1e9, 5e8)
            actions.feed = feed
            const screen = screenComponent.createObject(testRoot, { page: feed.page, updates: feed.updates, actions: actions, support: feed.support })
            made = { feed: feed, screen: screen }
            tryVerify(() => findChild(screen, "networkChoice1") !== null)
            verify(findChild(findChild(screen, "networkChoice1"), "choiceValue").text.indexOf("Shared with other devices: ") > 0)
            verify(findChild(findChild(screen, "networkChoice0"), "choiceValue").text.indexOf("Shared") < 0)

            const merge = findChild(screen, "mergeNetwork0")
            compare(merge.Accessible.name, "Merge Wired connection 3 into another network…")
            merge.clicked() // the section is below the window's fold
            const sheet = findChild(screen, "mergeSheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.title, "Merge Wired connection 3 into…")
            const phone = findChild(sheet.contentItem, "choice0")
            compare(phone.text, "Phone")
            mouseClick(phone)
            tryCompare(sheet, "visible", false)
            tryCompare(Snacks, "text", "Merged into Phone")
            compare(Snacks.actionLabel, "Undo")
            compare(feed.calls[feed.calls.length - 1], "mergeNetwork wired-3 phone")
            tryVerify(() => findChild(screen, "networkChoice1") === null)
            verify(!findChild(screen, "mergeNetwork0").visible) // one network left: nothing to merge into

            Snacks.act()
            tryVerify(() => findChild(screen, "networkChoice1") !== null)
            compare(feed.calls[feed.calls.length - 1], "undoMerge 1")
        }

        function test_theAccentPickerStoresOnlyOnApply() {
            makeScreen()
            const custom = findChild(made.screen, "customSwatch")
            const seed = made.feed.page.seed
            for (const apply of [false, true]) {
                const dialog = made.screen.pickAccent()
                tryCompare(dialog, "opened", true)
                const hue = findChild(dialog.contentItem, "hueSlider")
                verify(hue !== null)
                const area = findChild(hue, "sliderArea")
                mouseClick(area, area.width - 1, area.height / 2) // the far right: hue 359.9
                if (apply)
                    dialog.closeWith(true)
                else
                    keyClick(Qt.Key_Escape)
                tryCompare(Dialogs, "openCount", 0)
                if (!apply)
                    compare(made.feed.page.seed, seed) // cancelled: the accent stays
            }
            verify(made.feed.page.seed !== seed)
            compare(made.feed.page.presetIndex, -1)
            verify(custom.selected)
        }

        function test_aStorePackageShowsOnlyTheVersion() {
            makeScreen()
            tryCompare(findChild(made.screen, "versionLine"), "text", "Version 1.5.0")
            verify(!findChild(made.screen, "updateCard").visible)
        }

        function test_theBudgetSectionStoresWhatIsEntered() {
            makeScreen()
            verify(!made.feed.page.budgetOn)
            mouseClick(findChild(made.screen, "budgetSwitch"), findChild(made.screen, "budgetSwitch").width - 40, 20)
            tryVerify(() => findChild(made.screen, "budgetAmount") !== null)
            compare(made.feed.page.budgetAmount, 10)
            const field = findChild(made.screen, "budgetAmount")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_2)
            compare(made.feed.page.budgetAmount, 10) // typing is no edit until Return or leaving
            keyClick(Qt.Key_Return)
            compare(made.feed.page.budgetAmount, 2)
            mouseClick(findChild(made.screen, "budgetUnitMB"))
            compare(made.feed.page.budgetUnit, SettingsPage.MB)
            compare(made.feed.page.budgetAmount, 2048) // the same allowance, shown in MB
            compare(field.text, "2048")
            tryVerify(() => made.feed.preferencesText.indexOf("\"budget.allowance\": 2147483648") >= 0) // 2 GB
        }
            function test_theBugReportCopiesOnlyWhenChosen() {
            makeScreen()
            made.feed.setClipboardText("before")
            const snacks = Snacks.serial
            const row = findChild(made.screen, "reportBugRow")
            row.clicked()
            tryCompare(Dialogs, "openCount", 1)
            keyClick(Qt.Key_Escape) // dismissed: nothing logged, nothing copied
            tryCompare(Dialogs, "openCount", 0)
            wait(50)
            compare(made.feed.clipboardText(), "before")
            compare(Snacks.serial, snacks)

            const dialog = findChild(made.screen, "supportSection").reportBug()
            tryCompare(dialog, "opened", true)
            compare(dialog.actions[1].label, "Copy logs only")
            dialog.closeWith(dialog.actions[1].value)
            tryVerify(() => made.feed.clipboardText().startsWith("## Korvane bug report\n"))
            verify(Snacks.text.startsWith("Full log copied ("))
            compare(made.feed.opened.length, 0) // no e-mail program
        }

        function test_theLogViewerCopiesOnceTheReportIsShown() {
            makeScreen()
            const opened = signalSpy.createObject(testRoot, { target: made.screen, signalName: "openPage" })
            findChild(made.screen, "viewLogsRow").clicked()
            compare(opened.count, 1)
            const args = opened.signalArguments[0]
            const viewer = args[0].createObject(testRoot, Object.assign({ width: 600, height: 500 }, args[1]))
            const copy = findChild(viewer, "copyButton")
            verify(!copy.enabled) // not before the report is there
            made.feed.setClipboardText("before")
            tryCompare(copy, "enabled", true)
            mouseClick(copy)
            verify(made.feed.clipboardText().indexOf("## Native log (2 lines)") > 0)
            compare(Snacks.text, "Logs copied")
            viewer.destroy()
            opened.destroy()
        }

        function test_theLicencesRowOpensTheLicencesPage() {
            makeScreen()
            const opened = signalSpy.createObject(testRoot, { target: made.screen, signalName: "openPage" })
            findChild(made.screen, "licencesRow").clicked()
            compare(opened.count, 1)
            const page = opened.signalArguments[0][0].createObject(testRoot, { width: 600, height: 500 })
            verify(findChild(page, "licencesVersion").text.startsWith("Version "))
            page.destroy()
            opened.destroy()
        }
    }
}
