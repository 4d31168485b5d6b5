import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.SpeedTest

// The newest stored result in one line, or what a test measures when there is none.
Item {
    id: last
    required property SpeedTestPage page
    implicitHeight: page.hasHistory ? row.implicitHeight : about.implicitHeight
    width: parent ? parent.width : 0

    ReadableText {
        id: about
        visible: !last.page.hasHistory
        width: parent.width
        //: Shown before the first test; Cloudflare is the provider's name
        text: qsTr("Measures ping, jitter, download and upload using Cloudflare’s global network")
        wrapMode: Text.WordWrap
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
    RowLayout {
        id: row
        visible: last.page.hasHistory
        width: parent.width
        spacing: 10
        AppIcon { size: 18; name: "history"; color: Theme.onSurfaceVariant }
        ReadableText { Layout.fillWidth: true; text: last.page.lastTestLine; elide: Text.ElideRight; font: Theme.bodyMedium; color: Theme.onSurface }
        AppIcon { size: 14; name: "arrowDown"; color: Theme.download }
        ReadableText { text: last.page.lastDown; font: Theme.titleSmall; color: Theme.downloadText }
        AppIcon { size: 14; name: "arrowUp"; color: Theme.upload }
        ReadableText { text: last.page.lastUp; font: Theme.titleSmall; color: Theme.uploadText }
    }
}
