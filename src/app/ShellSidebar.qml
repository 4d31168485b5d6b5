import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// The navigation of wide windows: the logo, one row per page and the live footer.
Rectangle {
    id: root
    required property Item home
    color: Theme.surfaceContainerLow
    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Qt.alpha(Theme.outlineVariant, 0.12) }
    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, content.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: content
            width: parent.width
            height: Math.max(implicitHeight, parent.height)
            spacing: 4
            RowLayout {
                Layout.margins: 20
                Layout.bottomMargin: 16
                spacing: 12
                AppLogo { size: 36; Layout.preferredWidth: 36; Layout.preferredHeight: 36 }
                Column {
                    ReadableText { text: "Korvane"; font.family: Theme.bodyFont; font.pixelSize: 16; font.weight: Font.ExtraBold; color: Theme.onSurface }
                    ReadableText { text: "Brelvik"; font: Theme.labelSmall; color: Theme.onSurfaceVariant }
                }
            }
            Repeater {
                model: root.home.shownPages
                delegate: PressTarget {
                    id: item
                    required property int modelData
                    readonly property bool selected: root.home.index === modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    implicitHeight: 44
                    ringRadius: 12
                    ringGap: 0
                    onActivated: root.home.select(modelData)
                    text: root.home.pageInfo[modelData].title
                    checked: selected
                    //: Read by screen readers on the navigation entry of the page shown
                    Accessible.description: selected ? qsTr("Current page") : ""
                    ToolTip.visible: hover.hovered
                    ToolTip.delay: 600
                    //: Tooltip of a page's navigation entry: its keyboard shortcut (%1 is the page's number)
                    ToolTip.text: qsTr("Ctrl+%1").arg(modelData + 1)
                    HoverHandler { id: hover }
                    Rectangle {
                        width: item.width
                        height: 44
                        radius: 12
                        color: item.selected ? Qt.alpha(Theme.accent, 0.14)
                                             : (hover.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent")
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 14
                            spacing: 12
                            Item {
                                width: 20; height: 20
                                AppIcon {
                                    size: 20
                                    name: root.home.pageInfo[item.modelData].icon
                                    strokeWidth: item.selected ? 2.2 : 1.8
                                    color: item.selected ? Theme.accentText : Theme.onSurface
                                }
                                NavBadge { visible: root.home.hasBadge(item.modelData); x: 14; y: -2 }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.home.pageInfo[item.modelData].title
                                font.family: Theme.bodyFont
                                font.pixelSize: 16
                                font.weight: item.selected ? Font.Bold : Font.Medium
                                color: item.selected ? Theme.accentText : Theme.onSurface
                            }
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
            LiveFooter { home: root.home; Layout.fillWidth: true; Layout.margins: 16 }
        }
    }
}
