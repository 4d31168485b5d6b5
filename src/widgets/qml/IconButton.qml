import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets

// A round, flat button showing one icon, with its tooltip as the accessible name.
Button {
    id: button
    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
    property string iconName
    property string tip
    property real iconSize: 20
    implicitWidth: 40
    implicitHeight: 40
    flat: true
    Accessible.name: tip
    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: tip
    background: Rectangle {
        radius: width / 2
        color: button.hovered && button.enabled ? Qt.alpha(Theme.onSurface, 0.06) : "transparent"
        border.width: button.visualFocus ? 2.5 : 0
        border.color: Theme.onSurface
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            size: button.iconSize
            name: button.iconName
            color: button.enabled ? Theme.onSurface : Qt.alpha(Theme.onSurface, 0.3)
        }
    }
}
