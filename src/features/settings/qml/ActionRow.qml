import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// A settings row that does something when chosen: an icon, a title and an optional subtitle.
ItemDelegate {
    id: action
    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
    focusPolicy: Qt.StrongFocus // a row is reached with Tab like every control
    property string title
    property string subtitle
    property string iconName
    property color tint: Theme.onSurfaceVariant
    width: parent ? parent.width : 0
    implicitHeight: Math.max(56, texts.implicitHeight + 20)
    leftPadding: 18
    rightPadding: 14
    Accessible.name: title
    background: Rectangle {
        color: action.hovered ? Qt.alpha(Theme.onSurface, 0.04) : "transparent"
        radius: 8
        border.width: action.visualFocus ? 2 : 0
        border.color: Theme.onSurface
    }
    contentItem: RowLayout {
        spacing: 14
        AppIcon { size: 20; name: action.iconName; color: action.tint }
        Column {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Text { width: parent.width; text: action.title; font: Theme.bodyLarge; color: action.tint === Theme.error ? Theme.error : Theme.onSurface; wrapMode: Text.WordWrap }
            Text {
                visible: action.subtitle !== ""
                width: parent.width
                text: action.subtitle
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
    }
}

