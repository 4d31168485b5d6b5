import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Live
import Korvane.Usage
import Korvane.SpeedTest
import Korvane.History
import Korvane.Settings

// The window's frame: the pages, the navigation (sidebar, rail or bottom bar by window size),
// the shortcuts, the badges, the host's menu commands and the start-up after the first frame.
FocusScope {
    id: shell

    required property QtObject settings
    required property QtObject speedTest
    required property QtObject updates
    required property QtObject live
    required property QtObject usage
    required property QtObject settingsPage
    required property QtObject updateSection
    required property QtObject support
    required property QtObject speedTestPage
    required property QtObject historyPage
    required property QtObject actions

    // One entry per page in its fixed order; a page whose screen is not built yet has no
    // component and stays out of the navigation.
    readonly property var pageInfo: [
        // The label goes under the icon of the rail and the bottom bar (five side by side on a
        // phone-wide window: keep it short); the title names the page in the sidebar and tips.
        //: Short navigation label of the live meter page
        { label: qsTr("Live"), title: qsTr("Live Meter"), icon: "pulse" },
        //: Short navigation label of the speed test page
        { label: qsTr("Test"), title: qsTr("Speed Test"), icon: "gauge" },
        //: Short navigation label of the data usage page
        { label: qsTr("Usage"), title: qsTr("Data Usage"), icon: "chart" },
        //: Navigation label of the speed test history page
        { label: qsTr("History"), title: qsTr("History"), icon: "history" },
        //: Navigation label of the settings page
        { label: qsTr("Settings"), title: qsTr("Settings"), icon: "settings" }
    ]
    property var pageComponents: [liveScreen, speedTestScreen, usageScreen, historyScreen, settingsScreen]
    readonly property var shownPages: [0, 1, 2, 3, 4].filter(i => pageComponents[i] !== null)

    property int index: 0
    property var visited: [true, false, false, false, false]
    readonly property bool wide: Ui.isWideLayout(width, height)
    readonly property bool rail: Ui.usesNavRail(width, height)
    readonly property string navigation: wide ? "sidebar" : (rail ? "rail" : "bar")

    focus: true

    function select(i) {
        if (pageComponents[i] === null || pageComponents[i] === undefined)
            return
        if (!visited[i]) {
            const next = visited.slice()
            next[i] = true
            visited = next
        }
        if (i === index)
            return
        index = i
        switchIn.restart()
    }

    function runTest() {
        select(1)
        const page = pages.itemAt(1)
        if (page && page.item && page.item.startTest && !speedTest.busy)
            page.item.startTest()
    }

    function popupOpen() {
        return Dialogs.openCount > 0
    }

    function onMenuCommand(name, arg) {
        if (popupOpen())
            return // dropped, not queued
        if (stack.depth > 1)
            stack.pop(null)
        const n = Number.isFinite(Number(arg)) ? Math.trunc(Number(arg)) : 0
        switch (name) {
        case "page": select(Math.max(0, Math.min(4, n))); break
        case "runTest": runTest(); break
        case "settings": select(4); break
        case "checkUpdates": select(4); actions.checkForUpdates(); break
        }
    }

    // Pages pushed above the shell (licences, log viewer); a host command closes them.
    function push(component, properties) {
        const page = stack.push(component, properties ?? {})
        if (page && page.closed)
            page.closed.connect(() => { if (stack.currentItem === page) stack.pop() })
        if (page)
            page.forceActiveFocus()
        return page
    }
    readonly property int stackDepth: stack.depth
    // The page at an index, or null when it was never built.
    function pageAt(i) {
        const loader = pages.itemAt(i)
        return loader ? loader.item : null
    }

    function hasBadge(i) {
        if (i === 1)
            return speedTest.measuring && index !== 1
        if (i === 4)
            return updates.updateAvailable
        return false
    }

    Connections {
        target: shell.actions
        function onMenuCommand(name, arg) { shell.onMenuCommand(name, arg) }
    }
    Connections {
        target: shell.settings
        function onSaveFailed() { Snacks.show(qsTr("Couldn’t save your settings")) }
    }
    Component.onCompleted: {
        // A window built again opens on the page the user left.
        const start = actions.page
        if (start > 0 && start < 5 && pageComponents[start]) {
            const next = visited.slice()
            next[start] = true
            visited = next
            index = start
        }
        actions.attach(shell)
    }
    onIndexChanged: actions.page = index
    // Start-up work waits until the first frame is on screen.
    Connections {
        id: firstFrame
        target: shell.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            shell.actions.bootMeter()
        }
    }
    Component.onDestruction: actions.detach(shell)

    Repeater {
        model: 5
        delegate: Item {
            required property int index
            Shortcut {
                sequences: ["Ctrl+" + (index + 1), "Meta+" + (index + 1)]
                autoRepeat: true
                onActivated: shell.select(index)
            }
        }
    }
    Shortcut {
        sequences: ["Ctrl+R", "Meta+R"]
        autoRepeat: true
        onActivated: shell.runTest()
    }

    Component {
        id: liveScreen
        LiveScreen { live: shell.live; settings: shell.settings; actions: shell.actions }
    }
    Component {
        id: speedTestScreen
        SpeedTestScreen { page: shell.speedTestPage }
    }
    Component {
        id: historyScreen
        HistoryScreen { page: shell.historyPage }
    }
    Component {
        id: usageScreen
        UsageScreen { usage: shell.usage }
    }
    Component {
        id: settingsScreen
        SettingsScreen {
            page: shell.settingsPage
            updates: shell.updateSection
            actions: shell.actions
            support: shell.support
            onOpenPage: (component, properties) => shell.push(component, properties)
        }
    }

    // The page that slides in: 320 ms from transparent and 2 % low to in place.
    property real switchProgress: 1
    NumberAnimation {
        id: switchIn
        target: shell; property: "switchProgress"
        from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: frame
    }

    Item {
        id: frame

        Loader {
            id: sidebarLoader
            active: shell.navigation === "sidebar"
            width: 236
            height: parent.height
            sourceComponent: ShellSidebar { home: shell }
        }
        Loader {
            id: railLoader
            active: shell.navigation === "rail"
            height: parent.height
            sourceComponent: ShellRail { home: shell }
        }
        Loader {
            id: barLoader
            active: shell.navigation === "bar"
            width: parent.width
            anchors.bottom: parent.bottom
            sourceComponent: ShellBottomBar { home: shell }
        }

        // The page area: at most 1240 wide next to the sidebar, aligned to the top centre.
        Item {
            id: area
            readonly property real leftEdge: sidebarLoader.active ? 236 : (railLoader.active ? railLoader.width : 0)
            x: leftEdge + Math.max(0, (parent.width - leftEdge - width) / 2)
            width: Math.min(parent.width - leftEdge, shell.wide ? 1240 : parent.width)
            height: parent.height - (barLoader.active ? barLoader.height : 0)
            clip: true

            Repeater {
                id: pages
                model: 5
                delegate: Loader {
                    id: page
                    required property int index
                    readonly property bool current: shell.index === index
                    width: area.width
                    height: area.height
                    active: shell.visited[index] && shell.pageComponents[index] !== null
                    visible: current
                    sourceComponent: shell.pageComponents[index]
                    opacity: current ? Ui.fadeOpacity(shell.switchProgress) : 0
                    transform: Translate { y: page.current ? (1 - shell.switchProgress) * 0.02 * page.height : 0 }
                    Binding {
                        target: page.item
                        property: "pageActive"
                        value: page.current
                        when: page.item !== null
                    }
                }
            }
        }
    }

    SnackBarHost { bottomMargin: (barLoader.active ? barLoader.height : 0) + 16 }

}
