import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets

// A choice chip of the usage page: rounded, outlined, filled with its colour at 0.18 when
// selected. The label stays on one line at the scale the caller shares between chips.
ChoiceButton {
    id: chip

    property bool selected: false
    property string iconName
    property color tint: Theme.accent
    property color selectedTextColor: Theme.accentText
    property real textScale: 1

    implicitHeight: Math.max(36, label.implicitHeight + 16)
    implicitWidth: label.implicitWidth + (iconName !== "" ? 22 : 0) + 18
    hoverEnabled: true
    chosen: selected

    background: Rectangle {
        radius: 10
        color: chip.selected ? Qt.alpha(chip.tint, 0.18)
                             : (chip.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent")
        border.width: chip.visualFocus ? 2.5 : (chip.selected ? 0 : 1)
        border.color: chip.visualFocus ? Theme.onSurface : Theme.outlineVariant
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 6
            AppIcon {
                visible: chip.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                name: chip.iconName
                color: chip.selected ? chip.tint : Theme.onSurfaceVariant
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, chip.width - 18 - (chip.iconName !== "" ? 22 : 0))
                text: chip.text
                font.family: Theme.bodyFont
                font.pixelSize: Math.floor(Theme.labelLarge.pixelSize * chip.textScale)
                font.weight: Font.Bold
                elide: Text.ElideRight
                color: chip.selected ? chip.selectedTextColor : Theme.onSurfaceVariant
            }
        }
    }
}
