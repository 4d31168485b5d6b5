import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets
import Korvane.Support

// What a bug report would hold, collected once the page is on screen.
Rectangle {
    id: page
    required property SupportController support
    signal closed

    focus: true
    Keys.onEscapePressed: closed()
    Keys.onBackPressed: closed()

    color: Theme.surface
    readonly property var padding: Ui.pagePadding(width, height)

    LogViewer { id: viewer; support: page.support }

    // Collection starts after the first frame, so the page slides in at once.
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            viewer.load()
        }
    }

    PageHeader {
        id: header
        x: page.padding.left
        y: 12
        width: page.width - page.padding.left - page.padding.right
        title: qsTr("App logs")
        onBack: page.closed()
        IconButton {
            objectName: "copyButton"
            iconName: "copy"
            //: Tooltip of the button that copies the logs to the clipboard
            tip: qsTr("Copy")
            enabled: viewer.ready
            onClicked: viewer.copy()
        }
    }

    Spinner {
        anchors.centerIn: parent
        size: 36
        stroke: 3.5
        visible: !viewer.ready
    }

    ScrollView {
        id: scroller
        visible: viewer.ready
        anchors { top: header.bottom; topMargin: 8; bottom: parent.bottom; left: parent.left; right: parent.right }
        leftPadding: page.padding.left
        rightPadding: page.padding.right
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        TextEdit {
            objectName: "logText"
            width: scroller.availableWidth
            readOnly: true
            selectByMouse: true
            selectByKeyboard: true
            wrapMode: TextEdit.WrapAnywhere
            text: viewer.html
            textFormat: TextEdit.RichText
            font.family: "monospace"
            font.pixelSize: Math.floor(Theme.bodySmall.pixelSize * Ui.textScale)
            color: Theme.onSurface
            selectionColor: Qt.alpha(Theme.accent, 0.35)
            bottomPadding: 24
        }
    }
}
