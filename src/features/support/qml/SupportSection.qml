import QtQuick
import Korvane.Widgets
import Korvane.Support

// "Help & feedback": the bug report, a feature request and the log viewer.
Column {
    id: section
    required property SupportController support
    // Opens the log viewer above the shell.
    signal logsRequested
    spacing: 8

    function reportBug() {
        return Dialogs.showAppDialog(section, {
            title: qsTr("Report a bug"), icon: "bug",
            message: qsTr("This drafts an email to the developer with your app version, device details and recent app logs. The full log is copied to your clipboard so you can paste it in. Nothing is sent until you send it."),
            //: Dialog buttons: draft the bug report e-mail, only copy the logs, or do nothing
            actions: [{ label: qsTr("Continue to email"), value: "email", primary: true },
                      { label: qsTr("Copy logs only"), value: "copy" },
                      { label: qsTr("Cancel"), value: "cancel" }]
        }, result => {
            if (result === "email")
                section.support.report(SupportController.Email)
            else if (result === "copy")
                section.support.report(SupportController.Copy)
        })
    }

    SectionTitle { width: parent.width; text: qsTr("Help & feedback") }
    GlassCard {
        width: parent.width
        padding: 4
        Column {
            width: parent.width
            SupportRow {
                objectName: "reportBugRow"
                title: qsTr("Report a bug")
                subtitle: qsTr("Email the developer your device info and logs")
                iconName: "bug"
                onClicked: section.reportBug()
            }
            SupportRow {
                title: qsTr("Request a feature")
                subtitle: qsTr("Email the developer your idea")
                iconName: "bulb"
                onClicked: section.support.requestFeature()
            }
            SupportRow {
                objectName: "viewLogsRow"
                title: qsTr("View app logs")
                subtitle: qsTr("What would be included in a bug report")
                iconName: "fileText"
                onClicked: section.logsRequested()
            }
        }
    }
}
