import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.SpeedTest

// The newest six results beside the ring (wide, idle), then the hint how to start a test.
Column {
    id: recent
    required property SpeedTestPage page
    spacing: 12

    readonly property real rowWidth: width - 32
    readonly property real textScale: {
        const whens = page.recent.map(r => r.when)
        return whens.length ? Math.min(1, Ui.fitTextScaler(whens, Theme.bodyMedium, rowWidth * 5 / 14 - 26)) : 1
    }

    ReadableText {
        visible: !recent.page.hasHistory
        width: parent.width
        //: Shown before the first test; Cloudflare is the provider's name
        text: qsTr("Measures ping, jitter, download and upload using Cloudflare’s global network")
        wrapMode: Text.WordWrap
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
    GlassCard {
        visible: recent.page.hasHistory
        width: parent.width
        padding: 16
        Column {
            width: parent.width
            spacing: 10
            RowLayout {
                width: parent.width
                ReadableText { Layout.fillWidth: true; text: qsTr("Recent tests"); font: Theme.titleSmall; color: Theme.onSurface }
                ReadableText { text: recent.page.unitText; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
            }
            Repeater {
                model: recent.page.recent
                delegate: RowLayout {
                    required property var modelData
                    width: parent.width
                    spacing: 8
                    readonly property font rowFont: Theme.bodyFigures(Math.floor(Theme.bodyMedium.pixelSize * recent.textScale),
                                                                       Theme.bodyMedium.weight)
                    AppIcon { size: 16; name: Ui.networkIcon(modelData.net); color: Theme.onSurfaceVariant }
                    ReadableText { Layout.preferredWidth: recent.rowWidth * 5 / 14 - 26; text: modelData.when; font: parent.rowFont; color: Theme.onSurface; elide: Text.ElideRight }
                    ReadableText { Layout.fillWidth: true; text: "↓ " + modelData.down; font: parent.rowFont; color: Theme.downloadText }
                    ReadableText { Layout.fillWidth: true; text: "↑ " + modelData.up; font: parent.rowFont; color: Theme.uploadText }
                    ReadableText { text: modelData.ping; font: parent.rowFont; color: Theme.onSurfaceVariant }
                }
            }
        }
    }
    ReadableText {
        width: parent.width
        //: %1: the name on the round start button ("GO"); Ctrl+R is the keyboard shortcut
        text: qsTr("Click %1 or press Ctrl+R to start a test").arg(qsTranslate("GoCircle", "GO"))
        wrapMode: Text.WordWrap
        font: Theme.bodySmall
        color: Theme.onSurfaceVariant
    }
}
