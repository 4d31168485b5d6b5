import QtQuick
import Korvane.Widgets

// No stored tests yet.
Column {
    spacing: 0
    AmbientMotion {
        id: motion
        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        height: 96
        Rectangle {
            id: badge
            width: 96; height: 96; radius: 48
            color: Qt.alpha(Theme.accent, 0.12)
            AppIcon { anchors.centerIn: parent; size: 56; name: "history"; color: Theme.accent }
            SequentialAnimation on scale {
                running: motion.active
                loops: Animation.Infinite
                NumberAnimation { from: 0.95; to: 1.05; duration: 1600; easing.type: Easing.InOutSine }
                NumberAnimation { from: 1.05; to: 0.95; duration: 1600; easing.type: Easing.InOutSine }
            }
        }
    }
    Item { width: 1; height: 24 }
    ReadableText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("No tests yet")
        font: Theme.titleLarge
        color: Theme.onSurface
    }
    Item { width: 1; height: 8 }
    ReadableText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Run a speed test and your results will be saved here, on this device only.")
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
}
