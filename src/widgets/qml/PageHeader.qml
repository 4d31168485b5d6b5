import QtQuick
import QtQuick.Layouts
import Korvane.Widgets

// The top row of a page pushed above the shell: a back button, the title, then any buttons
// given as children.
RowLayout {
    id: header
    property string title
    default property alias actions: trailing.data
    signal back

    spacing: 8
    IconButton {
        objectName: "backButton"
        iconName: "arrowLeft"
        //: Tooltip of the button that closes the page and goes back to the previous one
        tip: qsTr("Back")
        onClicked: header.back()
    }
    ReadableText {
        Layout.fillWidth: true
        text: header.title
        font: Theme.headlineSmall
        color: Theme.onSurface
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }
    Row { id: trailing; spacing: 4 }
}
