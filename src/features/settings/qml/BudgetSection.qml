import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// The monthly data budget: on or off, then the allowance (committed on Return or leaving the
// field; the unit switch converts the amount), what counts and the day it starts over.
SettingsSection {
    id: section
    required property SettingsPage page

    component BudgetFields: Column {
        id: fields
        width: parent ? parent.width : 0
        property bool invalid: false
        // Up to two decimals, none written when they are zero ("10", "2.5"), as the language writes them.
        readonly property string shownAmount: {
            const rounded = Number(section.page.budgetAmount.toFixed(2))
            const plain = rounded.toString()
            const dot = plain.indexOf(".")
            return Ui.number(rounded, dot < 0 ? 0 : plain.length - dot - 1)
        }
        // Committed on Return or leaving the field; the amount as shown (rounded) is no edit.
        function apply() {
            if (amountField.text === fields.shownAmount) {
                fields.invalid = false
                return
            }
            const amount = Number(amountField.text.replace(",", "."))
            fields.invalid = !section.page.setBudget(amount, unitChoice.unit, section.page.budgetCounts,
                                                    section.page.budgetResetDay)
        }
        RowLayout {
            x: 18
            width: parent.width - 32
            height: 64
            spacing: 12
            //: The amount of data the plan allows each month
            ReadableText { text: qsTr("Allowance"); font: Theme.bodyLarge; color: Theme.onSurface; Layout.fillWidth: true }
            TextField {
                id: amountField
                objectName: "budgetAmount"
                Layout.preferredWidth: 110
                text: fields.shownAmount
                horizontalAlignment: TextInput.AlignRight
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: DoubleValidator { bottom: 0; decimals: 2; notation: DoubleValidator.StandardNotation }
                font: Theme.bodyLarge
                color: Theme.onSurface
                Accessible.name: qsTr("Allowance")
                onEditingFinished: fields.apply()
                background: Rectangle {
                    radius: 10
                    color: "transparent"
                    border.width: amountField.activeFocus ? 2 : 1
                    border.color: fields.invalid ? Theme.error : (amountField.activeFocus ? Theme.primary : Theme.outlineVariant)
                }
            }
            Row {
                id: unitChoice
                readonly property int unit: section.page.budgetUnit
                Repeater {
                    model: [QT_TRANSLATE_NOOP("Units", "MB"), QT_TRANSLATE_NOOP("Units", "GB")]
                    delegate: ChoiceButton {
                        id: unitButton
                        required property int index
                        required property string modelData
                        chosen: unitChoice.unit === index
                        objectName: "budgetUnit" + modelData
                        width: 48
                        height: 36
                        text: qsTranslate("Units", modelData)
                        onClicked: section.page.setBudgetUnit(index)
                        background: Rectangle {
                            radius: 10
                            color: unitButton.chosen ? Theme.segmentSelected : "transparent"
                            border.width: unitButton.visualFocus ? 2.5 : 1
                            border.color: unitButton.visualFocus ? Theme.onSurface : Theme.outlineVariant
                        }
                        contentItem: Text {
                            text: unitButton.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: Theme.bodyFont
                            font.pixelSize: Theme.labelLarge.pixelSize
                            font.weight: unitButton.chosen ? Font.Bold : Font.Normal
                            color: Theme.onSurface
                        }
                    }
                }
            }
        }
        ReadableText {
            visible: fields.invalid
            x: 18
            width: parent.width - 32
            bottomPadding: 8
            text: qsTr("Enter an amount above 0, up to 1,000,000 GB.")
            font: Theme.bodySmall
            color: Theme.error
            wrapMode: Text.WordWrap
        }
        SettingsDivider {}
        ChoiceTile {
            objectName: "budgetCounts"
            width: parent.width
            //: What traffic the data budget counts (the choices: mobile data, all traffic, one network)
            title: qsTr("Counts")
            // One network's traffic is chosen as "network:<id>", the other choices by number.
            value: section.page.budgetCounts === SettingsPage.Network ? "network:" + section.page.budgetNetwork
                                                                       : section.page.budgetCounts
            choices: [
                { value: SettingsPage.Mobile, label: qsTr("Mobile data only") },
                { value: SettingsPage.All, label: qsTr("All traffic: mobile, Wi‑Fi and Ethernet") }
            ].concat(section.page.budgetNetworkChoices)
            onChosen: value => {
                if (typeof value === "string")
                    section.page.setBudgetNetwork(value.slice("network:".length))
                else
                    section.page.setBudgetCounts(value)
            }
        }
        SettingsDivider {}
        ChoiceTile {
            objectName: "budgetResetDay"
            width: parent.width
            //: The day of the month on which the data budget starts again (the choices: "Day 1 of the month", …)
            title: qsTr("Starts over on")
            value: section.page.budgetResetDay
            choices: {
                const days = []
                for (let day = 1; day <= 28; ++day)
                    days.push({ value: day, label: qsTr("Day %1 of the month").arg(day) })
                days.push({ value: 0, label: qsTr("The last day of the month") })
                return days
            }
            onChosen: value => section.page.setBudgetResetDay(value)
        }
    }
    title: qsTr("Data budget")
    Column {
        width: parent.width
        SettingsSwitch {
            objectName: "budgetSwitch"
            width: parent.width
            title: qsTr("Monthly data budget")
            subtitle: qsTr("A warning at 80 % and 100 % of your allowance, and the cycle on the Data Usage page")
            checked: section.page.budgetOn
            onToggled: on => {
                if (on)
                    section.page.setBudget(10, SettingsPage.GB, SettingsPage.Mobile, 1)
                else
                    section.page.removeBudget()
            }
        }
        SettingsDivider { visible: section.page.budgetOn }
        Loader {
            width: parent.width
            active: section.page.budgetOn
            sourceComponent: BudgetFields {}
        }
    }
}
