import QtQuick
import Korvane.Widgets

// A labelled slider over a gradient track: pressing or dragging anywhere sets the value; for
// assistive technologies and the keyboard it steps by 0.05.
Column {
    id: slider

    property string label
    property real value: 0                 // 0–1
    property var colors: []                // evenly spaced, left to right
    signal moved(real value)

    spacing: 6
    bottomPadding: 14

    function report(v) { moved(Math.max(0, Math.min(1, v))) }
    function stopAt(i) {
        const n = colors.length
        return n > 1 ? Math.min(i, n - 1) / (n - 1) : 0
    }
    function colorAt(i) {
        return colors.length > 0 ? colors[Math.min(i, colors.length - 1)] : "transparent"
    }

    ReadableText { text: slider.label; font: Theme.labelLarge; color: Theme.onSurfaceVariant }
    Item {
        id: area
        objectName: "sliderArea"
        width: slider.width
        height: 26
        activeFocusOnTab: true
        Accessible.role: Accessible.Slider
        Accessible.name: slider.label
        //: The slider's position as a percentage
        Accessible.description: qsTr("%1%").arg(Math.round(slider.value * 100))
        Accessible.onIncreaseAction: slider.report(slider.value + 0.05)
        Accessible.onDecreaseAction: slider.report(slider.value - 0.05)
        Keys.onRightPressed: slider.report(slider.value + 0.05)
        Keys.onUpPressed: slider.report(slider.value + 0.05)
        Keys.onLeftPressed: slider.report(slider.value - 0.05)
        Keys.onDownPressed: slider.report(slider.value - 0.05)

        Rectangle {
            x: 9
            width: parent.width - 18
            height: 14
            radius: 8
            anchors.verticalCenter: parent.verticalCenter
            // Up to seven evenly spaced colours; with fewer, the last ones repeat at the end.
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: slider.stopAt(0); color: slider.colorAt(0) }
                GradientStop { position: slider.stopAt(1); color: slider.colorAt(1) }
                GradientStop { position: slider.stopAt(2); color: slider.colorAt(2) }
                GradientStop { position: slider.stopAt(3); color: slider.colorAt(3) }
                GradientStop { position: slider.stopAt(4); color: slider.colorAt(4) }
                GradientStop { position: slider.stopAt(5); color: slider.colorAt(5) }
                GradientStop { position: slider.stopAt(6); color: slider.colorAt(6) }
            }
        }
        Rectangle {
            id: shadow
            x: thumb.x
            y: thumb.y + 2
            width: 26; height: 26; radius: 13
            color: Qt.rgba(0, 0, 0, 0.13)
        }
        Rectangle {
            id: thumb
            x: Math.max(0, Math.min(1, slider.value)) * (area.width - 26)
            anchors.verticalCenter: parent.verticalCenter
            width: 26; height: 26; radius: 13
            color: "white"
            border.width: area.activeFocus ? 2.5 : 1
            border.color: area.activeFocus ? Theme.onSurface : Qt.rgba(0, 0, 0, 0.12)
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => { area.forceActiveFocus(); slider.report((mouse.x - 13) / (area.width - 26)) }
            onPositionChanged: mouse => slider.report((mouse.x - 13) / (area.width - 26))
        }
    }
}
