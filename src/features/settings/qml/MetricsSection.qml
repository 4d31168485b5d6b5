import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// The metrics endpoint for Prometheus: off by default; when on, the address and the port it
// listens on (committed on Return or leaving a field), and the explicit choice that lets other
// computers read the figures, which any address but a loopback one needs.
SettingsSection {
    id: section
    required property SettingsPage page
    property string problem: ""

    function apply(on, address, port, allowRemote) {
        section.problem = section.page.setMetrics(on, address, port, allowRemote)
    }

    component Field: TextField {
        id: field
        property bool invalid: false
        font: Theme.bodyLarge
        color: Theme.onSurface
        horizontalAlignment: TextInput.AlignRight
        background: Rectangle {
            radius: 10
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.invalid ? Theme.error : (field.activeFocus ? Theme.primary : Theme.outlineVariant)
        }
    }

    title: qsTr("Metrics for Prometheus")
    Column {
        width: parent.width
        SettingsSwitch {
            objectName: "metricsSwitch"
            width: parent.width
            title: qsTr("Serve metrics")
            subtitle: !section.page.metricsOn ? qsTr("Your counters, speeds, budget and last speed test for Prometheus or Grafana")
                      : section.page.metricsFailure !== "" ? qsTr("Not served now")
                      //: %1 is the address of the metrics, such as http://127.0.0.1:9877/metrics
                      : qsTr("Prometheus can read %1").arg(section.page.metricsUrl)
            checked: section.page.metricsOn
            onToggled: on => section.apply(on, section.page.metricsAddress, section.page.metricsPort,
                                           section.page.metricsAllowRemote)
        }
        SettingsDivider { visible: section.page.metricsOn }
        Column {
            width: parent.width
            visible: section.page.metricsOn
            RowLayout {
                x: 18
                width: parent.width - 32
                height: 64
                spacing: 12
                //: The IP address the metrics endpoint listens on
                ReadableText { text: qsTr("Address"); font: Theme.bodyLarge; color: Theme.onSurface; Layout.fillWidth: true }
                Field {
                    id: addressField
                    objectName: "metricsAddress"
                    Layout.preferredWidth: 160
                    text: section.page.metricsAddress
                    invalid: section.problem !== ""
                    Accessible.name: qsTr("Address")
                    onEditingFinished: section.apply(true, text, Number(portField.text), section.page.metricsAllowRemote)
                }
                //: The network port the metrics endpoint listens on
                ReadableText { text: qsTr("Port"); font: Theme.bodyLarge; color: Theme.onSurface }
                Field {
                    id: portField
                    objectName: "metricsPort"
                    Layout.preferredWidth: 80
                    text: String(section.page.metricsPort)
                    validator: IntValidator { bottom: 1; top: 65535 }
                    inputMethodHints: Qt.ImhDigitsOnly
                    Accessible.name: qsTr("Port")
                    onEditingFinished: section.apply(true, addressField.text, Number(text), section.page.metricsAllowRemote)
                }
            }
            // What was typed and refused, else why the endpoint could not listen as set.
            ReadableText {
                objectName: "metricsProblem"
                visible: text !== ""
                x: 18
                width: parent.width - 36
                bottomPadding: 8
                text: section.problem !== "" ? section.problem : section.page.metricsFailure
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: Theme.error
            }
            SettingsSwitch {
                objectName: "metricsAllowRemote"
                width: parent.width
                title: qsTr("Other computers may read them")
                subtitle: qsTr("Needed for any address but 127.0.0.1 or ::1. Anyone who reaches that address sees your figures")
                checked: section.page.metricsAllowRemote
                onToggled: on => section.apply(true, addressField.text, Number(portField.text), on)
            }
        }
    }
}
