import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// A row of the support sections: icon, title and subtitle, and a chevron.
ItemDelegate {
    id: row
    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
    focusPolicy: Qt.StrongFocus // a row is reached with Tab like every control
    property string title
    property string subtitle
    property string iconName

    width: parent ? parent.width : 0
    implicitHeight: Math.max(60, texts.implicitHeight + 22)
    leftPadding: 18
    rightPadding: 14
    Accessible.name: title
    Accessible.description: subtitle
    background: Rectangle {
        color: row.hovered ? Qt.alpha(Theme.onSurface, 0.04) : "transparent"
        radius: 8
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.onSurface
    }
    contentItem: RowLayout {
        spacing: 14
        AppIcon { size: 22; name: row.iconName; color: Theme.accent }
        Column {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Text { width: parent.width; text: row.title; font: Theme.bodyLarge; color: Theme.onSurface; wrapMode: Text.WordWrap }
            Text {
                width: parent.width
                text: row.subtitle
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
        AppIcon { size: 18; name: "chevronRight"; color: Theme.onSurfaceVariant }
    }
}
