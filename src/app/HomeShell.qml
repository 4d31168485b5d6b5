import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Live

// The window's frame: the pages, the navigation (sidebar, rail or bottom bar by window size),
// the shortcuts, the badges, the host's menu commands and the start-up after the first frame.
FocusScope {
    id: shell

    required property QtObject settings
    required property QtObject speedTest
    required property QtObject updates
    required property QtObject live
    required property QtObject actions

    // One entry per page in its fixed order; a page whose screen is not built yet has no
    // component and stays out of the navigation.
    readonly property var pageInfo: [
        { label: "Live", title: "Live Meter", icon: "pulse" },
        { label: "Test", title: "Speed Test", icon: "gauge" },
        { label: "Usage", title: "Data Usage", icon: "chart" },
        { label: "History", title: "History", icon: "history" },
        { label: "Settings", title: "Settings", icon: "settings" }
    ]
    property var pageComponents: [liveScreen, null, null, null, null]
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
        return stack.push(component, properties ?? {})
    }
    readonly property int stackDepth: stack.depth
    // The page at an index, or null when it was never built.
    function pageAt(i) {
        const loader = pages.itemAt(i)
        return loader ? loader.item : null
    }

    function hasBadge(i) {
        if (i === 1) {
            const phase = speedTest.phase
            return (phase === 1 || phase === 2 || phase === 3) && index !== 1
        }
        if (i === 4)
            return updates.updateAvailable
        return false
    }

    Connections {
        target: shell.actions
        function onMenuCommand(name, arg) { shell.onMenuCommand(name, arg) }
    }
    Component.onCompleted: actions.attach()
    // Start-up work waits until the first frame is on screen.
    Connections {
        id: firstFrame
        target: shell.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            shell.actions.bootMeter()
        }
    }
    Component.onDestruction: actions.detach()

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
            sourceComponent: Sidebar {}
        }
        Loader {
            id: railLoader
            active: shell.navigation === "rail"
            height: parent.height
            sourceComponent: NavRail {}
        }
        Loader {
            id: barLoader
            active: shell.navigation === "bar"
            width: parent.width
            anchors.bottom: parent.bottom
            sourceComponent: BottomBar {}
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
                    opacity: current ? shell.switchProgress : 0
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

    // A dot on a navigation icon.
    component Badge: Rectangle {
        width: 8; height: 8; radius: 4
        color: Theme.error
    }

    component Sidebar: Rectangle {
        color: Theme.surfaceContainerLow
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Qt.alpha(Theme.outlineVariant, 0.12) }
        Flickable {
            anchors.fill: parent
            contentHeight: Math.max(height, content.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ColumnLayout {
                id: content
                width: parent.width
                height: Math.max(implicitHeight, parent.height)
                spacing: 4
                RowLayout {
                    Layout.margins: 20
                    Layout.bottomMargin: 16
                    spacing: 12
                    AppLogo { size: 36; Layout.preferredWidth: 36; Layout.preferredHeight: 36 }
                    Column {
                        Text { text: "Korvane"; font.family: Theme.bodyFont; font.pixelSize: 16; font.weight: Font.ExtraBold; color: Theme.onSurface }
                        Text { text: "Brelvik"; font: Theme.labelSmall; color: Theme.onSurfaceVariant }
                    }
                }
                Repeater {
                    model: shell.shownPages
                    delegate: PressTarget {
                        id: item
                        required property int modelData
                        readonly property bool selected: shell.index === modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        implicitHeight: 44
                        ringRadius: 12
                        ringGap: 0
                        onActivated: shell.select(modelData)
                        ToolTip.visible: hover.hovered
                        ToolTip.delay: 600
                        ToolTip.text: "Ctrl+" + (modelData + 1)
                        HoverHandler { id: hover }
                        Rectangle {
                            width: item.width
                            height: 44
                            radius: 12
                            color: item.selected ? Qt.alpha(Theme.accent, 0.14)
                                                 : (hover.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent")
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 14
                                spacing: 12
                                Item {
                                    width: 20; height: 20
                                    AppIcon {
                                        size: 20
                                        name: shell.pageInfo[item.modelData].icon
                                        strokeWidth: item.selected ? 2.2 : 1.8
                                        color: item.selected ? Theme.accentText : Theme.onSurface
                                    }
                                    Badge { visible: shell.hasBadge(item.modelData); x: 14; y: -2 }
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: shell.pageInfo[item.modelData].title
                                    font.family: Theme.bodyFont
                                    font.pixelSize: 16
                                    font.weight: item.selected ? Font.Bold : Font.Medium
                                    color: item.selected ? Theme.accentText : Theme.onSurface
                                }
                            }
                            TapHandler { onTapped: shell.select(item.modelData) }
                        }
                    }
                }
                Item { Layout.fillHeight: true }
                LiveFooter { Layout.fillWidth: true; Layout.margins: 16 }
            }
        }
    }

    component NavRail: Rectangle {
        implicitWidth: 88
        width: 88
        color: Theme.surfaceContainerLow
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Qt.alpha(Theme.outlineVariant, 0.12) }
        Column {
            width: parent.width
            topPadding: 16
            spacing: 8
            AppLogo {
                visible: shell.height >= 560
                size: 36
                width: 36; height: 36
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item { width: 1; height: 8; visible: shell.height >= 560 }
            Repeater {
                model: shell.shownPages
                delegate: NavDestination {
                    required property int modelData
                    page: modelData
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72
                    tip: shell.pageInfo[modelData].title + "  Ctrl+" + (modelData + 1)
                }
            }
        }
    }

    component BottomBar: Rectangle {
        id: bar
        height: 72
        color: Theme.navigationBar
        // One scale for all five labels: the widest, set as the selected one, fits a fifth.
        readonly property real labelScale: Ui.fitTextScaler(shell.pageInfo.map(p => p.label),
                                                            Qt.font({ family: Theme.bodyFont, pixelSize: 12, weight: Font.Bold }),
                                                            shell.width / 5 - 8)
        Rectangle { width: parent.width; height: 1; color: Qt.alpha(Theme.outlineVariant, 0.12) }
        Row {
            anchors.centerIn: parent
            Repeater {
                model: shell.shownPages
                delegate: NavDestination {
                    required property int modelData
                    page: modelData
                    width: bar.width / Math.max(1, shell.shownPages.length)
                    labelScale: bar.labelScale
                    tip: ""
                }
            }
        }
    }

    // One destination of the rail or the bar: the icon in its indicator and the label below.
    component NavDestination: PressTarget {
        id: destination
        property int page: 0
        property string tip
        property real labelScale: 1
        readonly property bool selected: shell.index === page
        implicitHeight: 60
        ringRadius: 16
        ringGap: 0
        onActivated: shell.select(page)
        ToolTip.visible: tip !== "" && hover.hovered
        ToolTip.delay: 600
        ToolTip.text: tip
        HoverHandler { id: hover }
        TapHandler { onTapped: shell.select(destination.page) }
        Column {
            width: destination.width
            spacing: 4
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 32; radius: 16
                color: destination.selected ? Theme.navigationIndicator
                                            : (hover.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent")
                AppIcon {
                    anchors.centerIn: parent
                    size: 22
                    name: shell.pageInfo[destination.page].icon
                    strokeWidth: destination.selected ? 2.4 : 1.8
                    color: destination.selected ? Theme.accentText : Theme.onSurfaceVariant
                }
                Badge { visible: shell.hasBadge(destination.page); x: 34; y: 4 }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: shell.pageInfo[destination.page].label
                font.family: Theme.bodyFont
                font.pixelSize: Math.max(1, Math.floor(12 * destination.labelScale))
                font.weight: destination.selected ? Font.Bold : Font.Medium
                color: destination.selected ? Theme.onSurface : Theme.onSurfaceVariant
            }
        }
    }

    component LiveFooter: Rectangle {
        id: footerBox
        readonly property bool bits: shell.settings.meterBits
        implicitHeight: footer.implicitHeight + 28
        radius: 16
        color: Theme.surface
        border.width: 1
        border.color: Qt.alpha(Theme.outlineVariant, 0.12)
        function speed(v) { const p = Ui.liveSpeed(bits, v); return p.value + " " + p.unit }
        ColumnLayout {
            id: footer
            x: 14; y: 14
            width: parent.width - 28
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Text { text: "NOW"; font.family: Theme.bodyFont; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 1.2; color: Theme.onSurfaceVariant }
                Item { Layout.fillWidth: true }
                AppIcon { size: 14; name: Ui.networkIcon(shell.live.net); color: Theme.onSurfaceVariant }
                Text {
                    Layout.maximumWidth: 120
                    text: Ui.networkLabel(shell.live.net)
                    elide: Text.ElideRight
                    font: Theme.labelSmall
                    color: Theme.onSurfaceVariant
                }
            }
            Repeater {
                model: [true, false]
                delegate: RowLayout {
                    required property bool modelData
                    spacing: 8
                    AppIcon { size: 14; strokeWidth: 2.2; name: modelData ? "arrowDown" : "arrowUp"; color: modelData ? Theme.download : Theme.upload }
                    Text {
                        text: footerBox.speed(modelData ? shell.live.rx : shell.live.tx)
                        font.family: Theme.bodyFont
                        font.pixelSize: 14
                        font.weight: Font.ExtraBold
                        color: Theme.onSurface
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Qt.alpha(Theme.outlineVariant, 0.3) }
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Today"; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
                Item { Layout.fillWidth: true }
                Text { text: Ui.bytes(shell.live.todayTotal); font.family: Theme.bodyFont; font.pixelSize: 14; font.weight: Font.Bold; color: Theme.onSurface }
            }
        }
    }
}
