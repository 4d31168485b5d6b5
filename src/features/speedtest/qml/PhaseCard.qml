import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.SpeedTest

// Under or beside the ring: the live graph while testing, the two result graphs when done, the
// error when failed, and (narrow, idle) the last result.
GlassCard {
    id: card
    required property SpeedTestPage page
    property bool showLastResult: false
    readonly property int phase: page.phase
    padding: 16
    visible: phase !== SpeedTestPage.Idle || showLastResult
    // The card grows or shrinks to a new content over 400 ms.
    height: shownHeight
    property real shownHeight: implicitHeight
    Behavior on shownHeight { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }

    // A new content fades in; the failure card shakes once.
    property real shown: 1
    NumberAnimation { id: fade; target: card; property: "shown"; from: 0; to: 1; duration: 400 }
    property real shake: 0
    SequentialAnimation {
        id: shaker
        NumberAnimation { target: card; property: "shake"; to: -10; duration: 60 }
        NumberAnimation { target: card; property: "shake"; to: 8; duration: 80 }
        NumberAnimation { target: card; property: "shake"; to: -5; duration: 80 }
        NumberAnimation { target: card; property: "shake"; to: 0; duration: 80 }
    }
    onPhaseChanged: {
        fade.restart()
        if (phase === SpeedTestPage.Failed)
            shaker.restart()
    }
    transform: Translate { x: card.shake }

    Loader {
        width: parent.width
        opacity: card.shown
        sourceComponent: {
            switch (card.phase) {
            case SpeedTestPage.Idle: return lastResult
            case SpeedTestPage.Done: return results
            case SpeedTestPage.Failed: return failure
            default: return liveGraph
            }
        }
    }

    Component {
        id: liveGraph
        Column {
            spacing: 10
            readonly property bool up: card.phase === SpeedTestPage.Upload
            readonly property var series: up ? card.page.upSeries : card.page.downSeries
            RowLayout {
                width: parent.width
                ReadableText { Layout.fillWidth: true; text: qsTr("Live speed"); font: Theme.titleSmall; color: Theme.onSurface }
                Row {
                    visible: card.phase !== SpeedTestPage.Latency
                    spacing: 6
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: parent.parent.parent.up ? Theme.upload : Theme.download }
                    //: The live graph's legend: which direction it shows
                    ReadableText { text: parent.parent.parent.up ? qsTr("Upload") : qsTr("Download"); font: Theme.labelMedium; color: Theme.onSurfaceVariant }
                }
            }
            Item {
                width: parent.width
                height: 90
                AreaChart {
                    anchors.fill: parent
                    visible: parent.parent.series.length > 1
                    series: [parent.parent.series]
                    colors: [parent.parent.up ? Theme.upload : Theme.download]
                    backdrop: card.faceColor
                }
                ReadableText {
                    anchors.centerIn: parent
                    visible: parent.parent.series.length <= 1
                    //: In the live graph while the latency is measured (before it has a speed to show)
                    text: card.phase === SpeedTestPage.Latency ? qsTr("Measuring latency…")
                                                               //: In the live graph before the first speed arrives
                                                               : qsTr("Starting…")
                    font: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }

    component MiniGraph: Column {
        id: mini
        property string title
        property string icon
        property color tint
        property var series: []
        property real value: 0
        spacing: 6
        Row {
            spacing: 4
            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; name: mini.icon; color: mini.tint }
            ReadableText { text: mini.title; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
        }
        ReadableText {
            text: card.page.speedNumber(mini.value)
            font: Theme.displayFigures(22, Font.Black)
            color: Theme.onSurface
        }
        Item {
            width: parent.width
            height: 64
            AreaChart {
                anchors.fill: parent
                visible: mini.series.length >= 2
                series: [mini.series]
                colors: [mini.tint]
                backdrop: card.faceColor
            }
            ReadableText { anchors.centerIn: parent; visible: mini.series.length < 2; text: "—"; font: Theme.titleMedium; color: Theme.onSurfaceVariant }
        }
    }
    Component {
        id: results
        RowLayout {
            spacing: 16
            MiniGraph {
                Layout.fillWidth: true; Layout.preferredWidth: 1
                //: Title of a finished test's download graph
                title: qsTr("Download"); icon: "arrowDown"; tint: Theme.download
                series: card.page.downSeries; value: card.page.resultDownload
            }
            MiniGraph {
                Layout.fillWidth: true; Layout.preferredWidth: 1
                //: Title of a finished test's upload graph
                title: qsTr("Upload"); icon: "arrowUp"; tint: Theme.upload
                series: card.page.upSeries; value: card.page.resultUpload
            }
        }
    }
    Component {
        id: failure
        RowLayout {
            spacing: 12
            AppIcon { size: 22; name: "warning"; color: Theme.error }
            ReadableText { objectName: "errorText"; Layout.fillWidth: true; text: card.page.errorText; wrapMode: Text.WordWrap; font: Theme.bodyMedium; color: Theme.onSurface }
        }
    }
    Component {
        id: lastResult
        LastResult { page: card.page }
    }
}
