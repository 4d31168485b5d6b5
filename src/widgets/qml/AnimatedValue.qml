import QtQuick
import Korvane.Widgets

// A byte count that rolls to each new value over 700 ms.
ReadableText {
    id: value
    property real bytes: 0
    property bool muted: false
    RollingValue { id: rolling; target: value.bytes; duration: 700; muted: value.muted }
    text: Ui.bytes(rolling.shown)
    Accessible.name: Ui.bytes(value.bytes) // the value it rolls to, not each frame
    wrapMode: maximumLineCount === 1 ? Text.NoWrap : Text.Wrap
    color: Theme.onSurface
}
