import QtQuick
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// The custom accent: a preview of the colour with its code and a sample button filled the way
// the theme would fill it, over sliders for hue, saturation and brightness.
Column {
    id: picker

    required property AccentPickerState state

    spacing: 20

    RowLayout {
        width: parent.width
        height: 56
        spacing: 10
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 14
            color: picker.state.color
            Behavior on color { ColorAnimation { duration: 150 } }
            ReadableText {
                objectName: "hexCode"
                anchors.fill: parent
                anchors.margins: 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: picker.state.hexCode
                font.family: Theme.bodyFont
                font.pixelSize: Theme.titleMedium.pixelSize
                font.weight: Font.ExtraBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                maximumLineCount: 1
                color: picker.state.codeColor
            }
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: sample.implicitWidth + 36
            radius: 14
            color: picker.state.buttonFill
            Behavior on color { ColorAnimation { duration: 150 } }
            ReadableText {
                id: sample
                anchors.centerIn: parent
                //: A sample button label, showing how a button filled with the chosen colour looks
                text: qsTr("Button")
                font.family: Theme.bodyFont
                font.pixelSize: Theme.titleSmall.pixelSize
                font.weight: Font.Bold
                color: picker.state.buttonText
            }
        }
    }

    Column {
        width: parent.width
        GradientSlider {
            objectName: "hueSlider"
            width: parent.width
            label: qsTr("Hue")
            value: picker.state.hue / 360
            colors: ["#ff0000", "#ffff00", "#00ff00", "#00ffff", "#0000ff", "#ff00ff", "#ff0000"]
            onMoved: v => picker.state.setHueFraction(v)
        }
        GradientSlider {
            objectName: "saturationSlider"
            width: parent.width
            label: qsTr("Saturation")
            value: picker.state.saturation
            colors: [Qt.hsva(picker.state.hue / 360, 0, picker.state.brightness, 1),
                     Qt.hsva(picker.state.hue / 360, 1, picker.state.brightness, 1)]
            onMoved: v => picker.state.setSaturation(v)
        }
        GradientSlider {
            objectName: "brightnessSlider"
            width: parent.width
            label: qsTr("Brightness")
            value: picker.state.brightness
            colors: [Qt.hsva(picker.state.hue / 360, picker.state.saturation, 0.25, 1),
                     Qt.hsva(picker.state.hue / 360, picker.state.saturation, 1, 1)]
            onMoved: v => picker.state.setBrightness(v)
        }
    }
}
