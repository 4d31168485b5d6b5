import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvane
import Korvane.Widgets

// The shell's wiring with stand-in controllers and five simple pages.
Item {
    id: testRoot
    width: 1000
    height: 700

    QtObject {
        id: settings
        property bool meterEnabled: true
        property bool meterBits: false
        signal saveFailed()
    }
    QtObject {
        id: speedTest
        property bool measuring: false
        property bool busy: false
    }
    QtObject {
        id: updates
        property bool updateAvailable: false
    }
    FakeLive { id: live }
    QtObject {
        id: actions
        signal menuCommand(string name, int arg)
        property int attached: 0
        property int boots: 0
        property int checks: 0
        property int page: 0
        function attach(shell) { attached += 1 }
        function detach(shell) { attached -= 1 }
        function bootMeter() { boots += 1 }
        function checkForUpdates() { checks += 1 }
        function setMeterEnabled(on) {}
    }

    // How many times each page was built.
    property var built: [0, 0, 0, 0, 0]
    component TestPage: Flickable {
        property bool pageActive: false
        property int pageIndex: -1
        property Item counter
        contentHeight: 3000
        Component.onCompleted: {
            const next = counter.built.slice()
            next[pageIndex] += 1
            counter.built = next
        }
    }
    Component { id: testPage; Item { property bool pageActive } } // what the shell sets on every page

    HomeShell {
        id: shell
        width: 1000
        height: 700
        settings: settings
        speedTest: speedTest
        updates: updates
        live: live
        usage: null
        settingsPage: null
        updateSection: null
        support: null
        speedTestPage: null
        historyPage: null
        actions: actions
        pageComponents: [page0, page1, page2, page3, page4]
        Component { id: page0; TestPage { pageIndex: 0; counter: testRoot } }
        Component { id: page1; TestPage { pageIndex: 1; counter: testRoot } }
        Component { id: page2; TestPage { pageIndex: 2; counter: testRoot } }
        Component { id: page3; TestPage { pageIndex: 3; counter: testRoot } }
        Component { id: page4; TestPage { pageIndex: 4; counter: testRoot } }
    }

    // The shell of a window built again, over the same controllers (handed in where it is made:
    // inside it, their names would be its own properties).
    Component {
        id: shellAgain
        HomeShell { width: 1000; height: 700 }
    }

    TestCase {
        name: "HomeShell"
        when: windowShown

        function init() {
            shell.width = 1000
            shell.height = 700
            shell.select(0)
            speedTest.measuring = false
            updates.updateAvailable = false
        }

        function test_startUpAttachesAndBootsOnce() {
            compare(actions.attached, 1)
            tryCompare(actions, "boots", 1)
        }

        function test_navigationFollowsTheWindowSize_data() {
            return [
                { tag: "899 x 800", w: 899, h: 800, nav: "rail" },
                { tag: "900 x 539", w: 900, h: 539, nav: "rail" },
                { tag: "900 x 540", w: 900, h: 540, nav: "sidebar" },
                { tag: "599 x 800", w: 599, h: 800, nav: "bar" }
            ]
        }
        function test_navigationFollowsTheWindowSize(data) {
            shell.width = data.w
            shell.height = data.h
            compare(shell.navigation, data.nav)
        }

        function test_aWindowBuiltAgainOpensOnThePageLeft() {
            shell.select(3)
            compare(actions.page, 3)
            const bootsBefore = actions.boots
            const again = createTemporaryObject(shellAgain, testRoot, {
                settings: settings, speedTest: speedTest, updates: updates, live: live, usage: null, settingsPage: null, updateSection: null, support: null, speedTestPage: null, historyPage: null, actions: actions,
                pageComponents: [testPage, testPage, testPage, testPage, testPage]
            })
            compare(again.index, 3)
            verify(again.pageAt(3) !== null)
            again.destroy()
            tryCompare(actions, "attached", 1)
            actions.boots = bootsBefore
        }

        function test_shortcutsSelectPages() {
            shell.forceActiveFocus()
            keyClick(Qt.Key_3, Qt.ControlModifier)
            compare(shell.index, 2)
            keyClick(Qt.Key_5, Qt.MetaModifier)
            compare(shell.index, 4)
            keyClick(Qt.Key_1, Qt.ControlModifier)
            compare(shell.index, 0)
        }

        function test_ctrlRWhileATestRunsOnlySwitches() {
            speedTest.busy = true
            shell.forceActiveFocus()
            keyClick(Qt.Key_R, Qt.ControlModifier)
            compare(shell.index, 1)
            speedTest.busy = false
        }

        function test_pageCommandsAreClamped_data() {
            return [
                { tag: "9 is settings", arg: 9, index: 4 },
                { tag: "-2 is live", arg: -2, index: 0 },
                { tag: "2 is usage", arg: 2, index: 2 },
                { tag: "not a number counts as 0", arg: "x", index: 0 }
            ]
        }
        function test_pageCommandsAreClamped(data) {
            shell.select(3)
            actions.menuCommand("page", 0) // through the host's channel
            compare(shell.index, 0)
            shell.select(3)
            shell.onMenuCommand("page", data.arg)
            compare(shell.index, data.index)
        }

        function test_otherCommands() {
            shell.onMenuCommand("settings", 0)
            compare(shell.index, 4)
            shell.onMenuCommand("runTest", 0)
            compare(shell.index, 1)
            shell.onMenuCommand("unknown", 3)
            compare(shell.index, 1)
        }

        function test_failedSettingsSaveIsShown() {
            const before = Snacks.serial
            settings.saveFailed()
            compare(Snacks.serial, before + 1)
            compare(Snacks.text, "Couldn’t save your settings")
        }

        function test_checkUpdatesWaitsForNoDialogAndClosesPushedPages() {
            const checksBefore = actions.checks
            let answer = "none yet"
            const dialog = Dialogs.showConfirmDialog(shell, "Clear", "trash", "Sure?", "Clear history", true,
                                                     result => answer = result)
            verify(dialog !== null)
            tryCompare(dialog, "opened", true)
            shell.onMenuCommand("checkUpdates", 0)
            compare(shell.index, 0)
            compare(actions.checks, checksBefore)
            keyClick(Qt.Key_Escape)
            tryCompare(Dialogs, "openCount", 0)
            compare(answer, false)

            shell.push(testPage)
            compare(shell.stackDepth, 2)
            shell.onMenuCommand("checkUpdates", 0)
            compare(shell.index, 4)
            compare(actions.checks, checksBefore + 1)
            tryVerify(() => shell.stackDepth === 1)
        }

        function test_badges() {
            speedTest.measuring = true // download, say
            verify(shell.hasBadge(1))
            shell.select(1)
            verify(!shell.hasBadge(1))
            shell.select(0)
            speedTest.measuring = false // done
            verify(!shell.hasBadge(1))
            verify(!shell.hasBadge(4))
            updates.updateAvailable = true
            verify(shell.hasBadge(4))
        }

        function test_pagesAreBuiltOnFirstVisitAndKept() {
            compare(testRoot.built[0], 1)
            const before = testRoot.built[3]
            shell.select(3)
            compare(testRoot.built[3], Math.max(before, 1))
            const page = shell.pageAt(3)
            page.contentY = 900
            shell.select(0)
            shell.select(3)
            compare(shell.pageAt(3), page)
            compare(page.contentY, 900)
            compare(testRoot.built[3], 1)
            verify(page.pageActive)
        }
    }

    TestCase {
        name: "AppDialog"
        when: windowShown

        function test_confirmGivesTrueOnlyForItsButton_data() {
            return [{ tag: "escape", key: Qt.Key_Escape, answer: false },
                    { tag: "confirm by keyboard", key: Qt.Key_Return, answer: true }]
        }
        function test_confirmGivesTrueOnlyForItsButton(data) {
            let answer = "none yet"
            const dialog = Dialogs.showConfirmDialog(shell, "Delete", "trash", "Gone for good.", "Delete?", true,
                                                     result => answer = result)
            tryCompare(dialog, "opened", true)
            if (data.key === Qt.Key_Return) {
                dialog.closeWith(true) // the confirm button's action
            } else {
                keyClick(data.key)
            }
            tryCompare(Dialogs, "openCount", 0)
            compare(answer, data.answer)
        }

        function test_backdropClickGivesNoResult() {
            let answer = "none yet"
            const dialog = Dialogs.showAppDialog(shell, { title: "Pick", actions: [{ label: "A", value: 1, primary: true }] },
                                                 result => answer = result)
            tryCompare(dialog, "opened", true)
            mouseClick(shell, 5, 5)
            tryCompare(Dialogs, "openCount", 0)
            compare(answer, undefined)
        }

        function test_badgeNeedsRoom() {
            // 400 px of room at text scale 1: enough for the badge only without a content view.
            const plain = Dialogs.showAppDialog(shell, { title: "T", message: "M", actions: [], roomHeight: 400 })
            const withContent = Dialogs.showAppDialog(shell, { title: "T", content: testPage, actions: [], roomHeight: 400 })
            verify(plain.showBadge)
            verify(!withContent.showBadge)
            plain.close()
            withContent.close()
            tryCompare(Dialogs, "openCount", 0)
        }
    }
}
