import QtQuick
import Korvane.Widgets

// Latency, download, upload: the active dot long, those before it coloured.
Row {
    id: dots
    property int active: 0
    spacing: 5
    Repeater {
        model: [Theme.muted, Theme.download, Theme.upload]
        Rectangle {
            required property int index
            required property color modelData
            width: index === dots.active ? 18 : 7
            height: 7
            radius: 3.5
            color: index <= dots.active ? modelData : Qt.alpha(Theme.onSurface, 0.15)
            Behavior on width { NumberAnimation { duration: 300 } }
            Behavior on color { ColorAnimation { duration: 300 } }
        }
    }
}
