import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Networks
import Korvane.Usage

// The period's networks, largest first: each with its icon, name, total and share of the period.
// Choosing one narrows the page to it; choosing it again shows every network.
GlassCard {
    id: card

    required property UsageController usage

    padding: 12

    ReadableText {
        x: 6
        width: parent.width - 12
        bottomPadding: 6
        //: The title of the card listing the period's networks.
        text: qsTr("Networks")
        font: Theme.titleSmall
        color: Theme.onSurface
    }
    Repeater {
        model: card.usage.networks
        delegate: ItemDelegate {
            id: entry
            Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
            focusPolicy: Qt.StrongFocus // a row is reached with Tab like every control
            required property int index
            required property string networkId
            required property string name
            required property string kind
            required property real total
            required property real share
            readonly property bool chosen: card.usage.network === networkId
            objectName: "network" + index
            width: parent.width
            leftPadding: 8
            rightPadding: 8
            topPadding: 8
            bottomPadding: 8
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: chosen
            // The name goes in last: a network's name may hold a "%1" of its own.
            //: A network of the card as a screen reader says it: %3 its name, %1 its data, %2 its
            //: share of the period's traffic in whole percent.
            Accessible.name: qsTr("%3, %1, %2 %").arg(Ui.bytes(total)).arg(Math.round(share * 100)).arg(name)
            onClicked: card.usage.chooseNetwork(networkId)
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                radius: 12
                color: entry.chosen ? Qt.alpha(Theme.accent, 0.14)
                                    : (entry.hovered ? Qt.alpha(Theme.onSurface, 0.04) : "transparent")
                border.width: entry.visualFocus ? 2 : 0
                border.color: Theme.onSurface
            }
            contentItem: ColumnLayout {
                spacing: 6
                RowLayout {
                    spacing: 10
                    AppIcon { size: 18; name: Ui.networkIcon(entry.kind); color: entry.chosen ? Theme.accent : Theme.onSurfaceVariant }
                    Text {
                        Layout.fillWidth: true
                        text: entry.name
                        elide: Text.ElideRight
                        font: Theme.bodyMedium
                        color: Theme.onSurface
                    }
                    Text {
                        text: Ui.bytes(entry.total)
                        font: Theme.bodyFigures(Theme.bodyMedium.pixelSize, Font.DemiBold)
                        color: Theme.onSurface
                    }
                    ReadableText {
                        Layout.preferredWidth: shareMetrics.width
                        horizontalAlignment: Text.AlignRight
                        text: Math.round(entry.share * 100) + " %"
                        font: Theme.bodyFigures(Theme.bodySmall.pixelSize, Font.Normal)
                        color: Theme.onSurfaceVariant
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: 28
                    height: 4
                    radius: 2
                    color: Qt.alpha(Theme.onSurface, 0.08)
                    Rectangle {
                        width: Math.max(0, Math.min(1, entry.share)) * parent.width
                        height: parent.height
                        radius: 2
                        color: entry.chosen ? Theme.accent : Qt.alpha(Theme.onSurface, 0.45)
                    }
                }
            }
        }
    }
    TextMetrics { id: shareMetrics; font: Theme.bodyFigures(Theme.bodySmall.pixelSize, Font.Normal); text: "100 %" }
}
