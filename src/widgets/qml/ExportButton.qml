import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Korvane.Widgets

// "Export…": asks where to save through the desktop's save dialog, then has the page's export
// write the file there and tells how it went. `compact` shows only the icon, its words as the tip.
AbstractButton {
    id: button
    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone

    required property CsvExport csvExport
    property bool compact: false

    //: Button: saves what the page shows as a CSV file, after asking where
    text: qsTr("Export…")
    enabled: !csvExport.saving
    focusPolicy: Qt.TabFocus
    implicitHeight: compact ? 40 : 34
    implicitWidth: compact ? 40 : label.implicitWidth + 24
    Accessible.role: Accessible.Button
    Accessible.name: text
    ToolTip.visible: compact && hovered
    ToolTip.delay: 500
    ToolTip.text: text
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    onClicked: {
        const file = String(csvExport.suggestedFile())
        dialog.currentFolder = file.substring(0, file.lastIndexOf("/"))
        dialog.selectedFile = file
        dialog.open()
    }

    background: Rectangle {
        radius: height / 2
        color: button.hovered && button.enabled ? Qt.alpha(Theme.onSurface, 0.06) : "transparent"
        border.width: button.visualFocus ? 2.5 : button.compact ? 0 : 1
        border.color: button.visualFocus ? Theme.onSurface : Theme.outlineVariant
    }
    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: button.compact ? 20 : 16
                name: "export"
                color: button.enabled ? Theme.onSurface : Qt.alpha(Theme.onSurface, 0.3)
            }
            Text {
                visible: !button.compact
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.family: Theme.bodyFont
                font.pixelSize: Theme.labelLarge.pixelSize
                font.weight: Font.Bold
                color: button.enabled ? Theme.onSurface : Qt.alpha(Theme.onSurface, 0.3)
            }
        }
    }

    FileDialog {
        id: dialog
        objectName: "exportDialog"
        title: qsTr("Export as CSV")
        //: Button of the save dialog that writes the CSV file
        acceptLabel: qsTr("Save")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "csv"
        //: File type choices of the save dialog: keep the patterns in parentheses as they are
        nameFilters: [qsTr("CSV files (*.csv)"), qsTr("All files (*)")]
        onAccepted: button.csvExport.save(selectedFile)
    }

    Connections {
        target: button.csvExport
        function onFinished(ok, message) { Snacks.show(message) }
    }
}
