import QtQuick
import Korvane.Widgets

// A tinted disc whose arrow keeps sliding out in the direction of travel while the next one
// slides in behind it; at rest one arrow stands still.
Rectangle {
    id: arrow
    property bool down: true
    property bool active: false
    property bool muted: false
    property color tint: Theme.download
    readonly property real d: down ? 1 : -1
    readonly property real v: clock.value

    width: 28; height: 28; radius: 14
    color: Qt.alpha(tint, 0.16)
    clip: true

    PacedAnimation { id: clock; duration: 900; muted: arrow.muted }
    function follow() {
        if (active && !(clock.running && clock.repeating))
            clock.repeat()
        else if (!active && clock.running && clock.repeating)
            clock.animateTo(0, 200)
    }
    onActiveChanged: follow()
    Component.onCompleted: follow()

    AppIcon {
        x: (arrow.width - width) / 2
        y: (arrow.height - height) / 2 + 18 * arrow.v * arrow.d
        size: 16; strokeWidth: 2.2
        name: arrow.down ? "arrowDown" : "arrowUp"
        color: arrow.tint
        opacity: arrow.v < 0.5 ? 1 : 1 - (arrow.v - 0.5) * 2
    }
    AppIcon {
        visible: arrow.v > 0
        x: (arrow.width - width) / 2
        y: (arrow.height - height) / 2 + (18 * arrow.v - 18) * arrow.d
        size: 16; strokeWidth: 2.2
        name: arrow.down ? "arrowDown" : "arrowUp"
        color: arrow.tint
        opacity: Math.min(2 * arrow.v, 1)
    }
}
