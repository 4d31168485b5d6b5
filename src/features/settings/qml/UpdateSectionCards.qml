import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import Korvane.Widgets
import Korvane.Settings
import Korvane.Support

// Which version runs and who made it, then (unless the updates come from a store) the update
// checker's state with its one control: check now, or update.
Column {
    id: section

    required property UpdateSection updates
    property bool shown: true

    spacing: 10
    Binding { target: section.updates; property: "shown"; value: section.shown }

    function openAddress(url) {
        if (!Qt.openUrlExternally(url))
            Snacks.show(qsTr("Couldn’t open the browser"))
    }
    Connections {
        target: section.updates
        function onOpenAddress(url) { section.openAddress(url) }
    }

    GlassCard {
        width: parent.width
        padding: 16
        RowLayout {
            width: parent.width
            spacing: 14
            AppLogo { size: 44; Layout.preferredWidth: 44; Layout.preferredHeight: 44 }
            Column {
                Layout.fillWidth: true
                spacing: 2
                ReadableText {
                    text: "Korvane"
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.titleSmall.pixelSize
                    font.weight: Font.ExtraBold
                    color: Theme.onSurface
                }
                ReadableText {
                    objectName: "versionLine"
                    text: section.updates.versionLine
                    font: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
                Flow {
                    width: parent.width
                    ReadableText {
                        //: Followed by the maker's name, shown as a link to its website
                        text: qsTr("Developed by ")
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        topPadding: 4
                    }
                    CompanyLink { address: section.updates.makerWebsite }
                }
                ReadableText {
                    objectName: "licenceLine"
                    width: parent.width
                    topPadding: 4
                    text: qsTr("Free software under the GNU General Public License, version 3 or later")
                    wrapMode: Text.WordWrap
                    font: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }

    GlassCard {
        id: card
        objectName: "updateCard"
        visible: section.updates.enabled
        width: parent.width
        padding: 16
        borderColor: section.updates.highlighted ? Qt.alpha(Theme.accent, 0.5) : "transparent"
        Behavior on borderColor { ColorAnimation { duration: 350 } }
        readonly property bool oneRow: (width - 2 * padding) / Ui.textScale >= 260

        Item {
            width: parent.width
            height: card.oneRow ? Math.max(texts.implicitHeight, 40) : texts.implicitHeight + control.height + 10
            Rectangle {
                id: iconBox
                width: 40; height: 40; radius: 14
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: section.updates.highlighted ? Theme.bigFill : Qt.alpha(Theme.onSurface, 0.06) }
                    GradientStop { position: 1; color: section.updates.highlighted ? Theme.bigFillAlt : Qt.alpha(Theme.onSurface, 0.06) }
                }
                AppIcon {
                    anchors.centerIn: parent
                    size: 20
                    strokeWidth: 2.0
                    name: section.updates.highlighted ? "arrowDown" : "refresh"
                    color: section.updates.highlighted ? Theme.onBigFill : Theme.onSurfaceVariant
                }
            }
            Column {
                id: texts
                x: iconBox.width + 14
                width: parent.width - x - (card.oneRow ? control.width + 8 : 0)
                spacing: 2
                ReadableText {
                    objectName: "updateTitle"
                    width: parent.width
                    text: section.updates.title
                    wrapMode: Text.WordWrap
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.titleSmall.pixelSize
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                ReadableText {
                    objectName: "updateSubtitle"
                    width: parent.width
                    text: section.updates.subtitle
                    wrapMode: Text.WordWrap
                    font: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
            // A Row: only the one visible control takes room, so it sits at the right edge.
            Row {
                id: control
                anchors.right: parent.right
                y: card.oneRow ? (parent.height - height) / 2 : texts.implicitHeight + 10
                Button {
                    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                    objectName: "updateButton"
                    visible: section.updates.control === UpdateSection.Update
                    //: Button: downloads and installs the new version, or opens the download page
                    text: qsTr("Update")
                    leftPadding: 18; rightPadding: 18; topPadding: 10; bottomPadding: 10
                    font.family: Theme.bodyFont
                    font.weight: Font.Bold
                    onClicked: section.updates.update()
                    background: Rectangle { radius: height / 2; color: Theme.fill; opacity: parent.down ? 0.85 : 1 }
                    contentItem: Text { text: parent.text; font: parent.font; color: Theme.onFill; horizontalAlignment: Text.AlignHCenter }
                }
                Spinner {
                    visible: section.updates.control === UpdateSection.Checking
                }
                Shape {
                    visible: section.updates.control === UpdateSection.Installing
                    width: 22; height: 22
                    ShapePath {
                        strokeWidth: 2.5
                        strokeColor: Theme.accent
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 11; centerY: 11; radiusX: 9.75; radiusY: 9.75
                            startAngle: -90
                            sweepAngle: 360 * Math.max(0, Math.min(1, section.updates.progress))
                        }
                    }
                }
                Button {
                    Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
                    objectName: "checkNowButton"
                    visible: section.updates.control === UpdateSection.CheckNow
                    //: Button: checks for a new version at once
                    text: qsTr("Check now")
                    flat: true
                    font.family: Theme.bodyFont
                    font.weight: Font.Bold
                    onClicked: section.updates.checkNow()
                    background: Rectangle { radius: height / 2; color: parent.hovered ? Qt.alpha(Theme.accent, 0.08) : "transparent" }
                    contentItem: Text { text: parent.text; font: parent.font; color: Theme.accentText; horizontalAlignment: Text.AlignHCenter }
                }
            }
        }
    }
}
