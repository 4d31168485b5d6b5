import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.Widgets

// One result in full: its date and time, then a row per figure. Compact (label above value)
// when narrow.
Column {
    id: details
    property var result: ({})
    readonly property bool compact: width < 300 * Math.max(1, Math.min(2, Ui.textScale))
    spacing: 0

    function tintOf(row) {
        return row.tint === "download" ? Theme.downloadText : row.tint === "upload" ? Theme.uploadText : Theme.onSurfaceVariant
    }
    function iconOf(row) {
        const icon = row.icon ?? ""
        return icon.startsWith("net:") ? Ui.networkIcon(icon.slice(4)) : icon
    }

    TextEdit {
        // Selectable, and read as the text it holds.
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        objectName: "detailsHeading"
        width: parent.width
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        text: details.result.heading ?? ""
        font: Theme.titleMedium
        color: Theme.onSurface
        bottomPadding: 12
    }
    Repeater {
        model: details.result.rows ?? []
        delegate: Item {
            id: row
            required property var modelData
            readonly property string hint: modelData.hint ?? ""
            width: details.width
            // A row that explains itself (the responsiveness grade) does so on hover or focus.
            activeFocusOnTab: hint !== ""
            // Reached with Tab for its explanation: read as its label and value, then the hint.
            Accessible.role: hint !== "" ? Accessible.StaticText : Accessible.Client
            //: Read by screen readers: %1 a figure's name, %2 its value
            Accessible.name: hint !== "" ? qsTr("%1: %2").arg(modelData.label ?? "").arg(modelData.value ?? "") : ""
            Accessible.description: hint
            HoverHandler { id: rowHover; enabled: row.hint !== "" }
            ToolTip.visible: row.hint !== "" && (rowHover.hovered || row.activeFocus)
            ToolTip.delay: row.activeFocus ? 0 : 400
            ToolTip.text: row.hint
            implicitHeight: modelData.divider ? 24 : (details.compact ? stacked.implicitHeight + 12 : line.implicitHeight + 16)
            Rectangle {
                visible: row.modelData.divider === true
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: Qt.alpha(Theme.onSurface, 0.08)
            }
            RowLayout {
                id: line
                visible: !row.modelData.divider && !details.compact
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 14
                AppIcon { size: 20; name: details.iconOf(row.modelData); color: details.tintOf(row.modelData) }
                ReadableText {
                    // Wrapped, not cut short: a label may run longer in another language.
                    Layout.maximumWidth: details.width / 2
                    text: row.modelData.label ?? ""
                    font: Theme.bodyLarge
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                TextEdit {
                    // Selectable, and read as the text it holds.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: true
                    Layout.leftMargin: 2
                    readOnly: true
                    selectByMouse: true
                    horizontalAlignment: TextEdit.AlignRight
                    wrapMode: TextEdit.Wrap
                    text: row.modelData.value ?? ""
                    font.family: Theme.titleMedium.family
                    font.pixelSize: Theme.titleMedium.pixelSize
                    font.weight: Font.Black
                    color: row.modelData.tint ? details.tintOf(row.modelData) : Theme.onSurface
                }
            }
            RowLayout {
                id: stacked
                visible: !row.modelData.divider && details.compact
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 14
                AppIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 2; size: 20; name: details.iconOf(row.modelData); color: details.tintOf(row.modelData) }
                Column {
                    Layout.fillWidth: true
                    ReadableText { text: row.modelData.label ?? ""; font: Theme.bodyMedium; color: Theme.onSurfaceVariant }
                    TextEdit {
                        // Selectable, and read as the text it holds.
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        text: row.modelData.value ?? ""
                        font.family: Theme.titleMedium.family
                        font.pixelSize: Theme.titleMedium.pixelSize
                        font.weight: Font.Black
                        color: row.modelData.tint ? details.tintOf(row.modelData) : Theme.onSurface
                    }
                }
            }
        }
    }
}
