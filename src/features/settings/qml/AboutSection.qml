import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings
import Korvane.Support

// About & updates: the version and the update check, and the open-source licences.
PlainSection {
    id: section
    required property UpdateSection updates
    property bool pageActive: true
    signal openLicences
    title: section.updates.enabled ? qsTr("About & updates") : qsTr("About")
    UpdateSectionCards {
        width: parent.width
        updates: section.updates
        shown: section.pageActive
    }
    Item { width: 1; height: 10 }
    GlassCard {
        width: parent.width
        padding: 4
        SupportRow {
            objectName: "licencesRow"
            title: qsTr("Open-source licences")
            subtitle: qsTr("Credits for the software Korvane is built with")
            iconName: "licence"
            onClicked: section.openLicences()
        }
    }
}
