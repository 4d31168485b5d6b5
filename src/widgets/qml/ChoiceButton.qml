import QtQuick
import QtQuick.Controls.Basic

// One choice of several, drawn by its caller (background and content): a radio button to screen
// readers and the keyboard, checked while `chosen`. A role set on a plain button does not hold on
// every Qt this runs on, so the control is a radio button that draws no indicator of its own.
RadioButton {
    id: choice
    property bool chosen: false
    checked: chosen
    // The caller decides what a click chooses; the siblings follow their own `chosen`.
    autoExclusive: false
    indicator: null
    padding: 0
    spacing: 0
    focusPolicy: Qt.TabFocus
    onClicked: checked = Qt.binding(() => choice.chosen)
    Accessible.onPressAction: clicked()
}
