import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Networks
import Korvane.Settings

// Networks: each network Korvane has counted traffic over, with this month's total. Choosing one
// sets whether its traffic counts as mobile data; "Forget" drops its own figures after asking.
SettingsSection {
    id: section
    required property SettingsPage page
    title: "Networks"

    readonly property var mobileChoices: [
        { value: NetworkListModel.Automatic, label: "Automatic" },
        { value: NetworkListModel.Always, label: "Always" },
        { value: NetworkListModel.Never, label: "Never" }
    ]

    Column {
        width: parent.width
        Text {
            visible: section.page.networks.count === 0
            x: 18
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            text: "Networks show here once Korvane has counted data over them."
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.WordWrap
        }
        Repeater {
            model: section.page.networks
            delegate: Column {
                id: entry
                required property int index
                required property string networkId
                required property string name
                required property string kind
                required property real total
                required property int choice
                width: parent.width
                SettingsDivider { visible: entry.index > 0 }
                RowLayout {
                    width: parent.width
                    spacing: 0
                    ChoiceTile {
                        objectName: "networkChoice" + entry.index
                        Layout.fillWidth: true
                        iconName: Ui.networkIcon(entry.kind)
                        title: entry.name
                        detail: Ui.bytes(entry.total) + " this month · Counts as mobile data: "
                        sheetTitle: "Count " + entry.name + " as mobile data?"
                        value: entry.choice
                        choices: section.mobileChoices
                        onChosen: value => section.page.setCountsAsMobile(entry.networkId, value)
                    }
                    IconButton {
                        objectName: "forgetNetwork" + entry.index
                        Layout.rightMargin: 8
                        iconName: "trash"
                        tip: "Forget " + entry.name
                        onClicked: {
                            // The row may be rebuilt while the dialog is open: the id goes with it.
                            const networkId = entry.networkId
                            const counted = section.page.budgetOn && section.page.budgetNetwork === networkId
                            Dialogs.showConfirmDialog(
                                section, "Forget", "trash",
                                "Its own figures will be deleted. The days’ totals stay as they are."
                                + (counted ? " The data budget counts this network: its use this cycle starts again from nothing." : ""),
                                "Forget " + entry.name + "?", true,
                                confirmed => { if (confirmed) section.page.forgetNetwork(networkId) })
                        }
                    }
                }
            }
        }
    }
}
