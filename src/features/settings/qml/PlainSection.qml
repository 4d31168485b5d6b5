import QtQuick
import Korvane.Widgets

// A titled section of the Settings page whose content brings its own cards.
Column {
    id: plain
    property string title
    default property alias content: holder.data
    width: parent ? parent.width : 0
    spacing: 8
    SectionTitle { width: parent.width; text: plain.title }
    Column { id: holder; width: parent.width }
    Item { width: 1; height: 14 }
}
