import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// A settings row with a title, an optional subtitle and a switch. The switch shows `checked` as
// the page says it is, never its own last click.
Item {
    id: row

    property string title
    property string subtitle
    property bool checked: false
    signal toggled(bool on)

    implicitHeight: Math.max(56, texts.implicitHeight + 24)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 14
        spacing: 12
        Column {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Text {
                width: parent.width
                text: row.title
                font: Theme.bodyLarge
                color: Theme.onSurface
                wrapMode: Text.WordWrap
            }
            Text {
                visible: row.subtitle !== ""
                width: parent.width
                text: row.subtitle
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
        Switch {
            id: toggle
            Accessible.onToggleAction: { toggle(); toggled() } // which Qt 6.4 leaves undone
            checked: row.checked
            Accessible.name: row.title
            Accessible.description: row.subtitle
            onToggled: {
                row.toggled(checked)
                checked = Qt.binding(() => row.checked)
            }
            indicator: Rectangle {
                implicitWidth: 48; implicitHeight: 28; radius: 14
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                color: toggle.checked ? Theme.primary : Qt.alpha(Theme.onSurface, 0.12)
                border.width: toggle.visualFocus ? 2.5 : (toggle.checked ? 0 : 1.5)
                border.color: toggle.visualFocus ? Theme.onSurface : Theme.outline
                Behavior on color { ColorAnimation { duration: 150 } }
                Rectangle {
                    width: toggle.checked ? 20 : 14; height: width; radius: width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    x: toggle.checked ? parent.width - width - 4 : 7
                    color: toggle.checked ? Theme.onPrimary : Theme.outline
                    Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                }
            }
        }
    }
}
