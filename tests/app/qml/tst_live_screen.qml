import QtQuick
import QtTest
import Korvane.Live
import Korvane.Widgets

// The Live Meter page with a stand-in controller.
Item {
    id: testRoot
    width: 1000
    height: 700

    FakeLive {
        id: live
        todayWifiRx: 1000
        todayWifiTx: 200
        todayTotal: 1200
    }
    QtObject {
        id: settings
        property bool meterEnabled: true
        property bool meterBits: false
    }
    QtObject {
        id: actions
        property var switched: []
        function setMeterEnabled(on) { switched = switched.concat([on]) }
    }

    LiveScreen {
        id: screen
        anchors.fill: parent
        live: live
        settings: settings
        actions: actions
    }

    TestCase {
        name: "LiveScreen"
        when: windowShown

        function init() {
            screen.pageActive = true
            settings.meterEnabled = true
            live.trayShown = true
            live.showMobile = false
            live.changed()
        }

        function test_followsTheControllerOnlyWhileCurrent() {
            live.rx = 5000
            live.changed()
            compare(screen.rx, 5000)
            screen.pageActive = false
            live.rx = 9000
            live.peakRx = 9000
            live.changed()
            compare(screen.rx, 5000) // the last picture stays
            screen.pageActive = true
            compare(screen.rx, 9000) // and catches up at once
            compare(screen.peakRx, 9000)
        }

        function test_networkPillNamesTheNetworkBesideItsKind_data() {
            return [
                { tag: "named", net: "wifi", name: "Home", text: "Wi‑Fi · Home" },
                { tag: "nameless", net: "ethernet", name: "", text: "Ethernet" },
                { tag: "counted as mobile", net: "mobile", name: "Phone hotspot", text: "Mobile data · Phone hotspot" }
            ]
        }
        function test_networkPillNamesTheNetworkBesideItsKind(data) {
            live.net = data.net
            live.networkName = data.name
            live.changed()
            compare(findChild(screen, "networkPill").text, data.text)
            live.net = "wifi"
            live.networkName = ""
        }

        function test_meterCard_data() {
            return [
                { tag: "on", enabled: true, tray: true, title: "Tray meter is on" },
                { tag: "off", enabled: false, tray: true, title: "Tray meter is off" },
                { tag: "on without a tray", enabled: true, tray: false, title: "No system tray on this desktop" },
                { tag: "off without a tray", enabled: false, tray: false, title: "Tray meter is off" }
            ]
        }
        function test_meterCard(data) {
            settings.meterEnabled = data.enabled
            live.trayShown = data.tray
            live.changed()
            const title = findChild(screen, "meterTitle")
            verify(title !== null)
            compare(title.text, data.title)
        }

        function test_switchAsksAndKeepsFollowingTheSetting() {
            const toggle = findChild(screen, "meterSwitch")
            actions.switched = []
            mouseClick(toggle)
            compare(actions.switched, [false])
            compare(toggle.checked, true) // the setting has not changed (a stand-in here)
            settings.meterEnabled = false
            compare(toggle.checked, false)
        }

        function test_mobileTileOnlyWhenMobileIsUsed() {
            compare(findChild(screen, "mobileTile").parent.visible, false)
            live.showMobile = true
            live.changed()
            compare(findChild(screen, "mobileTile").parent.visible, true)
        }

        // The texts under an item, depth first.
        function textsIn(item) {
            let texts = item.text !== undefined && typeof item.text === "string" ? [item.text] : []
            for (let i = 0; i < item.children.length; ++i)
                texts = texts.concat(textsIn(item.children[i]))
            return texts
        }

        function test_topAppsCardListsTheAppsThenOther() {
            const card = findChild(screen, "topAppsCard")
            verify(card !== null)
            live.topApps.measured = false
            verify(textsIn(card).indexOf("Measuring…") >= 0)
            live.topApps.apps = [{ app: "firefox-esr", rx: 2048, tx: 100 }, { app: "curl", rx: 1024, tx: 0 }]
            live.topApps.otherRx = 512
            live.topApps.measured = true
            const texts = textsIn(card)
            const firefox = texts.indexOf("firefox-esr"), curl = texts.indexOf("curl")
            const other = texts.indexOf("Other (UDP, system, other users)")
            verify(firefox >= 0 && curl > firefox && other > curl, texts.join(" | "))
            verify(texts.indexOf("↓ 2.0\u00a0KB/s") >= 0, texts.join(" | "))
            compare(texts.indexOf("Measuring…"), -1)
            live.topApps.error = "Operation not permitted"
            verify(textsIn(card).indexOf("Couldn’t read the connections: Operation not permitted") >= 0)
            live.topApps.error = ""
        }

        function test_topAppsAreReadOnlyWhileTheyCanBeSeen() {
            compare(live.topApps.shown, true)
            screen.pageActive = false
            compare(live.topApps.shown, false)
            screen.pageActive = true
            compare(live.topApps.shown, true)
            live.subscribed = false // the window went into the tray
            compare(live.topApps.shown, false)
            live.subscribed = true
            compare(live.topApps.shown, true)
        }

        function test_splitLineBreaksOnlyBetweenItsHalves() {
            const line = screen.splitLine(2048, 20)
            compare(line, "↓\u00a02\u00a0KB   ↑\u00a020\u00a0B")
        }

        function test_pullingTheSingleColumnRefreshes() {
            testRoot.width = 420
            testRoot.height = 800
            tryCompare(screen, "twoColumns", false)
            const before = live.refreshes
            mouseDrag(screen, 200, 120, 0, 300, Qt.LeftButton, Qt.NoModifier, 30)
            tryVerify(() => live.refreshes > before)
            testRoot.width = 1000
            testRoot.height = 700
        }
    }
}
