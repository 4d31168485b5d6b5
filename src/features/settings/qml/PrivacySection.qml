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
            Snacks.show("Couldn’t open the browser")
    }
    title: "Privacy"
    Column {
        width: parent.width
        ActionRow { title: "Privacy policy"; iconName: "info"; onClicked: section.openLink("/privacy/") }
        ActionRow { title: "Terms of use"; iconName: "globe"; onClicked: section.openLink("/terms/") }
    }
}
