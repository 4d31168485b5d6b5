import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// The sidebar's foot: the speeds now, the network and today's total.
Rectangle {
    id: footerBox
    required property Item home
    readonly property bool bits: footerBox.home.settings.meterBits
    implicitHeight: footer.implicitHeight + 28
    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: Qt.alpha(Theme.outlineVariant, 0.12)
    function speed(v) { const p = Ui.liveSpeed(bits, v); return p.value + " " + p.unit }
    ColumnLayout {
        id: footer
        x: 14; y: 14
        width: parent.width - 28
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            //: Heading in capitals over the speeds of this moment, in the sidebar's foot
            ReadableText { text: qsTr("NOW"); font.family: Theme.bodyFont; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 1.2; color: Theme.onSurfaceVariant }
            Item { Layout.fillWidth: true }
            AppIcon { size: 14; name: Ui.networkIcon(footerBox.home.live.net); color: Theme.onSurfaceVariant }
            ReadableText {
                Layout.maximumWidth: 120
                text: Ui.networkLabel(footerBox.home.live.net)
                elide: Text.ElideRight
                font: Theme.labelSmall
                color: Theme.onSurfaceVariant
            }
        }
        Repeater {
            model: [true, false]
            delegate: RowLayout {
                required property bool modelData
                spacing: 8
                AppIcon { size: 14; strokeWidth: 2.2; name: modelData ? "arrowDown" : "arrowUp"; color: modelData ? Theme.download : Theme.upload }
                ReadableText {
                    text: footerBox.speed(modelData ? footerBox.home.live.rx : footerBox.home.live.tx)
                    //: Read by screen readers: %1 is a speed with its unit
                    Accessible.name: modelData ? qsTr("Download %1").arg(text) : qsTr("Upload %1").arg(text)
                    font: Theme.bodyFigures(14, Font.ExtraBold)
                    color: Theme.onSurface
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Qt.alpha(Theme.outlineVariant, 0.3) }
        RowLayout {
            Layout.fillWidth: true
            //: Label of today's total data used, in the sidebar's foot
            ReadableText { text: qsTr("Today"); font: Theme.labelMedium; color: Theme.onSurfaceVariant }
            Item { Layout.fillWidth: true }
            ReadableText { text: Ui.bytes(footerBox.home.live.todayTotal); font: Theme.bodyFigures(14, Font.Bold); color: Theme.onSurface }
        }
    }
}
