pragma Singleton
import QtQuick

// Transient messages: each is shown for 4 s and replaces the one on screen. A message may carry
// one action ("Undo"), run when its button is pressed.
QtObject {
    property string text
    property string actionLabel
    property var action: null
    property int serial: 0
    function show(message, label, callback) {
        text = message
        actionLabel = label ?? ""
        action = callback ?? null
        serial += 1
    }
    // The action's button was pressed: run it once.
    function act() {
        const callback = action
        action = null
        actionLabel = ""
        if (callback)
            callback()
    }
}
