import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls
import Korvane.Widgets

// A sheet from the bottom with a title and one radio row per value; choosing one (also the one
// already set) closes it and calls `chosen`; closing it otherwise changes nothing.
Drawer {
    id: sheet
    property string title
    property var choices: []        // [{value, label}]
    property var value              // the value set now: its row is checked
    signal chosen(var value)
    objectName: "choiceSheet"
    Accessible.name: title
    edge: Qt.BottomEdge
    parent: Overlay.overlay
    width: parent ? parent.width : 480
    height: Math.min(sheetColumn.implicitHeight + 32, (parent ? parent.height : 600) * 0.8)
    Component.onCompleted: Dialogs.track(sheet)
    // Opened, the focus is on the choice set now (the first when none is), inside the sheet.
    focus: true
    onOpened: {
        const rows = Array.from({ length: choiceRows.count }, (_, i) => choiceRows.itemAt(i))
        const row = rows.find(r => r && r.checked) ?? rows[0]
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }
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
            ReadableText {
                width: parent.width
                bottomPadding: 8
                text: sheet.title
                wrapMode: Text.WordWrap
                font: Theme.titleMedium
                color: Theme.onSurface
            }
            Repeater {
                id: choiceRows
                model: sheet.choices
                delegate: RadioDelegate {
                    id: option
                    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                    focusPolicy: Qt.StrongFocus // each choice is reached with Tab
                    required property var modelData
                    required property int index
                    objectName: "choice" + index
                    width: sheetColumn.width
                    text: modelData.label
                    checked: modelData.value === sheet.value
                    font: Theme.bodyLarge
                    onClicked: {
                        sheet.close()
                        sheet.chosen(modelData.value)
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
