import QtQuick
import QtQuick.Controls.Basic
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
        // A press on the bar is the bar's: it never reaches what the bar covers.
        MouseArea { anchors.fill: parent; enabled: bar.shown }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 16
            ReadableText {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, host.width - 72 - (action.visible ? action.width + 16 : 0))
                text: Snacks.text
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: Theme.dark ? Theme.onSurface : "white"
            }
            Button {
                id: action
                Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                objectName: "snackAction"
                anchors.verticalCenter: parent.verticalCenter
                visible: Snacks.actionLabel !== ""
                enabled: bar.shown
                text: Snacks.actionLabel
                flat: true
                padding: 4
                font.family: Theme.bodyFont
                font.pixelSize: 14
                font.weight: Font.Bold
                Accessible.name: text
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle {
                    radius: 6
                    color: "transparent"
                    border.width: action.visualFocus ? 2 : 0
                    border.color: label.color
                }
                contentItem: Text {
                    text: action.text
                    font: action.font
                    color: Theme.dark ? Theme.accentText : Qt.lighter(Theme.accent, 1.4)
                }
                onClicked: {
                    Snacks.act()
                    bar.shown = false
                }
            }
        }
    }
    Announcement { id: said }
    Timer { id: life; interval: host.duration; onTriggered: bar.shown = false }
    Connections {
        target: Snacks
        function onSerialChanged() {
            said.say(Snacks.text)
            bar.shown = true
            life.restart()
        }
    }
}
