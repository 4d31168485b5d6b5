import QtQml

// Stands in for the live controller: the same properties, set by hand, and `changed` sent by
// the test.
QtObject {
    signal changed
    property real rx: 0
    property real tx: 0
    property string net: "wifi"
    property string networkName: ""
    property real peakRx: 0
    property real peakTx: 0
    property real transferred: 0
    property var rxHistory: new Array(60).fill(0)
    property var txHistory: new Array(60).fill(0)
    property real todayWifiRx: 0
    property real todayWifiTx: 0
    property real todayMobileRx: 0
    property real todayMobileTx: 0
    property real todayTotal: 0
    property bool showMobile: false
    property bool trayShown: true
    property bool subscribed: true
    property QtObject topApps: QtObject {
        property bool shown: false
        property var apps: []
        property real otherRx: 0
        property real otherTx: 0
        property bool measured: false
        property string error: ""
    }
    property int refreshes: 0
    function refresh() { refreshes += 1 }
}
