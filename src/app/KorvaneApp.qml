import QtQuick

// The root view. The pages join as they land; until then the window says what runs.
Window {
    id: root
    title: "Korvane"
    width: 420
    height: 640
    minimumWidth: 360
    minimumHeight: 480
    color: dark ? "#101114" : "#F6F6F8"

    // Set by the host from the desktop's palette.
    property bool dark: false

    Column {
        anchors.centerIn: parent
        spacing: 10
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
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: root.dark ? "#F4F4F6" : "#202024"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Live speed and today’s usage are in the tray."
            font.pixelSize: 15
            color: root.dark ? "#B8B8C0" : "#5A5A64"
        }
    }
}
