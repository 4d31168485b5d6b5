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
        width: Math.min(host.width - 32, content.implicitWidth + 40)
        height: content.implicitHeight + 28
        radius: 14
        color: Theme.dark ? Theme.surfaceContainerHighest : "#2b2a29"
        opacity: shown ? 1 : 0
        visible: opacity > 0
        property bool shown: false
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 16
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, host.width - 72 - (action.visible ? action.width + 16 : 0))
                text: Snacks.text
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: Theme.dark ? Theme.onSurface : "white"
            }
            Text {
                id: action
                objectName: "snackAction"
                anchors.verticalCenter: parent.verticalCenter
                visible: Snacks.actionLabel !== ""
                text: Snacks.actionLabel
                font.family: Theme.bodyFont
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.dark ? Theme.accentText : Qt.lighter(Theme.accent, 1.4)
                Accessible.role: Accessible.Button
                Accessible.name: text
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    onTapped: {
                        Snacks.act()
                        bar.shown = false
                    }
                }
            }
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
