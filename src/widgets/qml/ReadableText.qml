import QtQuick

// Text that a screen reader reads where it stands, in the window's reading order: plain Text is
// not in the accessibility tree on every Qt this runs on. Text whose figure animates (a rolling
// number) is left out instead, and its item names the figure it settles on.
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
