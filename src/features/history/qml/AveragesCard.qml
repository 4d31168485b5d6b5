import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.History

// The averages of every stored test: three tiles in a row, or a list when they do not fit.
GlassCard {
    id: card
    required property HistoryPage page
    padding: 16

    readonly property var tints: [Theme.download, Theme.upload, Theme.muted]
    readonly property real inner: width - 2 * padding
    readonly property real fitScale: Ui.minTextScaler(
        Ui.fitTextScaler(page.averages.map(a => a.value), Theme.titleMedium, inner / 3 - 8),
        Ui.fitTextScaler(page.averages.map(a => a.label), Theme.labelSmall, inner / 3 - 8))
    readonly property bool inRow: fitScale * 100 >= 0.85 * Ui.textScale * 100

    Column {
        width: parent.width
        spacing: 14
        ReadableText {
            objectName: "averagesHeading"
            text: card.page.averagesHeading
            font.family: Theme.labelLarge.family
            font.pixelSize: Theme.labelLarge.pixelSize
            font.weight: Font.Bold
            color: Theme.onSurfaceVariant
        }
        RowLayout {
            visible: card.inRow
            width: parent.width
            spacing: 8
            Repeater {
                model: card.page.averages
                delegate: StatTile {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: modelData.icon
                    color: card.tints[index]
                    value: modelData.value
                    label: modelData.label
                }
            }
        }
        Column {
            visible: !card.inRow
            width: parent.width
            spacing: 10
            Repeater {
                model: card.page.averages
                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        width: 36; height: 36; radius: 18
                        color: Qt.alpha(card.tints[index], 0.14)
                        AppIcon { anchors.centerIn: parent; size: 18; name: modelData.icon; color: card.tints[index] }
                    }
                    ReadableText { text: modelData.label; font: Theme.bodyMedium; color: Theme.onSurfaceVariant }
                    ReadableText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        text: modelData.value
                        font.family: Theme.titleMedium.family
                        font.pixelSize: Theme.titleMedium.pixelSize
                        font.weight: Font.Black
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        color: Theme.onSurface
                    }
                }
            }
        }
    }
}
