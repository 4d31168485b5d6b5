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
    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
    focusPolicy: Qt.StrongFocus // a row is reached with Tab like every control

    property string title
    property string iconName    // an icon before the title, when set
    property string detail      // text before the value's label ("2.1 GB this month · …")
    property string valueFormat: "%1" // how the value's label is shown after it ("Counts as mobile data: %1")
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
    //: Screen reader name of a choice row: its title, then the value chosen
    Accessible.name: Ui.fill(qsTr("%1, %2"), [title, valueLabel])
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
                text: tile.detail + tile.valueFormat.arg(tile.valueLabel)
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
        AppIcon { size: 18; name: "chevronDown"; color: Theme.onSurfaceVariant }
    }

    ChoiceSheet {
        id: sheet
        title: tile.sheetTitle
        choices: tile.choices
        value: tile.value
        onChosen: value => tile.chosen(value)
    }
}
