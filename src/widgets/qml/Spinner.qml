import QtQuick
import QtQuick.Shapes
import Korvane.Widgets

// An indeterminate circular progress indicator: an arc of the accent turning once a second.
Item {
    id: spinner
    property real size: 22
    property real stroke: 2.5
    property color color: Theme.accent
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    //: Read by screen readers on a busy indicator
    Accessible.name: qsTr("Loading")

    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeWidth: spinner.stroke
            strokeColor: spinner.color
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.size / 2; centerY: spinner.size / 2
                radiusX: (spinner.size - spinner.stroke) / 2; radiusY: radiusX
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            running: spinner.running
            from: 0; to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
