import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets

// Makes its content reachable from the keyboard: Tab focuses it, Enter or Space press it, and
// a ring shows while it has keyboard focus. Mouse clicks stay with the content.
Control {
    id: target
    signal activated
    signal hoverChanged(bool hovering)
    property real ringGap: 3
    property real ringRadius: -1            // -1: a circle around the content
    default property alias content: holder.data

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    onHoveredChanged: hoverChanged(hovered)

    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    contentItem: Item { id: holder }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Rectangle {
        id: ring
        visible: target.visualFocus
        x: -target.ringGap
        y: -target.ringGap
        width: target.width + 2 * target.ringGap
        height: target.height + 2 * target.ringGap
        radius: target.ringRadius < 0 ? Math.max(width, height) / 2 : target.ringRadius + target.ringGap
        color: "transparent"
        border.width: 2.5
        border.color: Theme.onSurface
        z: 10
    }
}
