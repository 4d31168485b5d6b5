import QtQuick
import Korvane.Widgets

// An upper-case heading above a group of cards.
Item {
    id: title
    property string text
    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 18
    ReadableText {
        id: label
        x: 4
        y: 8
        width: title.width - 8
        text: title.text.toUpperCase()
        font.family: Theme.bodyFont
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 1.4
        color: Theme.onSurfaceVariant
        elide: Text.ElideRight
    }
}
