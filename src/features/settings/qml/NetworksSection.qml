import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Networks
import Korvane.Settings

// Networks: each network Korvane has counted traffic over, with this month's total (and what its
// link carried for other devices, when it was shared). Choosing one sets whether its traffic
// counts as mobile data; "Merge" adds its figures to another entry of the same network (with
// Undo); "Forget" drops its own figures after asking.
SettingsSection {
    id: section
    required property SettingsPage page
    title: "Networks"

    readonly property var mobileChoices: [
        { value: NetworkListModel.Automatic, label: "Automatic" },
        { value: NetworkListModel.Always, label: "Always" },
        { value: NetworkListModel.Never, label: "Never" }
    ]

    // Its figures join the chosen network's, which keeps its choice and name.
    ChoiceSheet {
        id: mergeSheet
        objectName: "mergeSheet"
        property string fromId
        onChosen: value => section.page.mergeNetwork(fromId, value)
    }
    Connections {
        target: section.page
        function onNetworksMerged(intoName) {
            Snacks.show("Merged into " + intoName, "Undo", () => section.page.undoMerge())
        }
    }

    Column {
        width: parent.width
        ReadableText {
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
                required property real shared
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
                        detail: Ui.bytes(entry.total) + " this month · "
                                + (entry.shared > 0 ? "Shared with other devices: " + Ui.bytes(entry.shared) + " · " : "")
                                + "Counts as mobile data: "
                        sheetTitle: "Count " + entry.name + " as mobile data?"
                        value: entry.choice
                        choices: section.mobileChoices
                        onChosen: value => section.page.setCountsAsMobile(entry.networkId, value)
                    }
                    IconButton {
                        objectName: "mergeNetwork" + entry.index
                        visible: section.page.networks.count > 1
                        iconName: "merge"
                        tip: "Merge " + entry.name + " into another network…"
                        onClicked: {
                            // The other entries as they are now: the list may change while the sheet is open.
                            mergeSheet.fromId = entry.networkId
                            mergeSheet.title = "Merge " + entry.name + " into…"
                            mergeSheet.choices = section.page.mergeChoices(entry.networkId)
                            mergeSheet.open()
                        }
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
