import QtQuick
import Korvane.Widgets

// A live speed as a big rolling number and its unit on one baseline.
Row {
    id: speed
    property real bytesPerSecond: 0
    property bool bits: false
    property bool muted: false
    property real numberSize: 36
    readonly property var parts: Ui.liveSpeed(bits, rolling.shown)

    spacing: 6
    RollingValue { id: rolling; target: speed.bytesPerSecond; duration: 900; muted: speed.muted }
    Text {
        id: number
        text: speed.parts.value
        font.family: Theme.bodyFont
        font.pixelSize: speed.numberSize
        font.weight: Font.Bold
        lineHeight: 1.0
        color: Theme.onSurface
    }
    Text {
        anchors.baseline: number.baseline
        text: speed.parts.unit
        font.family: Theme.bodyFont
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Qt.alpha(Theme.onSurface, 0.7)
    }
}
