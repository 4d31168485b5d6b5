import QtQuick
import Korvane.Widgets

// Where the snack bars appear: bottom centre of its parent, one at a time.
Item {
    id: host
    property real bottomMargin: 16
    property int duration: 4000
    readonly property bool showing: bar.shown
    readonly property string shownText: label.text
    anchors.fill: parent

    Rectangle {
        id: bar
        anchors.horizontalCenter: parent.horizontalCenter
        y: host.height - host.bottomMargin - height + (shown ? 0 : 12)
        width: Math.min(host.width - 32, label.implicitWidth + 40)
        height: label.implicitHeight + 28
        radius: 14
        color: Theme.dark ? Theme.surfaceContainerHighest : "#2b2a29"
        opacity: shown ? 1 : 0
        visible: opacity > 0
        property bool shown: false
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width - 72)
            text: Snacks.text
            wrapMode: Text.WordWrap
            font: Theme.bodyMedium
            color: Theme.dark ? Theme.onSurface : "white"
        }
    }
    Timer { id: life; interval: host.duration; onTriggered: bar.shown = false }
    Connections {
        target: Snacks
        function onSerialChanged() {
            bar.shown = true
            life.restart()
        }
    }
}
