import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// Speed tests: the result unit, the test length, the kind of test on mobile data and the
// mobile-data warning.
SettingsSection {
    id: section
    required property SettingsPage page
    title: qsTr("Speed test")
    Column {
        width: parent.width
        ChoiceTile {
            width: parent.width
            title: qsTr("Result unit")
            value: section.page.testUnit
            //: %1 is the unit, "Mbps"
            choices: [{ value: 0, label: qsTr("%1 (megabits)").arg(qsTranslate("Units", "Mbps")) },
                      //: %1 is the unit, "MB/s"
                      { value: 1, label: qsTr("%1 (megabytes)").arg(qsTranslate("Units", "MB/s")) }]
            onChosen: value => section.page.setTestUnit(value)
        }
        ChoiceTile {
            objectName: "testLength"
            width: parent.width
            title: qsTr("Test length")
            value: section.page.testSeconds
            //: Test length choices; "s" is seconds
            choices: [{ value: 6, label: qsTr("Quick · 6 s per direction") }, { value: 10, label: qsTr("Standard · 10 s") },
                      { value: 15, label: qsTr("Extended · 15 s") }]
            onChosen: value => section.page.setTestSeconds(value)
        }
        ChoiceTile {
            objectName: "testOnMobile"
            width: parent.width
            //: Which speed test runs while on mobile data
            title: qsTr("On mobile data")
            value: section.page.lightTestOnMobile ? 1 : 0
            choices: [{ value: 0, label: qsTr("Full test") },
                      { value: 1, label: qsTr("Light test · each direction stops after 25 MB") }]
            onChosen: value => section.page.setLightTestOnMobile(value === 1)
        }
        SettingsSwitch {
            width: parent.width
            title: qsTr("Warn on mobile data")
            subtitle: qsTr("Ask before testing on mobile broadband, a phone hotspot or a metered network")
            checked: section.page.warnOnMobile
            onToggled: on => section.page.setWarnOnMobile(on)
        }
    }
}
