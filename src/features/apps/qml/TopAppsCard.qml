import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Apps

// "Top apps now": the applications that moved the most over the last second, each with its
// download and upload rate, and what the interfaces counted besides.
GlassCard {
    id: card
    objectName: "topAppsCard"

    required property QtObject apps // the top-apps controller
    property bool bits: false

    padding: 18

    function rate(bytesPerSecond) {
        const parts = Ui.liveSpeed(bits, bytesPerSecond)
        return parts.value + "\u00a0" + parts.unit
    }

    component RateRow: RowLayout {
        id: row
        property string name
        property real rx: 0
        property real tx: 0
        default property alias icon: iconSlot.data
        width: parent ? parent.width : 0
        spacing: 10
        Item { id: iconSlot; Layout.preferredWidth: 28; Layout.preferredHeight: 28 }
        ReadableText {
            Layout.fillWidth: true
            text: row.name
            font: Theme.bodyMedium
            color: Theme.onSurface
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        ReadableText {
            Layout.preferredWidth: card.width < 460 ? 72 : 86
            horizontalAlignment: Text.AlignRight
            text: "↓ " + card.rate(row.rx)
            font: Theme.labelMedium
            color: Theme.download
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
        }
        ReadableText {
            Layout.preferredWidth: card.width < 460 ? 72 : 86
            horizontalAlignment: Text.AlignRight
            text: "↑ " + card.rate(row.tx)
            font: Theme.labelMedium
            color: Theme.upload
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
        }
    }

    //: The card's title: the applications using the network most at this moment.
    ReadableText { text: qsTr("Top apps now"); font: Theme.labelLarge; color: Theme.onSurfaceVariant }
    Item { width: 1; height: 10 }
    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: card.apps.apps
            delegate: RateRow {
                required property var modelData
                name: modelData.app
                rx: modelData.rx
                tx: modelData.tx
                ApplicationIcon { anchors.fill: parent; app: modelData.app; color: Theme.primary }
            }
        }
        RateRow {
            //: The card's last row: the traffic not told apart by application.
            name: qsTr("Other (UDP, system, other users)")
            rx: card.apps.otherRx
            tx: card.apps.otherTx
            AppIcon { anchors.centerIn: parent; size: 20; strokeWidth: 2.0; name: "globe"; color: Theme.onSurfaceVariant }
        }
        ReadableText {
            visible: text !== ""
            width: parent.width
            //: %1: why, as the system says it.
            text: card.apps.error !== "" ? qsTr("Couldn’t read the connections: %1").arg(card.apps.error)
                  //: Until the first second of traffic is measured.
                  : card.apps.measured ? "" : qsTr("Measuring…")
            wrapMode: Text.WordWrap
            font: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
    }
}
