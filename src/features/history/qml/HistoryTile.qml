import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// One stored test: network and time, then download, upload and ping. Right click, the Menu key,
// Shift+F10 or Ctrl+Enter open its menu; Delete or Backspace delete it.
FocusScope {
    id: tile
    required property var result
    property bool selected: false
    property bool swipeToDelete: false
    signal clicked
    signal menuRequested(real x, real y)
    signal deleteRequested

    implicitHeight: card.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    //: A stored test as screen readers say it: %1 the network, %2 when, %3 download, %4 upload, %5 the responsiveness grade (A+ to F), %6 ping
    Accessible.name: result.grade ? qsTr("%1, %2, download %3, upload %4, responsiveness grade %5, ping %6")
                                        .arg(result.netLabel).arg(result.when).arg(result.down).arg(result.up)
                                        .arg(result.grade).arg(result.ping)
                                  //: A stored test as screen readers say it: %1 the network, %2 when, %3 download, %4 upload, %5 ping
                                  : qsTr("%1, %2, download %3, upload %4, ping %5")
                                        .arg(result.netLabel).arg(result.when).arg(result.down).arg(result.up)
                                        .arg(result.ping)

    // One line while the figures fit at the user's text size.
    readonly property bool oneLine: Ui.textScale <= 1 || (
        Ui.fitTextScaler([result.down], Theme.titleSmall, 4 * width / 11 - 28) >= Ui.textScale
        && Ui.fitTextScaler(["88 " + qsTranslate("Units", "ms")], Theme.labelLarge, 3 * width / 11 - 20) >= Ui.textScale)

    Keys.onPressed: event => {
        const ctrlEnter = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)
        const shiftF10 = event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)
        if (event.key === Qt.Key_Menu || shiftF10 || ctrlEnter) {
            tile.menuRequested(tile.width / 2, tile.height / 2)
            event.accepted = true
        } else if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) {
            tile.deleteRequested()
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            tile.clicked()
            event.accepted = true
        }
    }

    // Behind a tile swiped to the left: the delete mark.
    Rectangle {
        anchors.fill: parent
        visible: card.x < 0
        radius: 22
        color: Qt.alpha(Theme.error, 0.18)
        AppIcon { anchors.right: parent.right; anchors.rightMargin: 24; anchors.verticalCenter: parent.verticalCenter; size: 22; name: "trash"; color: Theme.error }
    }

    GlassCard {
        id: card
        width: parent.width
        padding: 16
        borderColor: tile.selected ? Qt.alpha(Theme.accent, 0.7) : "transparent"
        Behavior on x { enabled: !drag.active; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Column {
            width: parent.width
            spacing: 12
            RowLayout {
                width: parent.width
                spacing: 6
                AppIcon { size: 16; name: Ui.networkIcon(tile.result.net); color: Theme.onSurfaceVariant }
                Text { Layout.fillWidth: true; text: tile.result.netLabel; elide: Text.ElideRight; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
                Text { text: tile.result.when; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
            }
            RowLayout {
                visible: tile.oneLine
                width: parent.width
                spacing: 0
                component Figure: RowLayout {
                    property string icon
                    property color tint
                    property string text
                    property font font: Theme.titleSmall
                    spacing: 4
                    AppIcon { size: 16; name: parent.icon; color: parent.tint }
                    Text {
                        Layout.fillWidth: true
                        Layout.rightMargin: 8
                        text: parent.text
                        font.family: parent.font.family
                        font.pixelSize: parent.font.pixelSize
                        font.weight: parent.font === Theme.titleSmall ? Font.Black : parent.font.weight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        color: Theme.onSurface
                    }
                }
                Figure { Layout.fillWidth: true; Layout.preferredWidth: 4; icon: "arrowDown"; tint: Theme.download; text: tile.result.down }
                Figure { Layout.fillWidth: true; Layout.preferredWidth: 4; icon: "arrowUp"; tint: Theme.upload; text: tile.result.up }
                Figure { Layout.fillWidth: true; Layout.preferredWidth: 3; icon: "stopwatch"; tint: Theme.muted; text: tile.result.ping; font: Theme.labelLarge }
                GradeBadge { grade: tile.result.grade ?? "" }
            }
            Flow {
                visible: !tile.oneLine
                width: parent.width
                spacing: 16
                Repeater {
                    model: [["arrowDown", Theme.download, tile.result.down], ["arrowUp", Theme.upload, tile.result.up],
                            ["stopwatch", Theme.muted, tile.result.ping]]
                    Row {
                        required property var modelData
                        spacing: 4
                        AppIcon { size: 16; name: modelData[0]; color: modelData[1] }
                        Text { text: modelData[2]; font: Theme.titleSmall; color: Theme.onSurface }
                    }
                }
                GradeBadge { grade: tile.result.grade ?? "" }
            }
        }

        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: { tile.forceActiveFocus(); tile.clicked() }
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => tile.menuRequested(eventPoint.position.x, eventPoint.position.y)
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        DragHandler {
            id: drag
            enabled: tile.swipeToDelete
            yAxis.enabled: false
            xAxis.maximum: 0
            xAxis.minimum: -card.width
            onActiveChanged: {
                if (active)
                    return
                if (card.x < -0.4 * card.width) {
                    card.x = -card.width
                    tile.deleteRequested()
                } else {
                    card.x = 0
                }
            }
        }
    }
    Rectangle {
        anchors.fill: card
        anchors.margins: -3
        visible: tile.activeFocus
        color: "transparent"
        radius: 25
        border.width: 2
        border.color: Theme.onSurface
    }
}
