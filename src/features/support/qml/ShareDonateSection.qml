import QtQuick
import Korvane.Widgets
import Korvane.Support

// "Support Korvane": share the download link, or open the donation page.
Column {
    id: section
    required property SupportController support
    spacing: 8

    SectionTitle { width: parent.width; text: qsTr("Support Korvane") }
    GlassCard {
        width: parent.width
        padding: 4
        Column {
            width: parent.width
            SupportRow {
                id: shareRow
                objectName: "shareRow"
                title: qsTr("Share with friends")
                subtitle: qsTr("Send them a link to download Korvane")
                iconName: "share"
                onClicked: section.support.share(shareRow)
            }
            SupportRow {
                //: Row that opens the donation page
                title: qsTr("Support me")
                subtitle: qsTr("Buy the developer a coffee on the Korvane website")
                iconName: "heart"
                onClicked: section.support.supportMe()
            }
        }
    }
}
