import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// Data: clearing the test history and resetting the usage, each after asking.
SettingsSection {
    id: section
    required property SettingsPage page
    title: "Data"
    Column {
        width: parent.width
        ActionRow {
            objectName: "clearHistory"
            title: "Clear speed test history"
            iconName: "history"
            onClicked: Dialogs.showConfirmDialog(section, "Delete", "trash", "All saved test results will be deleted.",
                                                 "Clear speed test history?", true,
                                                 confirmed => { if (confirmed) section.page.clearHistory() })
        }
        ActionRow {
            objectName: "resetUsage"
            title: "Reset data usage stats"
            iconName: "trash"
            tint: Theme.error
            onClicked: Dialogs.showConfirmDialog(section, "Delete", "trash", "All daily data usage records will be deleted.",
                                                 "Reset data usage?", true,
                                                 confirmed => { if (confirmed) section.page.resetUsage() })
        }
    }
}
