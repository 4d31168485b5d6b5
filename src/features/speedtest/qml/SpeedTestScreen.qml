import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.SpeedTest

// The Speed Test page: the ring with GO, the phase and the result; the four measures; the live
// graph; the last or recent results. Wide: ring left, figures right; narrow: one column.
Item {
    id: screen
    required property SpeedTestPage page
    property bool pageActive: true

    readonly property var padding: Ui.pagePadding(Window.width, Window.height)
    readonly property real innerWidth: width - padding.left - padding.right
    readonly property bool wide: Ui.isWideLayout(Window.width, Window.height)
                                 || (Ui.isRoomyLayout(Window.width) && innerWidth >= 560)
    readonly property real ringSize: wide
        ? Math.min((innerWidth - 32) * 5 / 11, 460, Math.max(0.68 * height, 180))
        : Math.min(Math.max(160, Math.min(innerWidth, 340)), Math.max(0.48 * height, 160))
    readonly property int phase: page.phase
    readonly property bool running: phase === SpeedTestPage.Latency || phase === SpeedTestPage.Download
                                    || phase === SpeedTestPage.Upload

    // Each phase and the result, said to screen readers as the test goes.
    Announcement { id: said }
    onPhaseChanged: said.say(phaseWords())
    function phaseWords() {
        switch (phase) {
        //: Said to screen readers as the test begins
        case SpeedTestPage.Latency: return qsTr("Speed test started: measuring ping")
        //: Said to screen readers as the test moves on to the download
        case SpeedTestPage.Download: return qsTr("Measuring download")
        //: Said to screen readers as the test moves on to the upload
        case SpeedTestPage.Upload: return qsTr("Measuring upload")
        case SpeedTestPage.Done:
            //: Said to screen readers when the test ends: %1 the download figure, %2 its unit, %3 the upload with its unit
            return qsTr("Speed test complete: download %1 %2, upload %3")
                .arg(page.speedNumber(page.resultDownload)).arg(page.unitText).arg(page.uploadResultText)
        case SpeedTestPage.Failed:
            //: Said to screen readers when the test fails; %1: why, as the page shows it
            return page.errorText !== "" ? qsTr("Speed test failed: %1").arg(page.errorText)
                                         //: Said to screen readers when the test fails
                                         : qsTr("Speed test failed")
        }
        return ""
    }

    // Ctrl+R, the tray and GO all come here.
    function startTest() { page.start() }

    Connections {
        target: screen.page
        function onMobileConfirmationNeeded() {
            //: The mobile-data dialog's button that runs the speed test anyway
            Dialogs.showConfirmDialog(screen, qsTr("Run test"), "mobile", screen.page.mobileQuestion(),
                                      //: Title of the dialog asked before a speed test on mobile data
                                      qsTr("Use mobile data?"), false,
                confirmed => screen.page.confirmMobile(confirmed))
        }
        function onTestBegan() { scrollBack.restart() }
    }
    NumberAnimation {
        id: scrollBack
        target: flick; property: "contentY"
        to: 0; duration: 400; easing.type: Easing.OutCubic
    }

    component Header: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            WordWrapText {
                // Shrunk to fit rather than cut short: a language may have one long word for it.
                Layout.fillWidth: true
                //: The page's title
                text: qsTr("Speed Test")
                baseFont: Theme.headlineMedium
            }
            Pill {
                icon: Ui.networkIcon(screen.page.networkKind)
                text: Ui.networkLabel(screen.page.networkKind)
            }
        }
        ReadableText {
            id: server
            objectName: "serverLine"
            text: screen.page.serverLine
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            Behavior on text {
                SequentialAnimation {
                    NumberAnimation { target: server; property: "opacity"; to: 0; duration: 150 }
                    PropertyAction {}
                    NumberAnimation { target: server; property: "opacity"; to: 1; duration: 150 }
                }
            }
        }
    }

    component Ring: Item {
        implicitWidth: screen.ringSize
        implicitHeight: screen.ringSize
        readonly property bool upload: screen.phase === SpeedTestPage.Upload
        readonly property bool failed: screen.phase === SpeedTestPage.Failed
        RollingValue { id: rolledProgress; target: screen.page.overallProgress; duration: 350; muted: !screen.pageActive }
        RollingValue { id: rolledFraction; target: screen.page.gauge; duration: 420; muted: !screen.pageActive }
        Orbit {
            anchors.fill: parent
            anchors.margins: -8
            visible: screen.phase === SpeedTestPage.Idle
            color: ring.firstColor
            muted: !screen.pageActive || !Ui.inFront || Ui.reducedMotion
        }
        SpeedRing {
            id: ring
            objectName: "speedRing"
            anchors.fill: parent
            trackColor: Theme.onSurface
            // Eased on the paced clock (about 30 updates a second), not on every display frame:
            // the ring is redrawn in software on most desktops.
            progress: rolledProgress.shown
            fraction: rolledFraction.shown
            firstColor: parent.failed ? Theme.error : parent.upload ? Theme.upload : Theme.download
            secondColor: parent.failed ? Theme.error : parent.upload ? Qt.tint(Theme.upload, Qt.rgba(1, 1, 1, 0.35)) : Theme.accentAlt
            Behavior on firstColor { ColorAnimation { duration: 450 } }
            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTr("Speed test progress")
            //: How far the speed test has got; %1: a whole number from 0 to 100
            Accessible.description: qsTr("%1%").arg(Math.round(100 * screen.page.overallProgress))
        }
        RingCenter {
            anchors.centerIn: parent
            width: parent.width * 0.66
            height: width
            page: screen.page
            onStart: screen.startTest()
        }
    }

    // Fades in over 350 ms while sliding up by 15 % of its height, each time it appears.
    component RiseIn: Item {
        id: rise
        property real shown: 0
        opacity: shown
        transform: Translate { y: (1 - rise.shown) * 0.15 * rise.height }
        NumberAnimation { id: riseAnimation; target: rise; property: "shown"; from: 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
        onVisibleChanged: if (visible) riseAnimation.restart()
        Component.onCompleted: if (visible) riseAnimation.restart()
    }

    component DoneActions: RiseIn {
        visible: screen.phase === SpeedTestPage.Done
        implicitHeight: visible ? again.implicitHeight : 0
        Button {
            id: again
            Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
            objectName: "testAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            //: Button under a finished test: runs another one
            text: qsTr("Test again")
            onClicked: screen.startTest()
            leftPadding: 20; rightPadding: 20; topPadding: 10; bottomPadding: 10
            background: Rectangle { radius: height / 2; color: "transparent"; border.width: again.visualFocus ? 2.5 : 1.2; border.color: again.visualFocus ? Theme.onSurface : Theme.outline }
            contentItem: Row {
                spacing: 8
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; name: "refresh"; color: Theme.accentText }
                Text { text: again.text; font: Theme.labelLarge; color: Theme.accentText }
            }
        }
    }

    component PhaseButtons: Item {
        implicitHeight: loader.item ? loader.item.implicitHeight : 0
        Loader {
            id: loader
            width: parent.width
            sourceComponent: screen.running ? cancelButton
                           : screen.phase === SpeedTestPage.Done ? doneFooter
                           : screen.phase === SpeedTestPage.Failed ? tryAgain : null
        }
    }
    Component {
        id: cancelButton
        Item {
            implicitHeight: 44
            Button {
                id: cancel
                Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                objectName: "cancelTest"
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                //: Button: stops the speed test that is running
                text: qsTr("Cancel")
                onClicked: screen.page.cancel()
                background: Rectangle { radius: height / 2; color: cancel.hovered ? Qt.alpha(Theme.onSurface, 0.06) : "transparent"; border.width: cancel.visualFocus ? 2.5 : 0; border.color: Theme.onSurface }
                contentItem: Row {
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; name: "close"; color: Theme.onSurfaceVariant }
                    Text { text: cancel.text; font: Theme.labelLarge; color: Theme.onSurfaceVariant }
                }
            }
        }
    }
    Component {
        id: tryAgain
        Item {
            implicitHeight: 48
            Button {
                id: retry
                Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                objectName: "tryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                //: Button under a failed test: runs it again
                text: qsTr("Try again")
                onClicked: screen.startTest()
                leftPadding: 22; rightPadding: 22; topPadding: 12; bottomPadding: 12
                background: Rectangle { radius: height / 2; color: Theme.fill; border.width: retry.visualFocus ? 2.5 : 0; border.color: Theme.onSurface }
                contentItem: Row {
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; name: "refresh"; color: Theme.onFill }
                    Text { text: retry.text; font: Theme.labelLarge; color: Theme.onFill }
                }
            }
        }
    }
    Component {
        id: doneFooter
        RiseIn {
            implicitHeight: footerColumn.implicitHeight
            Column {
                id: footerColumn
                width: parent.width
                spacing: 10
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: screen.page.qualities
                        delegate: Rectangle {
                            required property var modelData
                            readonly property color tint: modelData.worst ? Theme.error : Theme.accent
                            width: chip.implicitWidth + 20
                            height: 32
                            radius: 16
                            color: Qt.alpha(tint, 0.12)
                            Row {
                                id: chip
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; name: modelData.icon; color: parent.parent.tint }
                                ReadableText { text: modelData.label; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
                                ReadableText { text: modelData.verdict; font.family: Theme.labelMedium.family; font.pixelSize: Theme.labelMedium.pixelSize; font.weight: Font.Black; color: modelData.worst ? Theme.error : Theme.accentText }
                            }
                        }
                    }
                }
                ReadableText { text: screen.page.doneFooter; font: Theme.bodySmall; color: Theme.onSurfaceVariant }
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: body.implicitHeight + screen.padding.top + screen.padding.bottom
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: body
            x: screen.padding.left
            y: screen.padding.top
            width: screen.innerWidth
            sourceComponent: screen.wide ? wideLayout : narrowLayout
        }
    }

    Component {
        id: wideLayout
        Column {
            spacing: 20
            Header { width: parent.width }
            RowLayout {
                width: parent.width
                spacing: 32
                Column {
                    Layout.preferredWidth: 5
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 16
                    Ring { anchors.horizontalCenter: parent.horizontalCenter }
                    DoneActions { width: parent.width }
                    PhaseButtons { width: parent.width }
                }
                Column {
                    Layout.preferredWidth: 6
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 16
                    MetricStrip { width: parent.width; page: screen.page }
                    UnderLoadCard { width: parent.width; page: screen.page }
                    RecentTests { width: parent.width; page: screen.page; visible: screen.phase === SpeedTestPage.Idle }
                    PhaseCard { width: parent.width; page: screen.page }
                }
            }
        }
    }
    Component {
        id: narrowLayout
        Column {
            spacing: 16
            Header { width: parent.width }
            Ring { anchors.horizontalCenter: parent.horizontalCenter }
            DoneActions { width: parent.width }
            PhaseButtons { width: parent.width; visible: screen.phase === SpeedTestPage.Failed }
            PhaseCard { width: parent.width; page: screen.page; showLastResult: true }
            MetricStrip { width: parent.width; page: screen.page }
            UnderLoadCard { width: parent.width; page: screen.page }
            PhaseButtons { width: parent.width; visible: screen.phase !== SpeedTestPage.Failed }
        }
    }
}
