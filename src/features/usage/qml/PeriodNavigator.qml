import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Usage

// Previous, the period's title, Next. For a custom range the title opens the range picker.
GlassCard {
    id: navigator

    required property UsageController usage
    signal customRequested

    padding: 6

    component Chevron: IconButton {}

    RowLayout {
        width: parent.width
        spacing: 4
        Chevron {
            objectName: "previousButton"
            iconName: "chevronLeft"
            //: Tooltip of a button: the period before the one shown.
            tip: qsTr("Previous")
            enabled: navigator.usage.canGoPrevious
            onClicked: navigator.usage.step(-1)
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            readonly property bool custom: navigator.usage.period === UsageController.Custom
            Row {
                id: middle
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                spacing: 8
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; name: "calendar"; color: Theme.accent }
                ReadableText {
                    id: titleText
                    objectName: "periodTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, middle.parent.width - 26)
                    text: navigator.usage.title
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.titleSmall.pixelSize
                    font.weight: Font.ExtraBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    maximumLineCount: 1
                    color: Theme.onSurface
                    onTextChanged: fadeIn.restart()
                    NumberAnimation { id: fadeIn; target: titleText; property: "opacity"; from: 0; to: 1; duration: 250 }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: parent.custom
                cursorShape: parent.custom ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: navigator.customRequested()
            }
        }
        Chevron {
            objectName: "nextButton"
            iconName: "chevronRight"
            //: Tooltip of a button: the period after the one shown.
            tip: qsTr("Next")
            enabled: navigator.usage.canGoNext
            onClicked: navigator.usage.step(1)
        }
    }
}
