import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Usage

// The ring of the period's shares (mobile against Wi‑Fi & Ethernet, or download against upload)
// with the total in its centre, and the legend with the average per day or month. The ring grows
// anew when the period or the filter changes, not on a quiet refresh.
GlassCard {
    id: card

    required property UsageController usage
    readonly property bool networks: usage.showNetworks
    readonly property int filter: usage.effectiveFilter
    readonly property real first: networks ? (filter === UsageController.Wifi ? 0 : usage.mobileTotal) : usage.downSum
    readonly property real second: networks ? (filter === UsageController.Mobile ? 0 : usage.wifiTotal) : usage.upSum
    readonly property string growKey: usage.title + "|" + filter

    property real progress: 0
    NumberAnimation {
        id: grow
        target: card; property: "progress"
        from: 0; to: 1; duration: 1000; easing.type: Easing.OutCubic
    }
    onGrowKeyChanged: grow.restart()
    Component.onCompleted: grow.restart()

    padding: 18

    Row {
        id: row
        width: parent.width
        spacing: card.width < 300 ? 14 : 20

        Item {
            id: ring
            readonly property real side: Math.max(88, Math.min(116, 0.36 * card.width))
            width: side
            height: side
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Graphic
            //: The summary ring as a screen reader says it: %1 the mobile data, %2 the Wi‑Fi and Ethernet data.
            Accessible.name: card.networks
                ? qsTr("Mobile %1, Wi‑Fi & Ethernet %2").arg(Ui.bytes(card.usage.mobileTotal)).arg(Ui.bytes(card.usage.wifiTotal))
                //: The summary ring as a screen reader says it: %1 the data downloaded, %2 the data uploaded.
                : qsTr("Download %1, upload %2").arg(Ui.bytes(card.usage.downSum)).arg(Ui.bytes(card.usage.upSum))
            UsageDonut {
                objectName: "donut"
                anchors.fill: parent
                first: card.first
                second: card.second
                progress: card.progress
                firstColor: Theme.accent
                secondColor: Theme.upload
                trackColor: Qt.alpha(Theme.onSurface, 0.07)
            }
            Column {
                anchors.centerIn: parent
                width: ring.side - 36
                ReadableText {
                    objectName: "ringTotal"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Ui.bytes(card.usage.grandTotal * card.progress)
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.titleMedium.pixelSize
                    font.weight: Font.ExtraBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    maximumLineCount: 1
                    color: Theme.onSurface
                }
                ReadableText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    //: Under the figure in the middle of the summary ring: the period's total. Short.
                    text: qsTr("total")
                    font: Theme.labelSmall
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    color: Theme.onSurfaceVariant
                }
            }
        }

        // The legend: one line per entry, or the label above its figure when one does not fit.
        Column {
            id: legend
            width: row.width - ring.width - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            readonly property var entries: {
                const list = []
                if (card.networks) {
                    if (card.filter !== UsageController.Wifi)
                        list.push({ label: qsTr("Mobile"), value: card.usage.mobileTotal, color: Theme.accent })
                    if (card.filter !== UsageController.Mobile)
                        list.push({ label: qsTr("Wi‑Fi & Ethernet"), value: card.usage.wifiTotal, color: Theme.upload })
                } else {
                    //: In the summary card's legend: the data downloaded in the period.
                    list.push({ label: qsTr("Download"), value: card.usage.downSum, color: Theme.accent })
                    //: In the summary card's legend: the data uploaded in the period.
                    list.push({ label: qsTr("Upload"), value: card.usage.upSum, color: Theme.upload })
                }
                list.push({ label: card.usage.averageLabel, value: card.usage.average, color: Theme.onSurfaceVariant, muted: true })
                return list
            }
            FontMetrics { id: labelMetrics; font: Theme.bodyMedium }
            FontMetrics {
                id: figureMetrics
                font.family: Theme.bodyFont; font.pixelSize: Theme.bodyMedium.pixelSize; font.weight: Font.ExtraBold
            }
            // Each label above its figure when one would not fit beside it whole (none is cut short).
            readonly property bool stacked: entries.some(entry =>
                labelMetrics.advanceWidth(entry.label) + 26 + figureMetrics.advanceWidth(Ui.bytes(entry.value)) > legend.width)

            Repeater {
                model: legend.entries
                delegate: Item {
                    id: entry
                    required property var modelData
                    width: legend.width
                    height: legend.stacked ? stackedColumn.implicitHeight : Math.max(label.implicitHeight, figure.implicitHeight)
                    Rectangle {
                        width: 10; height: 10; radius: 5
                        color: entry.modelData.color
                        y: legend.stacked ? 0.7 * Theme.bodyMedium.pixelSize - 5 + 2
                                          : (entry.height - height) / 2
                    }
                    ReadableText {
                        id: label
                        visible: !legend.stacked
                        x: 18
                        width: entry.width - 18 - 8 - figure.implicitWidth
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        font: Theme.bodyMedium
                        elide: Text.ElideRight
                        color: Theme.onSurfaceVariant
                    }
                    ReadableText {
                        id: figure
                        visible: !legend.stacked
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: Ui.bytes(entry.modelData.value)
                        font.family: Theme.bodyFont
                        font.pixelSize: Theme.bodyMedium.pixelSize
                        font.weight: Font.ExtraBold
                        color: entry.modelData.muted === true ? Theme.onSurfaceVariant : Theme.onSurface
                    }
                    Column {
                        id: stackedColumn
                        visible: legend.stacked
                        x: 18
                        width: entry.width - 18
                        WordWrapText {
                            width: parent.width
                            text: entry.modelData.label
                            baseFont: Theme.bodyMedium
                            color: Theme.onSurfaceVariant
                        }
                        ReadableText {
                            width: parent.width
                            text: Ui.bytes(entry.modelData.value)
                            font.family: Theme.bodyFont
                            font.pixelSize: Theme.bodyMedium.pixelSize
                            font.weight: Font.ExtraBold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            maximumLineCount: 1
                            color: Theme.onSurface
                        }
                    }
                }
            }
        }
    }
}
