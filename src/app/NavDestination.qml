import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// One destination of the rail or the bar: the icon in its indicator and the label below.
PressTarget {
    id: destination
    required property Item home
    property int page: 0
    property string tip
    property real labelScale: 1
    readonly property bool selected: destination.home.index === page
    implicitHeight: 60
    ringRadius: 16
    ringGap: 0
    onActivated: destination.home.select(page)
    text: destination.home.pageInfo[page].label
    checked: selected
    //: Read by screen readers on the navigation entry of the page shown
    Accessible.description: selected ? qsTr("Current page") : ""
    ToolTip.visible: tip !== "" && hover.hovered
    ToolTip.delay: 600
    ToolTip.text: tip
    HoverHandler { id: hover }
    Column {
        width: destination.width
        spacing: 4
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56; height: 32; radius: 16
            color: destination.selected ? Theme.navigationIndicator
                                        : (hover.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent")
            AppIcon {
                anchors.centerIn: parent
                size: 22
                name: destination.home.pageInfo[destination.page].icon
                strokeWidth: destination.selected ? 2.4 : 1.8
                color: destination.selected ? Theme.accentText : Theme.onSurfaceVariant
            }
            NavBadge { visible: destination.home.hasBadge(destination.page); x: 34; y: 4 }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: destination.home.pageInfo[destination.page].label
            font.family: Theme.bodyFont
            font.pixelSize: Math.max(1, Math.floor(12 * destination.labelScale))
            font.weight: destination.selected ? Font.Bold : Font.Medium
            color: destination.selected ? Theme.onSurface : Theme.onSurfaceVariant
        }
    }
}
