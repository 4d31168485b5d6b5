import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.Widgets

// A row for picking one of a few values: the title over the current value's label. A click opens
// a sheet from the bottom with one radio row per value; choosing one (also the one already set)
// closes it and calls `chosen`; closing it otherwise changes nothing.
ItemDelegate {
    id: tile

    property string title
    property string iconName    // an icon before the title, when set
    property string detail      // text before the value's label ("2.1 GB this month · …")
    property string sheetTitle: title
    property var value
    property var choices: []        // [{value, label}]
    signal chosen(var value)

    readonly property string valueLabel: {
        const found = choices.find(choice => choice.value === value)
        return found ? found.label : ""
    }

    implicitHeight: Math.max(56, column.implicitHeight + 20)
    leftPadding: 18
    rightPadding: 14
    Accessible.name: title + ", " + valueLabel
    onClicked: sheet.open()

    background: Rectangle {
        color: tile.hovered ? Qt.alpha(Theme.onSurface, 0.04) : "transparent"
        border.width: tile.visualFocus ? 2 : 0
        border.color: Theme.onSurface
        radius: 8
    }
    contentItem: RowLayout {
        spacing: 12
        AppIcon { visible: tile.iconName !== ""; size: 20; name: tile.iconName; color: Theme.onSurfaceVariant }
        Column {
            id: column
            Layout.fillWidth: true
            spacing: 2
            Text { width: parent.width; text: tile.title; font: Theme.bodyLarge; color: Theme.onSurface; wrapMode: Text.WordWrap }
            Text {
                objectName: "choiceValue"
                width: parent.width
                text: tile.detail + tile.valueLabel
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
        AppIcon { size: 18; name: "chevronDown"; color: Theme.onSurfaceVariant }
    }

    Drawer {
        id: sheet
        objectName: "choiceSheet"
        edge: Qt.BottomEdge
        parent: Overlay.overlay
        width: parent ? parent.width : 480
        height: Math.min(sheetColumn.implicitHeight + 32, (parent ? parent.height : 600) * 0.8)
        Component.onCompleted: Dialogs.track(sheet)
        background: Rectangle {
            color: Theme.dark ? Theme.sheet : "white"
            radius: 24
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 24; color: parent.color }
        }
        Flickable {
            width: Math.min(parent.width - 32, 560)
            height: parent.height - 32
            x: (parent.width - width) / 2
            y: 16
            contentHeight: sheetColumn.implicitHeight
            clip: true
            Column {
                id: sheetColumn
                width: parent.width
                spacing: 2
                Text {
                    width: parent.width
                    bottomPadding: 8
                    text: tile.sheetTitle
                    wrapMode: Text.WordWrap
                    font: Theme.titleMedium
                    color: Theme.onSurface
                }
                Repeater {
                    model: tile.choices
                    delegate: RadioDelegate {
                        id: option
                        required property var modelData
                        required property int index
                        objectName: "choice" + index
                        width: sheetColumn.width
                        text: modelData.label
                        checked: modelData.value === tile.value
                        font: Theme.bodyLarge
                        onClicked: {
                            sheet.close()
                            tile.chosen(modelData.value)
                        }
                        background: Rectangle {
                            radius: 10
                            color: option.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent"
                            border.width: option.visualFocus ? 2 : 0
                            border.color: Theme.onSurface
                        }
                        contentItem: Text {
                            leftPadding: 4
                            rightPadding: option.indicator.width + 12
                            text: option.text
                            font: option.font
                            color: Theme.onSurface
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.WordWrap
                        }
                        indicator: Rectangle {
                            x: option.width - width - option.rightPadding
                            y: (option.height - height) / 2
                            width: 22; height: 22; radius: 11
                            color: "transparent"
                            border.width: 2
                            border.color: option.checked ? Theme.primary : Theme.outline
                            Rectangle {
                                anchors.centerIn: parent
                                width: 10; height: 10; radius: 5
                                color: Theme.primary
                                visible: option.checked
                            }
                        }
                    }
                }
            }
        }
    }
}
