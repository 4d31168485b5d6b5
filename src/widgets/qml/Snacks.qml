pragma Singleton
import QtQuick

// Transient messages: each is shown for 4 s and replaces the one on screen.
QtObject {
    property string text
    property int serial: 0
    function show(message) {
        text = message
        serial += 1
    }
}
