import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets

// A control drawn by its content: a button to screen readers (named by `text`, which it does not
// draw) and to the keyboard (Tab focuses it, Enter or Space press it, a ring shows while it has
// keyboard focus), pressed by a click anywhere on it.
AbstractButton {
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
    onClicked: activated()

    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()
    Accessible.onPressAction: activated()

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
