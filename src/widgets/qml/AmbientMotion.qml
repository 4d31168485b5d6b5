import QtQuick
import Korvane.Widgets

// Holds decoration that may move only while the window is in front and the desktop does not
// ask for reduced motion; what it holds binds its clocks' `muted` to `!active`.
Item {
    default property alias content: holder.data
    readonly property bool active: Ui.inFront && !Ui.reducedMotion
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Item { id: holder; anchors.fill: parent }
}
