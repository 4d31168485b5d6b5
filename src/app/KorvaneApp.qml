import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets

// The root view: the window, themed from the settings (the Theme singleton follows the accent
// and the theme mode and animates each change), holding the home shell.
ApplicationWindow {
    id: root
    title: "Korvane"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 480
    color: Theme.page
    font.family: Theme.bodyFont
    locale: Ui.locale

    required property QtObject settings
    required property QtObject history
    required property QtObject speedTest
    required property QtObject updates
    required property QtObject live
    required property QtObject usage
    required property QtObject settingsPage
    required property QtObject updateSection
    required property QtObject support
    required property QtObject speedTestPage
    required property QtObject historyPage
    required property QtObject actions

    HomeShell {
        anchors.fill: parent
        settings: root.settings
        speedTest: root.speedTest
        updates: root.updates
        live: root.live
        usage: root.usage
        settingsPage: root.settingsPage
        updateSection: root.updateSection
        support: root.support
        speedTestPage: root.speedTestPage
        historyPage: root.historyPage
        actions: root.actions
    }
}
