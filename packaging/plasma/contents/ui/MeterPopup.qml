// The popup: today's data on each side, the live network, the data budget, and Korvane's own
// window and speed test; while Korvane is not running, a way to start it.
import QtQuick
import QtQuick.Layouts
import org.kde.plasma.components as PlasmaComponents3
import org.kde.plasma.extras as PlasmaExtras
import org.kde.kirigami as Kirigami
import "format.js" as Format

PlasmaExtras.Representation {
    id: popup

    required property KorvaneService service
    signal done()

    readonly property var figures: service.figures

    function traffic(received, sent) {
        return i18nc("today's data received and sent", "↓ %1  ↑ %2", Format.bytes(received), Format.bytes(sent));
    }
    function networkText() {
        const kinds = {
            "wifi": i18n("Wi‑Fi"),
            "ethernet": i18n("Ethernet"),
            "mobile": i18n("Mobile data"),
            "vpn": i18n("VPN"),
            "none": i18n("Offline")
        };
        const kind = kinds[figures.NetworkKind] ?? i18n("Connected");
        return figures.NetworkName ? i18nc("network kind · network name", "%1 · %2", kind, figures.NetworkName) : kind;
    }
    // Today's data on each side and the network, as label and value.
    readonly property var rows: service.hasFigures ? [
        {"label": i18n("Wi‑Fi & Ethernet"),
         "value": traffic(figures.TodayReceivedWifiEthernet, figures.TodaySentWifiEthernet)},
        {"label": i18n("Mobile"), "value": traffic(figures.TodayReceivedMobile, figures.TodaySentMobile)},
        {"label": i18n("Network"), "value": networkText()}
    ] : []
    readonly property real budgetShare: figures.BudgetSet && figures.BudgetAllowance > 0
                                        ? figures.BudgetUsed / figures.BudgetAllowance : 0

    Layout.minimumWidth: Math.max(Kirigami.Units.gridUnit * 16, column.implicitWidth + Kirigami.Units.largeSpacing * 2)
    Layout.minimumHeight: column.implicitHeight + Kirigami.Units.largeSpacing * 2
    Layout.preferredWidth: Layout.minimumWidth
    Layout.preferredHeight: Layout.minimumHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Kirigami.Units.largeSpacing
        spacing: Kirigami.Units.smallSpacing

        Kirigami.Heading {
            Layout.fillWidth: true
            level: 3
            text: popup.service.hasFigures ? popup.figures.SpeedText : i18n("Korvane")
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        PlasmaComponents3.Label {
            visible: !popup.service.running
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: popup.service.starting ? i18n("Starting Korvane…") : i18n("Korvane is not running.")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PlasmaComponents3.Label {
            visible: popup.service.failure !== ""
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Kirigami.Theme.negativeTextColor
            text: popup.service.failure
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PlasmaComponents3.Button {
            visible: !popup.service.running
            enabled: !popup.service.starting
            text: i18n("Start Korvane")
            icon.name: "com.brelvik.korvane"
            onClicked: popup.service.start()
            Accessible.onPressAction: clicked()
        }

        GridLayout {
            visible: popup.service.hasFigures
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Kirigami.Units.largeSpacing
            rowSpacing: Kirigami.Units.smallSpacing

            Repeater {
                model: popup.rows
                delegate: PlasmaComponents3.Label {
                    required property var modelData
                    required property int index
                    Layout.row: index
                    Layout.column: 0
                    text: modelData.label
                    opacity: 0.8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Repeater {
                model: popup.rows
                delegate: PlasmaComponents3.Label {
                    required property var modelData
                    required property int index
                    Layout.row: index
                    Layout.column: 1
                    Layout.fillWidth: true
                    text: modelData.value
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + ": " + text
                }
            }
        }

        ColumnLayout {
            visible: popup.service.hasFigures && popup.figures.BudgetSet === true
            Layout.fillWidth: true
            spacing: Kirigami.Units.smallSpacing
            PlasmaComponents3.Label {
                id: budgetRow
                Layout.fillWidth: true
                text: i18n("Budget: %1 of %2 (%3 %)", Format.bytes(popup.figures.BudgetUsed),
                           Format.bytes(popup.figures.BudgetAllowance), Math.floor(100 * popup.budgetShare))
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PlasmaComponents3.ProgressBar {
                Layout.fillWidth: true
                from: 0
                to: 1
                value: Math.min(1, popup.budgetShare)
                Accessible.name: budgetRow.text
            }
        }

        RowLayout {
            visible: popup.service.running
            Layout.fillWidth: true
            PlasmaComponents3.Button {
                text: i18n("Open Korvane")
                icon.name: "com.brelvik.korvane"
                onClicked: {
                    popup.service.act("ShowWindow");
                    popup.done();
                }
                Accessible.onPressAction: clicked()
            }
            PlasmaComponents3.Button {
                text: i18n("Run speed test")
                icon.name: "speedometer"
                onClicked: {
                    popup.service.act("RunSpeedTest");
                    popup.done();
                }
                Accessible.onPressAction: clicked()
            }
        }
    }
}
