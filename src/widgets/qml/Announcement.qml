import QtQuick

// Words said to screen readers as something happens (a test's phase, a snack's message), without
// moving the focus. Qt 6.8 and later speak them through `Accessible.announce`; on older Qt a
// notification with the words shows for a moment, which screen readers speak as it appears.
Item {
    id: announcement
    property string words
    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: words

    function say(text) {
        if (text === "")
            return
        if (typeof Accessible.announce === "function") {
            Accessible.announce(text)
            return
        }
        visible = false
        words = text
        visible = true
        hide.restart()
    }
    Timer { id: hide; interval: 5000; onTriggered: announcement.visible = false }
}
