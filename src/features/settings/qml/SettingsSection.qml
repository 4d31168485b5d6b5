import QtQuick
import Korvane.Widgets

// A titled section of the Settings page: its rows in one card.
Column {
    id: section
    property string title
    default property alias content: card.content
    width: parent ? parent.width : 0
    spacing: 8
    SectionTitle { width: parent.width; text: section.title }
    GlassCard {
        id: card
        width: parent.width
        padding: 4
    }
    Item { width: 1; height: 14 }
}
