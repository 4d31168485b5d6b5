import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Usage

// The data budget's cycle so far: what is used of the allowance, a bar, the days left, and the
// cycle itself as the period to look at.
GlassCard {
    id: card

    required property UsageController usage
    readonly property real fraction: usage.budgetAllowance > 0 ? usage.budgetUsed / usage.budgetAllowance : 0

    padding: 18

    ReadableText {
        objectName: "budgetText"
        width: parent.width
        text: card.usage.budgetText
        wrapMode: Text.WordWrap
        font: Theme.titleSmall
        color: Theme.onSurface
    }
    Item { width: 1; height: 10 }
    Rectangle {
        width: parent.width
        height: 8
        radius: 4
        color: Qt.alpha(Theme.onSurface, 0.08)
        Accessible.role: Accessible.ProgressBar
        Accessible.name: card.usage.budgetText
        Rectangle {
            width: Math.min(1, card.fraction) * parent.width
            height: parent.height
            radius: 4
            color: card.fraction >= 1 ? Theme.error : (card.fraction >= 0.8 ? Theme.upload : Theme.accent)
            Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
        }
    }
    Item { width: 1; height: 8 }
    RowLayout {
        width: parent.width
        ReadableText {
            Layout.fillWidth: true
            text: card.usage.budgetDaysText
            font: Theme.labelLarge
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
        }
        UsageChip {
            objectName: "cycleChip"
            //: A chip: shows the data budget's current cycle (a month, from its reset day) as the period.
            text: qsTr("This cycle")
            iconName: "calendar"
            selected: card.usage.showingCycle
            onClicked: card.usage.showCycle()
        }
    }
}
