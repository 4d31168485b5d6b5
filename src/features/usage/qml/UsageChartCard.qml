import QtQuick
import Korvane.Widgets
import Korvane.Usage

// The bar chart under a line that says what to do, or what the selected bar holds.
GlassCard {
    id: card

    required property UsageController usage
    property real chartHeight: 300

    padding: 18

    ReadableText {
        id: headline
        objectName: "chartHeadline"
        width: parent.width
        text: card.usage.headline
        wrapMode: Text.WordWrap
        font.family: Theme.bodyFont
        font.pixelSize: Theme.labelLarge.pixelSize
        font.weight: Font.Bold
        color: card.usage.headlineSelected ? Theme.onSurface : Theme.onSurfaceVariant
        onTextChanged: crossFade.restart()
        NumberAnimation { id: crossFade; target: headline; property: "opacity"; from: 0.2; to: 1; duration: 200 }
    }
    Item { width: 1; height: 12 }
    UsageBarChart {
        objectName: "barChart"
        width: parent.width
        height: card.chartHeight
        usage: card.usage
    }
}
