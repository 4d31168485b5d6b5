import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.SpeedTest

// Beside a finished test's result: how much the connection slowed while it was busy. Each
// measured direction's latency with its increase over the idle ping and its round trips per
// minute, and the grade, which explains itself on hover or focus. Nothing for a test that
// measured no latency under load.
GlassCard {
    id: card
    required property SpeedTestPage page
    readonly property var figures: page.underLoad
    readonly property string grade: figures.grade ?? ""
    objectName: "underLoadCard"
    visible: grade !== ""
    padding: 16
    borderColor: activeFocus ? Theme.onSurface : "transparent"

    activeFocusOnTab: visible
    Accessible.role: Accessible.Grouping
    //: Read by screen readers; %1: the responsiveness grade, A+ to F
    Accessible.name: qsTr("Latency under load, grade %1").arg(grade)
    Accessible.description: figures.meaning ?? ""
    HoverHandler { id: hover }
    ToolTip.visible: visible && (hover.hovered || card.activeFocus)
    ToolTip.delay: card.activeFocus ? 0 : 400
    ToolTip.text: figures.meaning ?? ""

    Column {
        width: parent.width
        spacing: 10
        RowLayout {
            width: parent.width
            spacing: 8
            AppIcon { size: 18; name: "pulse"; color: Theme.onSurfaceVariant }
            ReadableText {
                Layout.fillWidth: true
                //: Title of the card: how much the latency grew while the test downloaded or uploaded
                text: qsTr("Latency under load")
                elide: Text.ElideRight
                font: Theme.titleSmall
                color: Theme.onSurface
            }
            GradeBadge { objectName: "underLoadGrade"; grade: card.grade }
        }
        Repeater {
            model: card.figures.directions ?? []
            delegate: RowLayout {
                required property var modelData
                width: parent.width
                spacing: 8
                AppIcon { size: 16; name: modelData.icon; color: modelData.tint === "upload" ? Theme.upload : Theme.download }
                ReadableText { text: modelData.label; font: Theme.bodyMedium; color: Theme.onSurfaceVariant }
                ReadableText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: modelData.latency
                    elide: Text.ElideLeft
                    font.family: Theme.titleSmall.family
                    font.pixelSize: Theme.titleSmall.pixelSize
                    font.weight: Font.Black
                    color: Theme.onSurface
                }
                ReadableText { text: modelData.rpm; font: Theme.labelMedium; color: Theme.onSurfaceVariant }
            }
        }
    }
}
