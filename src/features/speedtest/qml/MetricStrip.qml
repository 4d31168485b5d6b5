import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.SpeedTest

// Ping, jitter, down and up in four equal cells; the phase being measured is highlighted. All
// cells share one text scale so that every label, unit and "888.8" fits.
GlassCard {
    id: strip
    required property SpeedTestPage page
    padding: 8

    readonly property real cell: (width - 2 * padding - 3) / 4 - 8
    readonly property var units: [qsTranslate("Units", "ms"), qsTranslate("Units", "Mbps"), qsTranslate("Units", "MB/s")]
    readonly property var labels: [pingLabel, jitterLabel, downLabel, upLabel]
    //: A measure of the speed test: the latency
    readonly property string pingLabel: qsTr("Ping")
    //: A measure of the speed test: how much the latency varies
    readonly property string jitterLabel: qsTr("Jitter")
    //: A measure of the speed test, cut short for space: the download speed
    readonly property string downLabel: qsTr("Down")
    //: A measure of the speed test, cut short for space: the upload speed
    readonly property string upLabel: qsTr("Up")
    readonly property real textScale: Math.min(1,
        Ui.fitTextScaler(labels, Theme.labelMedium, cell - 16),
        Ui.fitTextScaler([Ui.number(888.8, 1)], Theme.titleLarge, cell),
        Ui.fitTextScaler(units, Theme.labelSmall, cell))

    component Cell: Item {
        id: c
        property string label
        property string icon
        property color tint
        property string value
        property string unit
        property bool highlighted: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: column.implicitHeight + 16
        // Read as one text: "Ping: 12 ms" ("Ping: --" before it is measured).
        Accessible.role: Accessible.StaticText
        //: Read by screen readers: %1 a measure's name, %2 its figure ("--" before it is measured)
        Accessible.name: value === "--" ? qsTr("%1: %2").arg(label).arg(value)
                                        //: Read by screen readers: %1 a measure's name, %2 its figure, %3 the unit
                                        : qsTr("%1: %2 %3").arg(label).arg(value).arg(unit)
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.alpha(c.tint, c.highlighted ? 0.14 : 0)
            Behavior on color { ColorAnimation { duration: 300 } }
        }
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 2
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; name: c.icon; color: c.tint }
                Text {
                    text: c.label
                    font.family: Theme.labelMedium.family
                    font.pixelSize: Math.floor(Theme.labelMedium.pixelSize * strip.textScale)
                    font.weight: Font.DemiBold
                    color: Theme.onSurfaceVariant
                }
            }
            Text {
                id: valueText
                anchors.horizontalCenter: parent.horizontalCenter
                text: c.value
                font: Theme.displayFigures(Math.floor(Theme.titleLarge.pixelSize * strip.textScale), Font.Black)
                color: Theme.onSurface
                Behavior on text {
                    SequentialAnimation {
                        NumberAnimation { target: valueText; property: "opacity"; to: 0.3; duration: 100 }
                        PropertyAction {}
                        NumberAnimation { target: valueText; property: "opacity"; to: 1; duration: 150 }
                    }
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: c.unit
                font.family: Theme.labelSmall.family
                font.pixelSize: Math.floor(Theme.labelSmall.pixelSize * strip.textScale)
                color: Theme.onSurfaceVariant
            }
        }
    }
    component Divider: Rectangle {
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        color: Qt.alpha(Theme.onSurface, 0.08)
    }

    RowLayout {
        width: parent.width
        spacing: 0
        Cell { label: strip.pingLabel; icon: "timer"; tint: Theme.muted; value: strip.page.pingText; unit: strip.units[0]; highlighted: strip.page.phase === SpeedTestPage.Latency }
        Divider {}
        Cell { label: strip.jitterLabel; icon: "pulse"; tint: Theme.muted; value: strip.page.jitterText; unit: strip.units[0] }
        Divider {}
        Cell { label: strip.downLabel; icon: "arrowDown"; tint: Theme.download; value: strip.page.downText; unit: strip.page.unitText; highlighted: strip.page.phase === SpeedTestPage.Download }
        Divider {}
        Cell { label: strip.upLabel; icon: "arrowUp"; tint: Theme.upload; value: strip.page.upText; unit: strip.page.unitText; highlighted: strip.page.phase === SpeedTestPage.Upload }
    }
}
