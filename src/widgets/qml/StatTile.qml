import QtQuick
import Korvane.Widgets

// An icon in a tinted circle over a figure and its label, centred.
Column {
    id: tile
    property string icon
    property color color: Theme.accent
    property string value
    property string label

    spacing: 0
    // Read as one text: "Ping: 12 ms".
    Accessible.role: Accessible.StaticText
    //: Read by screen readers on a figure: %1 is what it is ("Ping"), %2 the figure ("12 ms")
    Accessible.name: qsTr("%1: %2").arg(label).arg(value)
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36; height: 36; radius: 18
        color: Qt.alpha(tile.color, 0.14)
        AppIcon { anchors.centerIn: parent; size: 18; name: tile.icon; color: tile.color; strokeWidth: 2.0 }
    }
    Item { width: 1; height: 8 }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: tile.value
        font: Theme.bodyFigures(16, Font.ExtraBold)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        color: Theme.onSurface
        maximumLineCount: 1
    }
    Item { width: 1; height: 2 }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: tile.label
        font: Theme.labelSmall
        color: Theme.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
