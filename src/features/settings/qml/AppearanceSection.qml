import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings

// Appearance: the theme (system, light, dark) and the accent, with a custom colour picker.
SettingsSection {
    id: section
    required property SettingsPage page

    // The custom accent: the picker starts from the current accent; only "Apply" stores.
    AccentPickerState { id: pickerState }
    Component { id: pickerContent; AccentPicker { state: pickerState } }
    function pickAccent() {
        pickerState.start(section.page.seed)
        return Dialogs.showAppDialog(section, {
            title: qsTr("Custom accent"), icon: "pipette", content: pickerContent,
            //: Dialog buttons: store the colour picked, or leave the accent as it is
            actions: [{ label: qsTr("Apply"), value: true, primary: true }, { label: qsTr("Cancel"), value: false }]
        }, result => { if (result === true) section.page.setSeed(pickerState.argb) })
    }

    // System, Light, Dark; with icons while the labels fit at 80 % of the text size or more.
    component ThemeSegments: Item {
        id: segments
        readonly property var labels: [
            //: Theme choice: follow the desktop's light or dark setting
            qsTr("System"),
            //: Theme choice: light colours
            qsTr("Light"),
            //: Theme choice: dark colours
            qsTr("Dark")
        ]
        readonly property real withIcons: Ui.fitTextScaler(labels, Theme.labelLarge, width / 3 - 50)
        readonly property bool icons: withIcons * 100 >= 0.8 * Ui.textScale * 100
        readonly property real textScale: icons ? withIcons : Ui.fitTextScaler(labels, Theme.labelLarge, width / 3 - 24)
        implicitHeight: 44
        Row {
            anchors.fill: parent
            Repeater {
                model: 3
                delegate: ChoiceButton {
                    id: segment
                    required property int index
                    chosen: section.page.themeMode === index
                    objectName: "themeSegment" + index
                    width: segments.width / 3
                    height: segments.height
                    text: segments.labels[index]
                    onClicked: section.page.setThemeMode(index)
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    background: Rectangle {
                        color: segment.chosen ? Theme.segmentSelected : "transparent"
                        border.width: segment.visualFocus ? 2.5 : 1
                        border.color: segment.visualFocus ? Theme.onSurface : Theme.outlineVariant
                        radius: 22
                    }
                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon {
                                visible: segments.icons
                                anchors.verticalCenter: parent.verticalCenter
                                size: 16
                                name: ["screen", "sun", "moon"][segment.index]
                                color: Theme.onSurface
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: segment.text
                                font.family: Theme.bodyFont
                                font.pixelSize: Math.floor(Theme.labelLarge.pixelSize * segments.textScale)
                                font.weight: segment.chosen ? Font.Bold : Theme.labelLarge.weight
                                color: Theme.onSurface
                            }
                        }
                    }
                }
            }
        }
    }

    // The nine presets and the custom colour, wrapped into rows of nearly equal length, each
    // The nine presets and the custom colour, wrapped into rows of nearly equal length, each
    // growing into place one after another when the page is built.
    component Swatches: Item {
        id: swatches
        readonly property var layout: section.page.swatchLayoutFor(width)
        implicitHeight: flow.implicitHeight
        Flow {
            id: flow
            width: swatches.layout.width
            spacing: swatches.layout.spacing
            Repeater {
                model: section.page.presets.length + 1
                delegate: AccentSwatch {
                    id: swatch
                    required property int index
                    readonly property bool custom: index === section.page.presets.length
                    readonly property var preset: custom ? null : section.page.presets[index]
                    objectName: custom ? "customSwatch" : "swatch" + index
                    name: custom ? qsTr("Custom colour") : preset.name
                    swatchColor: custom ? (section.page.presetIndex < 0 ? section.page.accentColor : undefined)
                                        : preset.color
                    selected: custom ? section.page.presetIndex < 0 : section.page.presetIndex === index
                    tickColor: section.page.onFillFor(custom ? section.page.seed : preset.argb)
                    onClicked: custom ? section.pickAccent() : section.page.setSeed(preset.argb)
                    property real grown: custom ? 1 : 0
                    SequentialAnimation on grown {
                        running: !swatch.custom
                        PauseAnimation { duration: swatch.index * 30 }
                        NumberAnimation { from: 0; to: 1; duration: 350; easing.type: Easing.OutBack }
                    }
                    scale: grown
                }
            }
        }
    }
    title: qsTr("Appearance")
    Column {
        width: parent.width
        spacing: 10
        topPadding: 12
        bottomPadding: 16
        ReadableText { x: 18; text: qsTr("Theme"); font: Theme.bodyLarge; color: Theme.onSurface }
        ThemeSegments { x: 14; width: parent.width - 28 }
        SettingsDivider {}
        ReadableText { x: 18; text: qsTr("Accent colour"); font: Theme.bodyLarge; color: Theme.onSurface }
        Swatches { x: 18; width: parent.width - 36 }
    }
}
