import QtQuick
import Korvane.Widgets
import Korvane.Usage

// All, Mobile, Wi‑Fi & Ethernet: which network's usage the page shows. Changing it reloads
// nothing; every counter is already in the buckets. While one network is chosen (the Networks
// card), its chip shows it; choosing that chip or a kind shows every network again.
Flow {
    id: chips

    required property UsageController usage

    spacing: 8

    Repeater {
        model: [
            //: A chip of the usage page: the traffic of every kind of network.
            { filter: UsageController.All, label: qsTr("All"), icon: "", wifi: false },
            //: A chip of the usage page: mobile data only.
            { filter: UsageController.Mobile, label: qsTr("Mobile"), icon: "mobile", wifi: false },
            //: A chip of the usage page: Wi‑Fi and Ethernet traffic only.
            { filter: UsageController.Wifi, label: qsTr("Wi‑Fi & Ethernet"), icon: "wifi", wifi: true }
        ]
        delegate: UsageChip {
            required property var modelData
            objectName: "filterChip" + modelData.filter
            text: modelData.label
            iconName: modelData.icon
            tint: modelData.wifi ? Theme.upload : Theme.accent
            selectedTextColor: modelData.wifi ? Theme.uploadText : Theme.accentText
            visible: chips.usage.showNetworks || chips.usage.network === ""
            selected: chips.usage.network === "" && chips.usage.effectiveFilter === modelData.filter
            onClicked: chips.usage.setFilter(modelData.filter)
        }
    }
    UsageChip {
        objectName: "networkChip"
        visible: chips.usage.network !== ""
        width: Math.min(implicitWidth, chips.width)
        text: chips.usage.networkName
        iconName: Ui.networkIcon(chips.usage.networkKind)
        selected: true
        //: A screen reader's name of the chip of the one network the page shows; %1 is its name.
        Accessible.name: qsTr("%1, shown alone").arg(chips.usage.networkName)
        onClicked: chips.usage.chooseNetwork("")
    }
}
