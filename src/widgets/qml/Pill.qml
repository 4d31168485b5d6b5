import QtQuick
import Korvane.Widgets

// A small rounded badge: icon and text in one colour over a faint fill of it.
Rectangle {
    id: pill
    property string icon
    property string text
    property color tint: Theme.onSurfaceVariant
    // A long text (a network's name) ends in "…" past this width.
    property real maxTextWidth: Infinity

    implicitWidth: row.implicitWidth + 24
    implicitHeight: Math.max(row.implicitHeight + 12, 28)
    radius: height / 2
    color: Qt.alpha(tint, 0.12)
    Behavior on tint { ColorAnimation { duration: 300 } }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; name: pill.icon; color: pill.tint; visible: pill.icon !== "" }
        ReadableText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, pill.maxTextWidth)
            elide: Text.ElideRight
            text: pill.text
            font.family: Theme.bodyFont
            font.pixelSize: 12
            font.weight: Font.Bold
            color: pill.tint
        }
    }
}
