import QtQuick

// The root view. The pages join as they land; until then the window says what runs. Every
// colour comes from the theme, which follows the accent and the theme mode.
Window {
    id: root
    title: "Korvane"
    width: 420
    height: 640
    minimumWidth: 360
    minimumHeight: 480
    color: theme.page

    required property QtObject theme
    required property QtObject settings
    required property QtObject history
    required property QtObject speedTest
    required property QtObject updates

    Column {
        anchors.centerIn: parent
        spacing: 12
        width: parent.width - 64

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/korvane/app_icon.png"
            sourceSize.width: 96
            sourceSize.height: 96
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Korvane"
            font: root.theme.headlineLarge
            color: root.theme.onSurface
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Live speed and today’s usage are in the tray."
            font: root.theme.bodyLarge
            color: root.theme.onSurfaceVariant
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: label.implicitWidth + 48
            height: 48
            radius: 24
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.theme.fill }
                GradientStop { position: 1; color: root.theme.fillAlt }
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: root.history.count === 1 ? "1 speed test stored"
                                               : root.history.count + " speed tests stored"
                font.family: root.theme.bodyFont
                font.pixelSize: 14
                font.weight: Font.Bold
                color: root.theme.onFill
            }
        }
    }
}
