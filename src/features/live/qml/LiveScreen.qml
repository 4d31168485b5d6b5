import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Apps
import Korvane.TopBar

// The Live Meter page: the live speed with its 60-second chart, today's usage, what this
// session has seen, and the tray-meter switch. It follows the live controller only while it is
// the current page; otherwise it keeps its last picture.
Item {
    id: screen

    required property QtObject live
    required property QtObject settings
    required property QtObject actions
    property bool pageActive: true

    // The picture: copied from the controller on each of its changes while the page is current.
    property real rx: 0
    property real tx: 0
    property string net: "other"
    property string networkName: ""
    property real peakRx: 0
    property real peakTx: 0
    property real transferred: 0
    property real wifiRx: 0
    property real wifiTx: 0
    property real mobileRx: 0
    property real mobileTx: 0
    property bool showMobile: false
    readonly property bool bits: settings.meterBits
    readonly property real todayTotal: wifiRx + wifiTx + mobileRx + mobileTx

    readonly property var padding: Ui.pagePadding(Window.width, Window.height)
    readonly property bool twoColumns: Ui.isWideLayout(Window.width, Window.height)
        || (Ui.isRoomyLayout(Window.width) && Ui.fitsTwoColumns(width - padding.left - padding.right))

    function snapshot() {
        rx = live.rx; tx = live.tx; net = live.net; networkName = live.networkName
        peakRx = live.peakRx; peakTx = live.peakTx; transferred = live.transferred
        wifiRx = live.todayWifiRx; wifiTx = live.todayWifiTx
        mobileRx = live.todayMobileRx; mobileTx = live.todayMobileTx
        showMobile = live.showMobile
        if (hero)
            hero.chart.series = [live.rxHistory, live.txHistory]
    }
    Connections {
        target: screen.live
        enabled: screen.pageActive
        function onChanged() { screen.snapshot() }
    }
    onPageActiveChanged: if (pageActive) snapshot()
    // Which apps use the network is read only while someone can see it.
    Binding {
        target: screen.live.topApps
        property: "shown"
        value: screen.pageActive && screen.live.subscribed
    }
    Component.onDestruction: live.topApps.shown = false
    Component.onCompleted: { snapshot(); entrance.start() }

    function speedText(bytesPerSecond) {
        const parts = Ui.liveSpeed(bits, bytesPerSecond)
        return parts.value + " " + parts.unit
    }
    // "↓ 1.2 MB   ↑ 35 KB": a line may break only between the two halves.
    function splitLine(received, sent) {
        const keep = text => text.replace(/ /g, "\u00a0")
        return keep("↓ " + Ui.bytes(received)) + "   " + keep("↑ " + Ui.bytes(sent))
    }

    // The blocks rise into place one after another when the page is first shown.
    property real entranceStep: 0
    NumberAnimation {
        id: entrance
        target: screen; property: "entranceStep"
        from: 0; to: 1; duration: 450 + 70 * 6
    }
    function entranceOf(index) {
        const t = Math.max(0, Math.min(1, (entranceStep * (450 + 70 * 6) - 70 * index) / 450))
        return Ui.easeOutCubic(t)
    }
    component Rise: Item {
        id: rise
        property int order: 0
        readonly property real shown: screen.entranceOf(order)
        opacity: Ui.fadeOpacity(shown)
        transform: Translate { y: (1 - rise.shown) * 0.12 * rise.height }
    }

    component Header: RowLayout {
        spacing: 12
        ReadableText {
            Layout.fillWidth: true
            //: The page's title
            text: qsTr("Live Meter")
            font: Theme.headlineMedium
            color: Theme.onSurface
            elide: Text.ElideRight
        }
        Pill {
            objectName: "networkPill"
            maxTextWidth: Math.max(80, screen.width / 2 - 60)
            icon: Ui.networkIcon(screen.net)
            text: Ui.networkLabel(screen.net) + (screen.networkName !== "" ? " · " + screen.networkName : "")
            tint: screen.net === "none" ? Theme.error : Theme.onSurfaceVariant
        }
    }

    component Direction: Column {
        id: half
        property bool down: true
        property real speed: 0
        readonly property color tint: down ? Theme.download : Theme.upload
        spacing: 8
        Row {
            spacing: 8
            BouncingArrow {
                down: half.down
                tint: half.tint
                active: half.speed > 2048
                muted: !screen.pageActive
            }
            ReadableText {
                anchors.verticalCenter: parent.verticalCenter
                //: Over the live download (upload) speed
                text: half.down ? qsTr("Download") : qsTr("Upload")
                font: Theme.labelLarge
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
        Item {
            width: half.width
            height: speed.implicitHeight * speed.scale
            SpeedText {
                id: speed
                bytesPerSecond: half.speed
                bits: screen.bits
                muted: !screen.pageActive
                transformOrigin: Item.TopLeft
                scale: implicitWidth > half.width && implicitWidth > 0 ? half.width / implicitWidth : 1
            }
        }
    }

    component HeroCard: GlassCard {
        id: card
        property real chartHeight: 130
        property alias chart: areaChart
        padding: 20
        Component.onCompleted: {
            areaChart.series = [screen.live.rxHistory, screen.live.txHistory]
            screen.hero = card
        }
        Component.onDestruction: if (screen.hero === card) screen.hero = null
        Row {
            width: parent.width
            spacing: 16
            Direction { width: (parent.width - 17) / 2; down: true; speed: screen.rx }
            Rectangle { width: 1; height: 64; color: Qt.alpha(Theme.onSurface, 0.1) }
            Direction { width: (parent.width - 17) / 2; down: false; speed: screen.tx }
        }
        Item { width: 1; height: 16 }
        AreaChart {
            id: areaChart
            width: parent.width
            height: card.chartHeight
            colors: [Theme.download, Theme.upload]
            slide: true
            minScale: 51200
            grid: true
            gridColor: Qt.alpha(Theme.onSurface, 0.06)
            backdrop: card.faceColor
            muted: !screen.pageActive
            Accessible.role: Accessible.Graphic
            //: Read by screen readers for the live chart; %1 and %2: the download and upload speeds now
            Accessible.name: qsTr("Live speed over the last 60 seconds. Now: download %1, upload %2")
                             .arg(screen.speedText(screen.rx)).arg(screen.speedText(screen.tx))
        }
        Item {
            width: parent.width
            height: 22
            //: Under the left end of the live chart: 60 seconds ago, cut short for space
            ReadableText { text: qsTr("60s ago"); anchors.bottom: parent.bottom; font: Theme.labelSmall; color: Theme.onSurfaceVariant }
            ReadableText {
                anchors.bottom: parent.bottom; anchors.right: parent.right
                //: Under the right end of the live chart: the present moment
                text: qsTr("now"); font: Theme.labelSmall; color: Theme.onSurfaceVariant
            }
        }
    }

    component UsageTile: GlassCard {
        id: tile
        property string title
        property string icon
        property color tint
        property real received: 0
        property real sent: 0
        padding: 16
        RowLayout {
            width: parent.width
            spacing: 8
            Rectangle {
                width: 28; height: 28; radius: 14
                color: Qt.alpha(tile.tint, 0.14)
                AppIcon { anchors.centerIn: parent; size: 16; strokeWidth: 2.0; name: tile.icon; color: tile.tint }
            }
            ReadableText {
                Layout.fillWidth: true
                text: tile.title
                font: Theme.labelLarge
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
        Item { width: 1; height: 10 }
        AnimatedValue {
            width: parent.width
            bytes: tile.received + tile.sent
            muted: !screen.pageActive
            font: Theme.displayFigures(24, Font.Bold)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
        }
        Item { width: 1; height: 4 }
        ReadableText {
            width: parent.width
            text: screen.splitLine(tile.received, tile.sent)
            wrapMode: Text.WordWrap
            font: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
    }
    component MobileTile: UsageTile {
        objectName: "mobileTile"
        //: Today's usage on mobile data
        title: qsTr("Mobile"); icon: "mobile"; tint: Theme.upload
        received: screen.mobileRx; sent: screen.mobileTx
    }
    component WifiTile: UsageTile {
        //: Today's usage on Wi‑Fi and wired networks
        title: qsTr("Wi‑Fi & Ethernet"); icon: "wifi"; tint: Theme.download
        received: screen.wifiRx; sent: screen.wifiTx
    }

    component SessionCard: GlassCard {
        padding: 18
        Row {
            width: parent.width
            Repeater {
                model: [
                    //: This session's highest download speed (↓: download)
                    { label: qsTr("Peak ↓"), value: screen.speedText(screen.peakRx) },
                    //: This session's highest upload speed (↑: upload)
                    { label: qsTr("Peak ↑"), value: screen.speedText(screen.peakTx) },
                    //: The data this session has moved, both directions
                    { label: qsTr("Transferred"), value: Ui.bytes(screen.transferred) }
                ]
                delegate: Column {
                    required property var modelData
                    width: parent.width / 3
                    spacing: 2
                    ReadableText {
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.value
                        font: Theme.bodyFigures(16, Font.ExtraBold)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        color: Theme.onSurface
                    }
                    ReadableText {
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.label
                        font: Theme.labelSmall
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    component MeterCard: GlassCard {
        id: meterCard
        readonly property string state: screen.settings.meterEnabled && !screen.live.trayShown
                                        ? "hidden" : (screen.settings.meterEnabled ? "on" : "off")
        padding: 18
        RowLayout {
            width: parent.width
            spacing: 14
            Rectangle {
                Layout.alignment: Qt.AlignTop
                width: 36; height: 36; radius: 18
                color: Qt.alpha(meterCard.state === "hidden" ? Theme.error : Theme.accent, 0.14)
                AppIcon {
                    anchors.centerIn: parent; size: 18; strokeWidth: 2.0
                    name: meterCard.state === "hidden" ? "warning" : "screen"
                    color: meterCard.state === "hidden" ? Theme.error : Theme.accentText
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 4
                ReadableText {
                    objectName: "meterTitle"
                    width: parent.width
                    text: meterCard.state === "hidden" ? qsTr("No system tray on this desktop")
                          : meterCard.state === "on" ? qsTr("Tray meter is on") : qsTr("Tray meter is off")
                    font: Theme.titleSmall
                    color: Theme.onSurface
                    wrapMode: Text.WordWrap
                }
                ReadableText {
                    width: parent.width
                    text: meterCard.state === "hidden"
                          ? (topBar.visible ? qsTr("Closing the window quits Korvane.")
                                            //: GNOME is a desktop; AppIndicator is the name of one of its extensions
                                            : qsTr("Closing the window quits Korvane. On GNOME, turn on the AppIndicator extension to keep it in the tray."))
                          : meterCard.state === "on" ? qsTr("Live speed in the system tray, still measuring with the window closed")
                                                     //: Beside the switch that turns the tray meter on
                                                     : qsTr("Turn on to see live speed in your system tray")
                    font: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.WordWrap
                }
                TopBarNotice {
                    id: topBar
                    objectName: "liveTopBar"
                    width: parent.width
                    topPadding: 4
                    offer: meterCard.state === "hidden" ? screen.actions.topBar ?? null : null
                }
            }
            Switch {
                id: toggle
                Accessible.onToggleAction: { toggle(); toggled() } // which Qt 6.4 leaves undone
                objectName: "meterSwitch"
                checked: screen.settings.meterEnabled
                onToggled: {
                    screen.actions.setMeterEnabled(checked)
                    // The switch shows the setting, not its own last click.
                    checked = Qt.binding(() => screen.settings.meterEnabled)
                }
                //: The switch's name, as screen readers say it: the live speed shown in the system tray
                Accessible.name: qsTr("Tray meter")
                indicator: Rectangle {
                    implicitWidth: 48; implicitHeight: 28; radius: 14
                    x: toggle.leftPadding
                    y: (toggle.height - height) / 2
                    color: toggle.checked ? Theme.primary : Qt.alpha(Theme.onSurface, 0.12)
                    border.width: toggle.visualFocus ? 2.5 : (toggle.checked ? 0 : 1.5)
                    border.color: toggle.visualFocus ? Theme.onSurface : Theme.outline
                    Behavior on color { ColorAnimation { duration: 150 } }
                    Rectangle {
                        width: toggle.checked ? 20 : 14; height: width; radius: width / 2
                        anchors.verticalCenter: parent.verticalCenter
                        x: toggle.checked ? parent.width - width - 4 : 7
                        color: toggle.checked ? Theme.onPrimary : Theme.outline
                        Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                    }
                }
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + screen.padding.top + screen.padding.bottom
        boundsBehavior: screen.twoColumns ? Flickable.StopAtBounds : Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // Pulling the single column down past its top re-reads today's usage.
        onDragEnded: if (!screen.twoColumns && contentY < -64) screen.live.refresh()

        Column {
            id: body
            x: screen.padding.left
            y: screen.padding.top
            width: scroller.width - screen.padding.left - screen.padding.right
            spacing: 16

            Rise { order: 0; width: body.width; height: header.implicitHeight
                Header { id: header; width: parent.width } }

            // Only the layout on screen exists.
            Loader {
                width: body.width
                sourceComponent: screen.twoColumns ? twoColumnLayout : oneColumnLayout
            }
        }
    }

    // Two columns: 7 parts and 4 parts.
    Component {
        id: twoColumnLayout
        Row {
            spacing: 20
            Column {
                width: (body.width - 20) * 7 / 11
                spacing: 16
                Rise { order: 1; width: parent.width; height: wideHero.implicitHeight
                    HeroCard {
                        id: wideHero
                        width: parent.width
                        chartHeight: Math.max(110, Math.min(300, screen.Window.height * 0.36))
                    } }
                Rise { order: 2; width: parent.width; height: wideApps.implicitHeight
                    TopAppsCard { id: wideApps; width: parent.width; apps: screen.live.topApps; bits: screen.bits } }
                Rise { order: 3; width: parent.width; height: wideTitle.implicitHeight
                    SectionTitle { id: wideTitle; width: parent.width; text: qsTr("This session") } }
                Rise { order: 4; width: parent.width; height: wideSession.implicitHeight
                    SessionCard { id: wideSession; width: parent.width } }
                Rise { order: 5; width: parent.width; height: wideMeter.implicitHeight
                    MeterCard { id: wideMeter; width: parent.width } }
            }
            Column {
                width: (body.width - 20) * 4 / 11
                spacing: 16
                Rise { order: 2; width: parent.width; height: usedToday.implicitHeight
                    GlassCard {
                        id: usedToday
                        width: parent.width
                        padding: 18
                        ReadableText { text: qsTr("Used today"); font: Theme.labelLarge; color: Theme.onSurfaceVariant }
                        Item { width: 1; height: 6 }
                        AnimatedValue {
                            width: parent.width
                            bytes: screen.todayTotal
                            muted: !screen.pageActive
                            font: Theme.displayFigures(32, Font.Bold)
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 14
                        }
                    } }
                Rise { order: 3; width: parent.width; height: wideMobile.implicitHeight; visible: screen.showMobile
                    MobileTile { id: wideMobile; width: parent.width } }
                Rise { order: 4; width: parent.width; height: wideWifi.implicitHeight
                    WifiTile { id: wideWifi; width: parent.width } }
            }
        }
    }

    // One column, with the usage tiles side by side.
    Component {
        id: oneColumnLayout
        Column {
            spacing: 16
            Rise { order: 1; width: parent.width; height: narrowHero.implicitHeight
                HeroCard { id: narrowHero; width: parent.width; chartHeight: 130 } }
            Rise { order: 2; width: parent.width; height: narrowApps.implicitHeight
                TopAppsCard { id: narrowApps; width: parent.width; apps: screen.live.topApps; bits: screen.bits } }
            Rise { order: 3; width: parent.width; height: narrowToday.implicitHeight
                SectionTitle { id: narrowToday; width: parent.width; text: qsTr("Today") } }
            Rise { order: 4; width: parent.width; height: tiles.implicitHeight
                Row {
                    id: tiles
                    width: parent.width
                    spacing: 12
                    MobileTile {
                        visible: screen.showMobile
                        width: (tiles.width - tiles.spacing) / 2
                    }
                    WifiTile { width: screen.showMobile ? (tiles.width - tiles.spacing) / 2 : tiles.width }
                } }
            Rise { order: 5; width: parent.width; height: narrowTitle.implicitHeight
                SectionTitle { id: narrowTitle; width: parent.width; text: qsTr("This session") } }
            Rise { order: 6; width: parent.width; height: narrowSession.implicitHeight
                SessionCard { id: narrowSession; width: parent.width } }
            Rise { order: 6; width: parent.width; height: narrowMeter.implicitHeight
                MeterCard { id: narrowMeter; width: parent.width } }
        }
    }

    // The chart of the layout on screen; it takes the inputs from the snapshots.
    property Item hero: null
}
