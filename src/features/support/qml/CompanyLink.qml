import QtQuick
import Korvane.Widgets

// The maker's name as a link to its website.
ReadableText {
    id: link
    property string address
    property font style: Theme.bodySmall

    topPadding: 4
    bottomPadding: 4
    text: "Brelvik"
    font.family: style.family
    font.pixelSize: style.pixelSize
    font.weight: Font.Bold
    font.underline: true
    color: Theme.accentText
    Accessible.role: Accessible.Link
    //: Screen reader name of the link; %1 is the maker's name
    Accessible.name: qsTr("%1 website").arg(link.text)
    Accessible.onPressAction: open()
    activeFocusOnTab: true
    Keys.onReturnPressed: open()
    Keys.onSpacePressed: open()

    function open() {
        if (!Qt.openUrlExternally(address))
            Snacks.show(qsTr("Couldn’t open the browser"))
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        visible: link.activeFocus
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: Theme.onSurface
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: link.open() }
}
