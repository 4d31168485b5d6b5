import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.Widgets

// Picks a range of days between two limits: the first click sets the start, the second the end
// (clicked before the start, it starts anew from there). Days are handed over as "yyyy-MM-dd"
// keys, so no time zone can move them.
Popup {
    id: picker

    property string firstKey        // first selectable day
    property string lastKey         // last selectable day (today)
    property string startKey        // the range shown as picked, "" for none
    property string endKey
    signal picked(string startKey, string endKey)

    readonly property date firstDay: dayOf(firstKey)
    readonly property date lastDay: dayOf(lastKey)
    property int shownYear: lastDay.getFullYear()
    property int shownMonth: lastDay.getMonth()

    function dayOf(key) {
        const parts = key.split("-").map(Number)
        return new Date(parts[0], parts[1] - 1, parts[2])
    }
    function keyOf(day) {
        const pad = n => (n < 10 ? "0" : "") + n
        return day.getFullYear() + "-" + pad(day.getMonth() + 1) + "-" + pad(day.getDate())
    }
    function choose(day) {
        const key = keyOf(day)
        if (startKey === "" || endKey !== "" || key < startKey) {
            startKey = key
            endKey = ""
        } else {
            endKey = key
        }
    }
    function moveMonth(n) {
        const next = new Date(shownYear, shownMonth + n, 1)
        shownYear = next.getFullYear()
        shownMonth = next.getMonth()
    }
    readonly property bool canGoBack: new Date(shownYear, shownMonth, 1) > firstDay
    readonly property bool canGoOn: new Date(shownYear, shownMonth + 1, 1) <= lastDay

    Component.onCompleted: {
        if (startKey !== "") {
            const shown = dayOf(endKey !== "" ? endKey : startKey)
            shownYear = shown.getFullYear()
            shownMonth = shown.getMonth()
        }
        Dialogs.track(picker)
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    padding: 20
    onClosed: destroy()

    background: Rectangle {
        radius: 28
        color: Theme.dark ? Theme.dialog : "white"
        border.width: 1
        border.color: Theme.glassBorder
    }

    component PickerButton: Button {
        id: button
        Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
        property bool primary: false
        implicitHeight: 40
        leftPadding: 18
        rightPadding: 18
        font.family: Theme.bodyFont
        font.pixelSize: 14
        font.weight: Font.Bold
        background: Rectangle {
            radius: 20
            color: button.primary ? (button.enabled ? Theme.primary : Qt.alpha(Theme.onSurface, 0.12))
                                  : (button.hovered ? Qt.alpha(Theme.onSurface, 0.06) : "transparent")
            border.width: button.visualFocus ? 2.5 : 0
            border.color: Theme.onSurface
        }
        contentItem: Text {
            text: button.text
            font: button.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: button.primary ? (button.enabled ? Theme.onPrimary : Qt.alpha(Theme.onSurface, 0.38)) : Theme.onSurfaceVariant
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        ReadableText {
            Layout.fillWidth: true
            //: The title of the picker of a range of days.
            text: qsTr("Select range")
            font.family: Theme.displayFont
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        ReadableText {
            objectName: "pickedRange"
            Layout.fillWidth: true
            //: Stands for the range while no day is picked yet.
            text: picker.startKey === "" ? qsTr("Start date – End date")
                  //: The range picked: %1 its first day, %2 its last day (or "End date" until it is picked).
                  : qsTr("%1 – %2").arg(Ui.shownDate(picker.dayOf(picker.startKey), qsTranslate("DatePattern", "d MMM y")))
                        //: Stands for the range's last day until it is picked.
                        .arg(picker.endKey === "" ? qsTr("End date") : Ui.shownDate(picker.dayOf(picker.endKey), qsTranslate("DatePattern", "d MMM y")))
            font: Theme.titleSmall
            color: Theme.onSurfaceVariant
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                flat: true
                enabled: picker.canGoBack
                Accessible.name: qsTr("Previous month")
                contentItem: AppIcon { size: 18; name: "chevronLeft"; color: parent.enabled ? Theme.onSurface : Theme.outline }
                onClicked: picker.moveMonth(-1)
            }
            ReadableText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Ui.shownDate(new Date(picker.shownYear, picker.shownMonth, 1), qsTranslate("DatePattern", "LLLL y"))
                font: Theme.titleSmall
                color: Theme.onSurface
            }
            Button {
                Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                flat: true
                enabled: picker.canGoOn
                Accessible.name: qsTr("Next month")
                contentItem: AppIcon { size: 18; name: "chevronRight"; color: parent.enabled ? Theme.onSurface : Theme.outline }
                onClicked: picker.moveMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Ui.locale
            delegate: ReadableText {
                required property string shortName
                horizontalAlignment: Text.AlignHCenter
                text: shortName.slice(0, 2)
                font: Theme.labelSmall
                color: Theme.onSurfaceVariant
            }
        }
        MonthGrid {
            id: grid
            Layout.fillWidth: true
            locale: Ui.locale
            year: picker.shownYear
            month: picker.shownMonth
            delegate: Rectangle {
                id: cell
                required property var model
                readonly property string key: picker.keyOf(model.date)
                readonly property bool pickable: model.month === grid.month && key >= picker.firstKey && key <= picker.lastKey
                readonly property bool edge: key === picker.startKey || key === picker.endKey
                readonly property bool inside: picker.endKey !== "" && key > picker.startKey && key < picker.endKey
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: edge && model.month === grid.month ? Theme.primary
                       : (inside && model.month === grid.month ? Qt.alpha(Theme.primary, 0.16) : "transparent")
                ReadableText {
                    anchors.centerIn: parent
                    text: cell.model.day
                    font: Theme.bodyMedium
                    opacity: cell.model.month === grid.month ? 1 : 0
                    color: cell.edge ? Theme.onPrimary : (cell.pickable ? Theme.onSurface : Qt.alpha(Theme.onSurface, 0.3))
                }
            }
            onClicked: date => {
                const key = picker.keyOf(date)
                if (date.getMonth() === grid.month && key >= picker.firstKey && key <= picker.lastKey)
                    picker.choose(date)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            Item { Layout.fillWidth: true }
            PickerButton {
                //: Button: closes the range picker without changing the period.
                text: qsTr("Cancel")
                onClicked: picker.close()
            }
            PickerButton {
                objectName: "applyRange"
                //: Button: shows the range picked as the period.
                text: qsTr("Save")
                primary: true
                enabled: picker.startKey !== ""
                onClicked: {
                    picker.picked(picker.startKey, picker.endKey !== "" ? picker.endKey : picker.startKey)
                    picker.close()
                }
            }
        }
    }
}
