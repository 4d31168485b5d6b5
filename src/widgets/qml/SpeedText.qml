import QtQuick
import Korvane.Widgets

// A live speed as a big rolling number and its unit on one baseline. Laid out with anchors, not
// a Row: a positioner places its children in the polish pass, and a number that changes on
// every animation tick would then cost a second frame each time.
Item {
    id: speed
    property real bytesPerSecond: 0
    property bool bits: false
    property bool muted: false
    property real numberSize: 36
    readonly property var parts: Ui.liveSpeed(bits, rolling.shown)
    readonly property real spacing: 6

    // Read as one text, the speed it rolls to ("1.2 MB/s"), not each frame's figure.
    Accessible.role: Accessible.StaticText
    readonly property var settled: Ui.liveSpeed(bits, bytesPerSecond)
    Accessible.name: settled.value + " " + settled.unit

    implicitWidth: number.implicitWidth + spacing + unit.implicitWidth
    implicitHeight: Math.max(number.implicitHeight, unit.y + unit.implicitHeight)

    RollingValue { id: rolling; target: speed.bytesPerSecond; duration: 900; muted: speed.muted }
    Text {
        id: number
        text: speed.parts.value
        font: Theme.bodyFigures(speed.numberSize, Font.Bold)
        lineHeight: 1.0
        color: Theme.onSurface
    }
    Text {
        id: unit
        anchors.left: number.right
        anchors.leftMargin: speed.spacing
        anchors.baseline: number.baseline
        text: speed.parts.unit
        font.family: Theme.bodyFont
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Qt.alpha(Theme.onSurface, 0.7)
    }
}
