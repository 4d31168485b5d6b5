import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets
import Korvane.Usage

// One bar per day or month, rising one after another from the left when the chart appears.
// A bar is its lower segment (mobile, or download) under its upper one (Wi‑Fi & Ethernet, or
// upload) in a rounded track; clicking selects it and dims the others.
Item {
    id: chart

    required property UsageController usage
    readonly property int n: usage.bars.count
    readonly property real labelLine: 1.4 * 10 * Math.min(Ui.textScale, 1.5)
    readonly property real available: Math.max(0, height - labelLine - 6)

    property real growth: 0
    NumberAnimation on growth { from: 0; to: 1; duration: 900; easing.type: Easing.OutCubic }

    function easeOutBack(x) {
        const c1 = 1.70158
        const c3 = c1 + 1
        return 1 + c3 * Math.pow(x - 1, 3) + c1 * Math.pow(x - 1, 2)
    }

    Repeater {
        model: chart.n >= 2 ? chart.usage.bars : null
        delegate: Item {
            id: bar
            required property int index
            required property string label
            required property string axisLabel
            required property real lower
            required property real upper
            readonly property real share: chart.width / chart.n
            readonly property real barWidth: share * (chart.n > 25 ? 0.62 : 0.5)
            readonly property real grow: chart.easeOutBack(Math.max(0, Math.min(1, 1.4 * chart.growth - 0.4 * index / chart.n)))
            readonly property real lowerWanted: lower / chart.usage.barMax * chart.available * grow
            readonly property real upperWanted: upper / chart.usage.barMax * chart.available * grow
            // Too tall for the box (the overshoot): both segments shrink in proportion.
            readonly property real fit: lowerWanted + upperWanted > chart.available
                                        ? chart.available / (lowerWanted + upperWanted) : 1
            readonly property bool selected: chart.usage.selected === index

            x: index * share
            width: share
            height: chart.height
            opacity: chart.usage.selected >= 0 && chart.usage.selected < chart.n && !selected ? 0.35 : 1
            Behavior on opacity { NumberAnimation { duration: 200 } }

            Accessible.role: Accessible.Button
            Accessible.name: label
            Accessible.selected: selected
            Accessible.onPressAction: chart.usage.select(bar.index)
            // Reached with Tab like every control; Space or Enter picks the day, as a click does.
            activeFocusOnTab: true
            Keys.onSpacePressed: chart.usage.select(bar.index)
            Keys.onReturnPressed: chart.usage.select(bar.index)
            Keys.onEnterPressed: chart.usage.select(bar.index)
            Rectangle {
                visible: bar.activeFocus
                anchors.fill: parent
                anchors.bottomMargin: chart.height - chart.available
                radius: 8
                color: "transparent"
                border.width: 2.5
                border.color: Theme.onSurface
                z: 10
            }

            // One pill in the upper share's colour, its lower share laid over the bottom with a
            // flat top edge.
            Rectangle {
                id: track
                readonly property real lowerHeight: bar.lowerWanted * bar.fit
                readonly property real upperHeight: bar.upperWanted * bar.fit
                x: (bar.share - width) / 2
                width: bar.barWidth
                height: Math.max(4, Math.min(chart.available, lowerHeight + upperHeight))
                y: chart.available - height
                radius: width / 2
                color: upperHeight > 0 ? Theme.upload : (lowerHeight > 0 ? Theme.accent : Qt.alpha(Theme.onSurface, 0.06))
                Rectangle {
                    visible: track.lowerHeight > 0 && track.upperHeight > 0
                    width: parent.width
                    height: Math.min(parent.height, track.lowerHeight)
                    anchors.bottom: parent.bottom
                    radius: parent.radius
                    color: Theme.accent
                    Rectangle {
                        width: parent.width
                        height: Math.min(parent.height / 2, parent.radius)
                        color: Theme.accent
                    }
                }
            }
            MouseArea {
                id: hit
                width: bar.share
                height: chart.available
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: chart.usage.select(bar.index)
            }
            ToolTip.visible: hit.containsMouse
            ToolTip.delay: 300
            ToolTip.text: label

            ReadableText {
                visible: bar.axisLabel !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                y: chart.available + 6
                height: chart.labelLine
                verticalAlignment: Text.AlignVCenter
                text: bar.axisLabel
                font.family: Theme.bodyFont
                font.pixelSize: 10 * Math.min(Ui.textScale, 1.5)
                font.weight: Theme.labelSmall.weight
                wrapMode: Text.NoWrap
                color: Theme.onSurfaceVariant
            }
        }
    }
}
