import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// Privacy: the policy and the terms, on the product website.
SettingsSection {
    id: section
    required property SettingsPage page
    function openLink(path) {
        if (!Qt.openUrlExternally(section.page.website + path))
            Snacks.show(qsTr("Couldn’t open the browser"))
    }
    title: qsTr("Privacy")
    Column {
        width: parent.width
        ActionRow { title: qsTr("Privacy policy"); iconName: "info"; onClicked: section.openLink("/privacy/") }
        ActionRow { title: qsTr("Terms of use"); iconName: "globe"; onClicked: section.openLink("/terms/") }
    }
}
