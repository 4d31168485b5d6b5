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
            { filter: UsageController.All, label: "All", icon: "", wifi: false },
            { filter: UsageController.Mobile, label: "Mobile", icon: "mobile", wifi: false },
            { filter: UsageController.Wifi, label: "Wi‑Fi & Ethernet", icon: "wifi", wifi: true }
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
        Accessible.name: chips.usage.networkName + ", shown alone"
        onClicked: chips.usage.chooseNetwork("")
    }
}
