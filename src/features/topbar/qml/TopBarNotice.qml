import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets
import Korvane.TopBar

// What GNOME needs to show Korvane's speed in its top bar: a button that turns the AppIndicator
// extension on, or the package to install. Shown only while the offer has something to say.
Column {
    id: notice
    property TopBarOffer offer: null
    readonly property int offerState: offer ? offer.state : TopBarOffer.NotNeeded
    visible: offerState !== TopBarOffer.NotNeeded
    spacing: 8

    ReadableText {
        objectName: "topBarText"
        width: parent.width
        text: {
            switch (notice.offerState) {
            case TopBarOffer.Available:
                return notice.offer && notice.offer.turnsExtensionsOn
                        ? qsTr("GNOME can show the speed in its top bar once its AppIndicator extension is on. Turning it on also turns GNOME’s extensions back on, which are all off now.")
                        : qsTr("GNOME can show the speed in its top bar once its AppIndicator extension is on.")
            case TopBarOffer.NotInstalled:
                //: %1 is the name of the package to install
                return qsTr("To show the speed in GNOME’s top bar, install the package %1, then log out and back in.")
                        .arg("gnome-shell-extension-appindicator")
            case TopBarOffer.TurningOn:
                return qsTr("Turning on the AppIndicator extension…")
            case TopBarOffer.Failed:
                //: %1 is why, as GNOME Shell or Korvane says it
                return qsTr("Couldn’t show the speed in the top bar: %1").arg(notice.offer ? notice.offer.problem : "")
            }
            return ""
        }
        font: Theme.bodySmall
        color: notice.offerState === TopBarOffer.Failed ? Theme.error : Theme.onSurfaceVariant
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Button {
        id: turnOn
        objectName: "showInTopBar"
        visible: notice.offerState === TopBarOffer.Available || notice.offerState === TopBarOffer.Failed
        text: qsTr("Show the speed in the top bar")
        Accessible.name: text
        // A screen reader's press comes as the accessible press action (Qt 6.4's buttons do not
        // click on it by themselves).
        Accessible.onPressAction: clicked()
        onClicked: notice.offer.turnOn()
        leftPadding: 16
        rightPadding: 16
        background: Rectangle {
            radius: height / 2
            color: turnOn.down ? Qt.darker(Theme.primary, 1.1) : Theme.primary
            border.width: turnOn.visualFocus ? 2.5 : 0
            border.color: Theme.onSurface
        }
        contentItem: Text { text: turnOn.text; font: Theme.labelLarge; color: Theme.onPrimary }
    }
}
