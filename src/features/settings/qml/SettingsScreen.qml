import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings
import Korvane.Support

// The Settings page: one section a file (appearance, the tray meter, speed tests, the data
// budget, about and updates, support, privacy, data) in one scrolling column. It follows the
// settings as they change.
Item {
    id: screen

    required property SettingsPage page
    required property UpdateSection updates
    required property QtObject actions
    required property SupportController support
    property bool pageActive: true
    // Asks the shell to push a full page (licences, log viewer) above it.
    signal openPage(Component component, var properties)

    readonly property var padding: Ui.pagePadding(Window.width, Window.height)
    readonly property bool roomy: Ui.isRoomyLayout(Window.width)
    readonly property real contentWidth: Math.min(roomy ? 720 : Infinity, width - padding.left - padding.right)

    onPageActiveChanged: if (pageActive) { page.refreshLaunchAtLogin(); page.refreshNetworks() }
    Component.onCompleted: page.refreshNetworks()
    Connections {
        target: screen.page
        //: Snack message: a destructive action (clearing, forgetting) finished
        function onDone() { Snacks.show(qsTr("Done")) }
    }
    Connections {
        target: screen.support
        function onNotice(text) { Snacks.show(text) }
    }
    Component { id: licencesPage; LicencesPage {} }
    Component { id: logViewerPage; LogViewerPage {} }

    // The custom accent's picker (tests open it from here too).
    function pickAccent() {
        return appearance.pickAccent()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + screen.padding.top + screen.padding.bottom
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            x: (scroller.width - screen.contentWidth) / 2
            y: screen.padding.top
            width: screen.contentWidth
            spacing: 8

            ReadableText {
                width: parent.width
                bottomPadding: 8
                text: qsTr("Settings")
                font: Theme.headlineMedium
                color: Theme.onSurface
                wrapMode: Text.WordWrap
            }

            AppearanceSection { id: appearance; width: parent.width; page: screen.page }
            TrayMeterSection { width: parent.width; page: screen.page; actions: screen.actions }
            SpeedTestSection { width: parent.width; page: screen.page }
            BudgetSection { width: parent.width; page: screen.page }
            NetworksSection { objectName: "networksSection"; width: parent.width; page: screen.page }
            MetricsSection { objectName: "metricsSection"; width: parent.width; page: screen.page }
            AboutSection {
                width: parent.width
                updates: screen.updates
                pageActive: screen.pageActive
                onOpenLicences: screen.openPage(licencesPage, {})
            }
            ShareDonateSection { width: parent.width; support: screen.support }
            Item { width: 1; height: 14 }
            SupportSection {
                objectName: "supportSection"
                width: parent.width
                support: screen.support
                onLogsRequested: screen.openPage(logViewerPage, { support: screen.support })
            }
            Item { width: 1; height: 14 }
            PrivacySection { width: parent.width; page: screen.page }
            DataSection { width: parent.width; page: screen.page }
        }
    }
}
