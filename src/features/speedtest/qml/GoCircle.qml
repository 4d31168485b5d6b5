import QtQuick
import Korvane.Widgets

// The GO control: a glowing circle that breathes; a tap or the keyboard starts a test.
PressTarget {
    id: go
    signal start
    ringRadius: -1
    //: The round GO button's name, as screen readers say it
    text: qsTr("Start speed test")
    onActivated: go.start()

    property real breath: 1
    SequentialAnimation on breath {
        running: ambient.active
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 1.025; duration: 1800; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1.025; to: 1; duration: 1800; easing.type: Easing.InOutQuad }
    }
    readonly property real pressScale: go.pressed ? 0.92 : (go.hovered ? 1.03 : 1)
    property real shownPressScale: pressScale
    Behavior on shownPressScale { NumberAnimation { duration: 140 } }

    AmbientMotion {
        id: ambient
        width: 170
        height: 170
        Item {
            width: 170
            height: 170
            scale: go.breath * go.shownPressScale
            // The glow: soft rings of the accent fading outwards.
            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    anchors.centerIn: parent
                    width: 170 + 12 * (index + 1)
                    height: width
                    radius: width / 2
                    color: Qt.alpha(Theme.accent, 0.45 * 0.16 * (6 - index) / 6)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.bigFill }
                    GradientStop { position: 1; color: Theme.bigFillAlt }
                }
            }
            ReadableText {
                anchors.centerIn: parent
                Accessible.ignored: true // the button's name says what it does
                //: On the big round button that starts a speed test; one very short word
                text: qsTr("GO")
                font.family: Theme.displayFont
                font.pixelSize: 44
                font.weight: Font.Black
                font.letterSpacing: 4
                color: Theme.onBigFill
            }
        }
    }
}
