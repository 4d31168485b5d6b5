import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// Data: clearing the test history and resetting the usage, each after asking.
SettingsSection {
    id: section
    required property SettingsPage page
    //: Settings section title: the stored test history and usage figures
    title: qsTr("Data")
    Column {
        width: parent.width
        ActionRow {
            objectName: "clearHistory"
            title: qsTr("Clear speed test history")
            iconName: "history"
            //: Button of the confirmation dialog
            onClicked: Dialogs.showConfirmDialog(section, qsTr("Delete"), "trash", qsTr("All saved test results will be deleted."),
                                                 qsTr("Clear speed test history?"), true,
                                                 confirmed => { if (confirmed) section.page.clearHistory() })
        }
        ActionRow {
            objectName: "resetUsage"
            title: qsTr("Reset data usage stats")
            iconName: "trash"
            tint: Theme.error
            //: Button of the confirmation dialog
            onClicked: Dialogs.showConfirmDialog(section, qsTr("Delete"), "trash", qsTr("All daily data usage records will be deleted."),
                                                 qsTr("Reset data usage?"), true,
                                                 confirmed => { if (confirmed) section.page.resetUsage() })
        }
    }
}
