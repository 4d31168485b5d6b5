// Korvane's meter in a Plasma panel: the speed text in the panel's own font and colours, and on
// click today's data, the network, the budget and Korvane's actions. The figures come from the
// running Korvane; the widget measures nothing itself.
import QtQuick
import org.kde.plasma.plasmoid
import org.kde.plasma.core as PlasmaCore
import "format.js" as Format

PlasmoidItem {
    id: root

    KorvaneService {
        id: korvane
    }

    readonly property var figures: korvane.figures

    Plasmoid.icon: "com.brelvik.korvane"
    Plasmoid.status: korvane.running ? PlasmaCore.Types.ActiveStatus : PlasmaCore.Types.PassiveStatus

    toolTipMainText: i18n("Korvane")
    toolTipSubText: {
        if (!korvane.hasFigures)
            return korvane.running ? i18n("Reading Korvane’s figures…") : i18n("Korvane is not running");
        const lines = [figures.SpeedText];
        lines.push(i18n("Today: Wi‑Fi & Ethernet %1",
                        Format.bytes(figures.TodayReceivedWifiEthernet + figures.TodaySentWifiEthernet)));
        const mobile = figures.TodayReceivedMobile + figures.TodaySentMobile;
        if (mobile > 0)
            lines.push(i18n("Today: Mobile %1", Format.bytes(mobile)));
        return lines.join("\n");
    }

    compactRepresentation: CompactMeter {
        service: korvane
        onToggled: root.expanded = !root.expanded
    }

    fullRepresentation: MeterPopup {
        service: korvane
        onDone: root.expanded = false
    }
}
