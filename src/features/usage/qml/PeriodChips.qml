import QtQuick
import Korvane.Widgets
import Korvane.Usage

// Week, Month, Year and Custom in one row of equal chips; the four labels share one text scale.
// A chip always acts, the selected one too: it returns to the period holding today, and Custom
// opens the range picker.
Item {
    id: chips

    required property UsageController usage
    signal customRequested

    // `names` name the chips for tests; `labels` are what they say.
    readonly property var names: ["Week", "Month", "Year", "Custom"]
    readonly property var labels: [
        //: A period chip of the usage page: the last seven days. Four equal chips share a row: short.
        qsTr("Week"),
        //: A period chip of the usage page: a calendar month. Four equal chips share a row: short.
        qsTr("Month"),
        //: A period chip of the usage page: a calendar year. Four equal chips share a row: short.
        qsTr("Year"),
        //: A period chip of the usage page: opens a picker for a range of days. Four equal chips
        //: share a row: short.
        qsTr("Custom")
    ]
    readonly property font chipFont: Qt.font({ family: Theme.bodyFont, pixelSize: Theme.labelLarge.pixelSize,
                                               weight: Font.Bold })
    readonly property real textScale: Ui.fitTextScaler(labels, chipFont, (width - 24) / 4 - 18)

    implicitHeight: row.implicitHeight

    Row {
        id: row
        width: parent.width
        spacing: 8
        Repeater {
            model: chips.labels
            delegate: UsageChip {
                required property int index
                required property string modelData
                objectName: "periodChip" + chips.names[index]
                width: (row.width - 24) / 4
                text: modelData
                textScale: chips.textScale
                selected: chips.usage.period === index
                onClicked: {
                    if (index === UsageController.Custom)
                        chips.customRequested()
                    else
                        chips.usage.choosePeriod(index)
                }
            }
        }
    }
}
