import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Korvane.Widgets

// A round accent swatch: a disc in its colour inside a ring that shows while it is selected, a
// tick on the selected one; the custom entry without a colour is a rainbow with a pipette.
AbstractButton {
    id: swatch
    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone

    property string name
    property var swatchColor: undefined      // a colour, or undefined for an empty custom entry
    property bool selected: false
    readonly property bool empty: swatchColor === undefined
    property color tickColor: "white"

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    //: Screen reader name of an accent swatch; %1 is the colour's name
    Accessible.name: qsTr("%1 accent").arg(name)
    Accessible.checkable: true
    Accessible.checked: selected
    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: name
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2.5
            border.color: swatch.selected ? (swatch.empty ? Theme.primary : swatch.swatchColor) : "transparent"
            Behavior on border.color { ColorAnimation { duration: 250 } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 5.5
            radius: width / 2
            visible: !swatch.empty
            color: swatch.empty ? "transparent" : swatch.swatchColor
        }
        Shape {
            anchors.fill: parent
            anchors.margins: 5.5
            visible: swatch.empty
            layer.enabled: true
            layer.samples: 4
            ShapePath {
                strokeWidth: 0
                strokeColor: "transparent"
                fillGradient: ConicalGradient {
                    centerX: 18.5; centerY: 18.5; angle: 90
                    GradientStop { position: 0; color: "#F44336" }
                    GradientStop { position: 0.17; color: "#FF9800" }
                    GradientStop { position: 0.33; color: "#FFEB3B" }
                    GradientStop { position: 0.5; color: "#4CAF50" }
                    GradientStop { position: 0.67; color: "#00BCD4" }
                    GradientStop { position: 0.83; color: "#2196F3" }
                    GradientStop { position: 1; color: "#F44336" }
                }
                PathAngleArc { centerX: 18.5; centerY: 18.5; radiusX: 18.5; radiusY: 18.5; startAngle: 0; sweepAngle: 360 }
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 5.5
            radius: width / 2
            color: "white"
            opacity: swatch.down ? 0.2 : (swatch.hovered ? 0.08 : 0)
        }
        Rectangle {
            visible: swatch.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            border.width: 2.5
            border.color: Theme.onSurface
        }
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            size: swatch.selected ? 20 : 18
            strokeWidth: swatch.selected ? 2.4 : 2.2
            visible: swatch.selected || swatch.empty
            name: swatch.selected ? "check" : "pipette"
            color: swatch.selected ? swatch.tickColor : "white"
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }
}
