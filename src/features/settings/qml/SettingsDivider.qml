import QtQuick
import Korvane.Widgets

// The hairline between the rows of a settings card.
Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Qt.alpha(Theme.onSurface, 0.08)
}
