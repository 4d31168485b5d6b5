import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// The licences of what Korvane is built with: a package per row, its texts shown on a tap.
Rectangle {
    id: page
    signal closed

    focus: true
    Keys.onEscapePressed: closed()
    Keys.onBackPressed: closed()

    color: Theme.surface
    readonly property var padding: Ui.pagePadding(width, height)
    readonly property real contentWidth: Math.min(720, width - padding.left - padding.right)

    LicenceList { id: licences }

    PageHeader {
        id: header
        x: page.padding.left
        y: 12
        width: page.width - page.padding.left - page.padding.right
        title: qsTr("Licences")
        onBack: page.closed()
    }

    Flickable {
        id: flick
        anchors { top: header.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (page.width - width) / 2
            width: page.contentWidth
            spacing: 8

            Item { width: 1; height: 14 }
            AppLogo { size: 64; width: 64; height: 64; anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 14 }
            ReadableText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Korvane"
                font: Theme.headlineSmall
                color: Theme.onSurface
            }
            ReadableText {
                objectName: "licencesVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                text: licences.versionLine
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
            Item { width: 1; height: 12 }

            Repeater {
                model: licences.packages
                delegate: GlassCard {
                    id: packageCard
                    required property var modelData
                    property bool expanded: false
                    width: column.width
                    padding: 4
                    Column {
                        width: parent.width
                        ItemDelegate {
                            id: packageRow
                            Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                            focusPolicy: Qt.StrongFocus // a row is reached with Tab like every control
                            width: parent.width
                            leftPadding: 18
                            rightPadding: 14
                            //: Screen reader name of a package row: the package, then how many licences it has
                            Accessible.name: qsTr("%1, %2").arg(packageCard.modelData.name).arg(packageCard.modelData.countText)
                            onClicked: packageCard.expanded = !packageCard.expanded
                            background: Rectangle {
                                color: packageRow.hovered ? Qt.alpha(Theme.onSurface, 0.04) : "transparent"
                                radius: 8
                                border.width: packageRow.visualFocus ? 2 : 0
                                border.color: Theme.onSurface
                            }
                            contentItem: RowLayout {
                                spacing: 14
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    ReadableText { text: packageCard.modelData.name; font: Theme.bodyLarge; color: Theme.onSurface }
                                    ReadableText { text: packageCard.modelData.countText; font: Theme.bodySmall; color: Theme.onSurfaceVariant }
                                }
                                AppIcon {
                                    size: 18
                                    name: packageCard.expanded ? "chevronUp" : "chevronDown"
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                        Repeater {
                            model: packageCard.expanded ? packageCard.modelData.texts : []
                            delegate: TextEdit {
                                required property string modelData
                                x: 18
                                width: parent.width - 36
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                text: modelData
                                font: Theme.bodySmall
                                color: Theme.onSurface
                                bottomPadding: 16
                            }
                        }
                    }
                }
            }
        }
    }
}
