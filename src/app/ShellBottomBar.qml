import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets

// The navigation of narrow windows: one destination per page along the bottom.
Rectangle {
    id: bar
    required property Item home
    height: 72
    color: Theme.navigationBar
    // One scale for all five labels: the widest, set as the selected one, fits a fifth.
    readonly property real labelScale: Ui.fitTextScaler(bar.home.pageInfo.map(p => p.label),
                                                        Qt.font({ family: Theme.bodyFont, pixelSize: 12, weight: Font.Bold }),
                                                        bar.home.width / 5 - 8)
    Rectangle { width: parent.width; height: 1; color: Qt.alpha(Theme.outlineVariant, 0.12) }
    Row {
        anchors.centerIn: parent
        Repeater {
            model: bar.home.shownPages
            delegate: NavDestination {
                home: bar.home
                required property int modelData
                page: modelData
                width: bar.width / Math.max(1, bar.home.shownPages.length)
                labelScale: bar.labelScale
                tip: ""
            }
        }
    }
}
