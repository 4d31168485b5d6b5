import QtQuick
import Korvane.Widgets
import Korvane.SpeedTest

// What the ring holds: GO when idle, the phase and its live figure, the result, or the failure.
Item {
    id: centre
    required property SpeedTestPage page
    readonly property int phase: page.phase
    signal start

    // The live number eases towards each new reading (on the paced clock).
    RollingValue { id: rolledLive; target: centre.page.live; duration: 420 }
    readonly property real shownLive: rolledLive.shown
    // The finished download counts up from 0.
    property real countedDownload: 0
    NumberAnimation {
        id: countUp
        target: centre; property: "countedDownload"
        from: 0; duration: 1200; easing.type: Easing.OutExpo
    }
    // A view built again over a finished test shows its result at once.
    Component.onCompleted: if (phase === SpeedTestPage.Done) countedDownload = page.resultDownload
    onPhaseChanged: {
        if (phase === SpeedTestPage.Done) {
            countUp.to = page.resultDownload
            countUp.restart()
        }
        swap.restart()
    }
    // Switching contents fades and grows in from 85 %.
    property real shown: 1
    NumberAnimation { id: swap; target: centre; property: "shown"; from: 0; to: 1; duration: 350; easing.type: Easing.OutBack }

    component Label: Row {
        id: label
        property string icon
        property string text
        property color tint
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; name: label.icon; color: label.tint }
        ReadableText {
            text: label.text
            font.family: Theme.bodyFont
            font.pixelSize: 14
            font.weight: Font.Black
            font.letterSpacing: 1.4
            color: label.tint
        }
    }
    component Figure: ReadableText {
        anchors.horizontalCenter: parent.horizontalCenter
        font: Theme.displayFigures(64, Font.Black)
        color: Theme.onSurface
    }
    component Caption: ReadableText {
        anchors.horizontalCenter: parent.horizontalCenter
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }

    // Scaled down to fit: the whole centre when idle, two thirds of it otherwise.
    readonly property real room: phase === SpeedTestPage.Idle ? width : width * 2 / 3
    Item {
        anchors.centerIn: parent
        width: content.width
        height: content.height
        opacity: centre.shown
        scale: (0.85 + 0.15 * centre.shown) * Math.min(1, centre.room / Math.max(1, content.width),
                                                        centre.room / Math.max(1, content.height))
        Loader {
            id: content
            sourceComponent: [idle, latency, transfer, transfer, done, failed][centre.phase]
        }
    }

    Component {
        id: idle
        GoCircle { objectName: "goCircle"; onStart: centre.start() }
    }
    Component {
        id: latency
        Column {
            spacing: 4
            //: The ring's label while the latency is measured; written in capitals where the language has them
            Label { text: qsTr("PING"); icon: "timer"; tint: Theme.muted }
            Figure { text: centre.page.pingText }
            //: Milliseconds
            Caption { text: qsTranslate("Units", "ms") }
            PhaseDots { anchors.horizontalCenter: parent.horizontalCenter; active: 0 }
        }
    }
    Component {
        id: transfer
        Column {
            readonly property bool down: centre.phase === SpeedTestPage.Download
            spacing: 4
            Label {
                icon: parent.down ? "arrowDown" : "arrowUp"
                //: The ring's label while the download (upload) is measured; in capitals where the language has them
                text: parent.down ? qsTr("DOWNLOAD") : qsTr("UPLOAD")
                tint: parent.down ? Theme.downloadText : Theme.uploadText
            }
            Figure {
                objectName: "liveFigure"
                text: centre.page.speedNumber(centre.shownLive)
                Accessible.name: centre.page.speedNumber(centre.page.live) // the reading, not each frame
            }
            Caption { text: centre.page.unitText }
            PhaseDots { anchors.horizontalCenter: parent.horizontalCenter; active: parent.down ? 1 : 2 }
        }
    }
    Component {
        id: done
        Column {
            spacing: 4
            //: The ring's label when the test has finished; in capitals where the language has them
            Label { text: qsTr("COMPLETE"); icon: "check"; tint: Theme.accentText }
            Figure {
                text: centre.page.speedNumber(centre.countedDownload)
                Accessible.name: centre.page.speedNumber(centre.page.resultDownload) // not the count-up
                color: Theme.downloadText
            }
            //: Under the finished test's download figure; %1: its unit ("Mbps", "MB/s")
            Caption { text: qsTr("%1 download").arg(centre.page.unitText) }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; name: "arrowUp"; color: Theme.upload }
                ReadableText { text: centre.page.uploadResultText; font: Theme.titleMedium; color: Theme.uploadText }
            }
        }
    }
    Component {
        id: failed
        Column {
            spacing: 8
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; name: "warning"; color: Theme.error }
            ReadableText { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Test failed"); font: Theme.titleLarge; color: Theme.onSurface }
        }
    }
}
