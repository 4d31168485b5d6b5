import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls
import Korvane.Widgets

// The program's one modal dialog: a card over the blurred window with an optional icon badge,
// the title, a message or a content view, and stacked full-width buttons. Escape and a click
// on the backdrop close it without a result (`undefined`).
Popup {
    id: dialog

    property string icon
    property string title
    property string message
    property Component content: null
    property bool destructive: false
    property var actions: []                // [{label, value, primary, destructive}]
    property var result: undefined
    signal finished(var result)

    readonly property color tint: destructive ? Theme.error : Theme.accentText
    // The height the card may take: the window less the 16 px margins above and below.
    property real roomHeight: (parent ? parent.height : 600) - 32
    readonly property bool showBadge: roomHeight / Ui.textScale >= (content ? 420 : 300)

    parent: Overlay.overlay
    Accessible.name: title
    Accessible.description: message
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    height: Math.min(card.implicitHeight, roomHeight)
    padding: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220 }
        NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: 220; easing.type: Easing.OutBack }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 160 }
        NumberAnimation { property: "scale"; from: 1; to: 0.9; duration: 160; easing.type: Easing.InCubic }
    }

    // The window behind, blurred (once, as the dialog opens) and faded in with the card, under
    // a black veil.
    Overlay.modal: Item {
        id: backdrop
        readonly property real amount: dialog.opacity
        WindowBackdrop {
            anchors.fill: parent
            radius: 24
            opacity: backdrop.amount
        }
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.35 * backdrop.amount) }
    }

    background: Rectangle {
        radius: 28
        color: Theme.dark ? Theme.dialog : "white"
        border.width: 1
        border.color: Theme.glassBorder
    }

    contentItem: Item {
        id: card
        implicitHeight: scroller.implicitHeight + buttons.implicitHeight + 24
        Flickable {
            id: scroller
            width: parent.width
            implicitHeight: head.implicitHeight + 48
            height: Math.max(0, dialog.height - buttons.implicitHeight - 24)
            contentHeight: head.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: head
                x: 24
                y: 28
                width: scroller.width - 48
                Item {
                    visible: dialog.showBadge
                    width: parent.width
                    height: 64 + 18
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64; height: 64; radius: 32
                        color: Qt.alpha(dialog.tint, 0.12)
                        border.width: 1.5
                        border.color: Qt.alpha(dialog.tint, 0.25)
                        AppIcon { anchors.centerIn: parent; size: 28; strokeWidth: 2.0; name: dialog.icon; color: dialog.tint }
                    }
                }
                ReadableText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: dialog.title
                    font.family: Theme.displayFont
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                Item { width: 1; height: 8; visible: dialog.message !== "" }
                ReadableText {
                    visible: dialog.message !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: dialog.message
                    font: Theme.bodyMedium
                    lineHeight: 1.45
                    color: Theme.onSurfaceVariant
                }
                Item { width: 1; height: 20; visible: dialog.content !== null }
                Loader { width: parent.width; sourceComponent: dialog.content }
            }
        }
        Column {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            x: 24
            width: parent.width - 48
            spacing: 4
            Repeater {
                id: actionButtons
                model: dialog.actions
                delegate: Button {
                    id: button
                    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                    required property var modelData
                    readonly property bool primary: modelData.primary === true
                    readonly property bool danger: modelData.destructive === true
                    width: buttons.width
                    implicitHeight: 50
                    text: modelData.label
                    font.family: Theme.bodyFont
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    onClicked: dialog.closeWith(modelData.value)
                    background: Rectangle {
                        radius: 25
                        color: button.primary ? (button.danger ? Theme.error : Theme.primary)
                                              : (button.hovered ? Qt.alpha(Theme.onSurface, 0.06) : "transparent")
                        opacity: button.down ? 0.85 : 1
                        border.width: button.visualFocus ? 2.5 : 0
                        border.color: Theme.onSurface
                    }
                    contentItem: Text {
                        text: button.text
                        font: button.font
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: button.primary ? (button.danger ? Theme.onError : Theme.onPrimary) : Theme.onSurfaceVariant
                    }
                }
            }
        }
    }

    function closeWith(value) {
        result = value
        close()
    }
    // Opened, the keyboard's focus is on the first button that changes nothing (Cancel), else the
    // first: a key pressed by habit never confirms what cannot be undone.
    onOpened: {
        const buttons = Array.from({ length: actionButtons.count }, (_, i) => actionButtons.itemAt(i))
        const target = buttons.find(button => button && !button.primary) ?? buttons[0]
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: {
        finished(result)
        destroy()
    }
}
