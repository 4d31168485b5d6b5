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
    title: "Speed test"
    Column {
        width: parent.width
        ChoiceTile {
            width: parent.width
            title: "Result unit"
            value: section.page.testUnit
            choices: [{ value: 0, label: "Mbps (megabits)" }, { value: 1, label: "MB/s (megabytes)" }]
            onChosen: value => section.page.setTestUnit(value)
        }
        ChoiceTile {
            objectName: "testLength"
            width: parent.width
            title: "Test length"
            value: section.page.testSeconds
            choices: [{ value: 6, label: "Quick · 6 s per direction" }, { value: 10, label: "Standard · 10 s" },
                      { value: 15, label: "Extended · 15 s" }]
            onChosen: value => section.page.setTestSeconds(value)
        }
        ChoiceTile {
            objectName: "testOnMobile"
            width: parent.width
            title: "On mobile data"
            value: section.page.lightTestOnMobile ? 1 : 0
            choices: [{ value: 0, label: "Full test" },
                      { value: 1, label: "Light test · each direction stops after 25 MB" }]
            onChosen: value => section.page.setLightTestOnMobile(value === 1)
        }
        SettingsSwitch {
            width: parent.width
            title: "Warn on mobile data"
            subtitle: "Ask before testing on mobile broadband, a phone hotspot or a metered network"
            checked: section.page.warnOnMobile
            onToggled: on => section.page.setWarnOnMobile(on)
        }
    }
}
