import QtQuick
import Korvane.Widgets

// Text that may break between words but never inside one: when the longest word does not fit
// the width, the whole text shrinks until it does.
ReadableText {
    id: wrapped
    property font baseFont: Theme.bodyMedium
    readonly property real scaler: Ui.wordScaler(text, baseFont, width)
    font.family: baseFont.family
    font.weight: baseFont.weight
    font.pixelSize: Math.max(1, Math.floor(baseFont.pixelSize * scaler))
    wrapMode: Text.WordWrap
    color: Theme.onSurface
}
