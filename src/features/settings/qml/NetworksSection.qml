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
    title: qsTr("Networks")

    readonly property var mobileChoices: [
        //: Whether a network's traffic counts as mobile data: decided by Korvane
        { value: NetworkListModel.Automatic, label: qsTr("Automatic") },
        //: Whether a network's traffic counts as mobile data: always
        { value: NetworkListModel.Always, label: qsTr("Always") },
        //: Whether a network's traffic counts as mobile data: never
        { value: NetworkListModel.Never, label: qsTr("Never") }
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
            //: Snack message after a merge, with a button that undoes it
            Snacks.show(qsTr("Merged into %1").arg(intoName), qsTr("Undo"), () => section.page.undoMerge())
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
            text: qsTr("Networks show here once Korvane has counted data over them.")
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
                        //: %1 is an amount of data, such as "2.1 GB"
                        detail: qsTr("%1 this month").arg(Ui.bytes(entry.total)) + " · "
                                + (entry.shared > 0 ? qsTr("Shared with other devices: %1").arg(Ui.bytes(entry.shared)) + " · " : "")
                        //: %1 is Automatic, Always or Never
                        valueFormat: qsTr("Counts as mobile data: %1")
                        sheetTitle: qsTr("Count %1 as mobile data?").arg(entry.name)
                        value: entry.choice
                        choices: section.mobileChoices
                        onChosen: value => section.page.setCountsAsMobile(entry.networkId, value)
                    }
                    IconButton {
                        objectName: "mergeNetwork" + entry.index
                        visible: section.page.networks.count > 1
                        iconName: "merge"
                        tip: qsTr("Merge %1 into another network…").arg(entry.name)
                        onClicked: {
                            // The other entries as they are now: the list may change while the sheet is open.
                            mergeSheet.fromId = entry.networkId
                            //: Title of the list of networks to merge into
                            mergeSheet.title = qsTr("Merge %1 into…").arg(entry.name)
                            mergeSheet.choices = section.page.mergeChoices(entry.networkId)
                            mergeSheet.open()
                        }
                    }
                    IconButton {
                        objectName: "forgetNetwork" + entry.index
                        Layout.rightMargin: 8
                        iconName: "trash"
                        tip: qsTr("Forget %1").arg(entry.name)
                        onClicked: {
                            // The row may be rebuilt while the dialog is open: the id goes with it.
                            const networkId = entry.networkId
                            const counted = section.page.budgetOn && section.page.budgetNetwork === networkId
                            Dialogs.showConfirmDialog(
                                //: Button of the confirmation dialog: drops the network's own figures
                                section, qsTr("Forget"), "trash",
                                counted ? qsTr("Its own figures will be deleted. The days’ totals stay as they are. The data budget counts this network: its use this cycle starts again from nothing.")
                                        : qsTr("Its own figures will be deleted. The days’ totals stay as they are."),
                                qsTr("Forget %1?").arg(entry.name), true,
                                confirmed => { if (confirmed) section.page.forgetNetwork(networkId) })
                        }
                    }
                }
            }
        }
    }
}
