import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings
import Korvane.TopBar

// The tray meter: the switch, then (while it is on) its unit, what it shows and start at login.
SettingsSection {
    id: section
    required property SettingsPage page
    required property QtObject actions
    title: qsTr("Tray meter")
    Column {
        id: meterRows
        width: parent.width
        SettingsSwitch {
            objectName: "meterSwitch"
            width: parent.width
            title: qsTr("Show live speed in system tray")
            subtitle: section.page.trayShown ? qsTr("Keeps measuring with the window closed")
                                            : qsTr("No system tray on this desktop, so closing the window quits")
            checked: section.page.meterEnabled
            onToggled: on => {
                section.actions.setMeterEnabled(on)
                section.page.refreshLaunchAtLogin()
            }
        }
        TopBarNotice {
            objectName: "settingsTopBar"
            x: 18
            width: parent.width - 36
            bottomPadding: 14
            offer: section.page.trayShown ? null : section.actions.topBar ?? null
        }
        // Shown only while the meter is on; the card grows and shrinks with them.
        Item {
            id: meterOptions
            objectName: "meterOptions"
            width: parent.width
            clip: true
            visible: height > 0
            height: section.page.meterEnabled ? optionsColumn.implicitHeight : 0
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            Column {
                id: optionsColumn
                width: parent.width
                SettingsDivider {}
                ChoiceTile {
                    width: parent.width
                    title: qsTr("Speed unit")
                    value: section.page.meterBits
                    choices: [{ value: false, label: qsTranslate("Units", "KB/s") + " · " + qsTranslate("Units", "MB/s") },
                              { value: true, label: qsTranslate("Units", "Kbps") + " · " + qsTranslate("Units", "Mbps") }]
                    onChosen: value => section.page.setMeterBits(value)
                }
                ChoiceTile {
                    width: parent.width
                    //: What the tray icon's label shows: the choices are the speeds
                    title: qsTr("Tray shows")
                    value: section.page.iconMode
                    choices: [{ value: 0, label: qsTr("Download and upload") }, { value: 1, label: qsTr("Download only") },
                              { value: 2, label: qsTr("Upload only") }]
                    onChosen: value => section.page.setIconMode(value)
                }
                SettingsSwitch {
                    width: parent.width
                    title: qsTr("Start at login")
                    subtitle: qsTr("Start measuring in the tray when you sign in")
                    checked: section.page.launchAtLogin
                    onToggled: on => section.page.setLaunchAtLogin(on)
                }
            }
        }
    }
}
