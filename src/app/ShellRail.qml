import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// The navigation of middling windows: a rail of icons with their labels.
Rectangle {
    id: root
    required property Item home
    implicitWidth: 88
    width: 88
    color: Theme.surfaceContainerLow
    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Qt.alpha(Theme.outlineVariant, 0.12) }
    Column {
        width: parent.width
        topPadding: 16
        spacing: 8
        AppLogo {
            visible: root.home.height >= 560
            size: 36
            width: 36; height: 36
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Item { width: 1; height: 8; visible: root.home.height >= 560 }
        Repeater {
            model: root.home.shownPages
            delegate: NavDestination {
                home: root.home
                required property int modelData
                page: modelData
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                //: Tooltip of a page's navigation entry: %1 is the page's title, %2 its number in the keyboard shortcut
                tip: qsTr("%1  Ctrl+%2").arg(root.home.pageInfo[modelData].title).arg(modelData + 1)
            }
        }
    }
}
