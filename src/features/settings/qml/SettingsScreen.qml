import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Settings
import Korvane.Support

// The Settings page: appearance, the tray meter, speed tests, the data budget, privacy links
// and the two destructive actions. It follows the settings as they change.
Item {
    id: screen

    required property SettingsPage page
    required property UpdateSection updates
    required property QtObject actions
    required property SupportController support
    property bool pageActive: true
    // Asks the shell to push a full page (licences, log viewer) above it.
    signal openPage(Component component, var properties)

    readonly property var padding: Ui.pagePadding(Window.width, Window.height)
    readonly property bool roomy: Ui.isRoomyLayout(Window.width)
    readonly property real contentWidth: Math.min(roomy ? 720 : Infinity, width - padding.left - padding.right)

    onPageActiveChanged: if (pageActive) page.refreshLaunchAtLogin()
    Connections {
        target: screen.page
        function onDone() { Snacks.show("Done") }
    }
    Connections {
        target: screen.support
        function onNotice(text) { Snacks.show(text) }
    }
    Component { id: licencesPage; LicencesPage {} }
    Component { id: logViewerPage; LogViewerPage {} }

    // The custom accent: the picker starts from the current accent; only "Apply" stores.
    AccentPickerState { id: pickerState }
    Component { id: pickerContent; AccentPicker { state: pickerState } }
    function pickAccent() {
        pickerState.start(page.seed)
        return Dialogs.showAppDialog(screen, {
            title: "Custom accent", icon: "pipette", content: pickerContent,
            actions: [{ label: "Apply", value: true, primary: true }, { label: "Cancel", value: false }]
        }, result => { if (result === true) screen.page.setSeed(pickerState.argb) })
    }

    function openLink(path) {
        if (!Qt.openUrlExternally(page.website + path))
            Snacks.show("Couldn’t open the browser")
    }

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Qt.alpha(Theme.onSurface, 0.08)
    }

    component Section: Column {
        id: section
        property string title
        default property alias content: card.content
        width: screen.contentWidth
        spacing: 8
        SectionTitle { width: parent.width; text: section.title }
        GlassCard {
            id: card
            width: parent.width
            padding: 4
        }
        Item { width: 1; height: 14 }
    }

    // A section whose content brings its own cards.
    component PlainSection: Column {
        id: plain
        property string title
        default property alias content: holder.data
        width: screen.contentWidth
        spacing: 8
        SectionTitle { width: parent.width; text: plain.title }
        Column { id: holder; width: parent.width }
        Item { width: 1; height: 14 }
    }

    component ActionRow: ItemDelegate {
        id: action
        property string title
        property string subtitle
        property string iconName
        property color tint: Theme.onSurfaceVariant
        width: parent ? parent.width : 0
        implicitHeight: Math.max(56, texts.implicitHeight + 20)
        leftPadding: 18
        rightPadding: 14
        Accessible.name: title
        background: Rectangle {
            color: action.hovered ? Qt.alpha(Theme.onSurface, 0.04) : "transparent"
            radius: 8
            border.width: action.visualFocus ? 2 : 0
            border.color: Theme.onSurface
        }
        contentItem: RowLayout {
            spacing: 14
            AppIcon { size: 20; name: action.iconName; color: action.tint }
            Column {
                id: texts
                Layout.fillWidth: true
                spacing: 2
                Text { width: parent.width; text: action.title; font: Theme.bodyLarge; color: action.tint === Theme.error ? Theme.error : Theme.onSurface; wrapMode: Text.WordWrap }
                Text {
                    visible: action.subtitle !== ""
                    width: parent.width
                    text: action.subtitle
                    font: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    // System, Light, Dark; with icons while the labels fit at 80 % of the text size or more.
    component ThemeSegments: Item {
        id: segments
        readonly property var labels: ["System", "Light", "Dark"]
        readonly property real withIcons: Ui.fitTextScaler(labels, Theme.labelLarge, width / 3 - 50)
        readonly property bool icons: withIcons * 100 >= 0.8 * Ui.textScale * 100
        readonly property real textScale: icons ? withIcons : Ui.fitTextScaler(labels, Theme.labelLarge, width / 3 - 24)
        implicitHeight: 44
        Row {
            anchors.fill: parent
            Repeater {
                model: 3
                delegate: AbstractButton {
                    id: segment
                    required property int index
                    readonly property bool chosen: screen.page.themeMode === index
                    objectName: "themeSegment" + index
                    width: segments.width / 3
                    height: segments.height
                    focusPolicy: Qt.TabFocus
                    text: segments.labels[index]
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: chosen
                    onClicked: screen.page.setThemeMode(index)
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
    // growing into place one after another when the page is built.
    component Swatches: Item {
        id: swatches
        readonly property var layout: screen.page.swatchLayoutFor(width)
        implicitHeight: flow.implicitHeight
        Flow {
            id: flow
            width: swatches.layout.width
            spacing: swatches.layout.spacing
            Repeater {
                model: screen.page.presets.length + 1
                delegate: AccentSwatch {
                    id: swatch
                    required property int index
                    readonly property bool custom: index === screen.page.presets.length
                    readonly property var preset: custom ? null : screen.page.presets[index]
                    objectName: custom ? "customSwatch" : "swatch" + index
                    name: custom ? "Custom colour" : preset.name
                    swatchColor: custom ? (screen.page.presetIndex < 0 ? screen.page.accentColor : undefined)
                                        : preset.color
                    selected: custom ? screen.page.presetIndex < 0 : screen.page.presetIndex === index
                    tickColor: screen.page.onFillFor(custom ? screen.page.seed : preset.argb)
                    onClicked: custom ? screen.pickAccent() : screen.page.setSeed(preset.argb)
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

    component BudgetFields: Column {
        id: fields
        width: parent ? parent.width : 0
        property bool invalid: false
        function apply() {
            const amount = Number(amountField.text.replace(",", "."))
            fields.invalid = !screen.page.setBudget(amount, unitChoice.unit, screen.page.budgetCounts,
                                                    screen.page.budgetResetDay)
        }
        RowLayout {
            x: 18
            width: parent.width - 32
            height: 64
            spacing: 12
            Text { text: "Allowance"; font: Theme.bodyLarge; color: Theme.onSurface; Layout.fillWidth: true }
            TextField {
                id: amountField
                objectName: "budgetAmount"
                Layout.preferredWidth: 110
                text: Number(screen.page.budgetAmount.toFixed(2)).toString()
                horizontalAlignment: TextInput.AlignRight
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: DoubleValidator { bottom: 0; decimals: 2; notation: DoubleValidator.StandardNotation }
                font: Theme.bodyLarge
                color: Theme.onSurface
                Accessible.name: "Allowance"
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
                property int unit: screen.page.budgetUnit
                Repeater {
                    model: ["MB", "GB"]
                    delegate: AbstractButton {
                        id: unitButton
                        required property int index
                        required property string modelData
                        readonly property bool chosen: unitChoice.unit === index
                        objectName: "budgetUnit" + modelData
                        width: 48
                        height: 36
                        text: modelData
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.RadioButton
                        Accessible.checked: chosen
                        onClicked: { unitChoice.unit = index; fields.apply() }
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
        Text {
            visible: fields.invalid
            x: 18
            width: parent.width - 32
            bottomPadding: 8
            text: "Enter an amount above 0, up to 1,000,000 GB."
            font: Theme.bodySmall
            color: Theme.error
            wrapMode: Text.WordWrap
        }
        Divider {}
        ChoiceTile {
            objectName: "budgetCounts"
            width: parent.width
            title: "Counts"
            value: screen.page.budgetCounts
            choices: [
                { value: SettingsPage.Mobile, label: "Mobile data only" },
                { value: SettingsPage.All, label: "All traffic: mobile, Wi‑Fi and Ethernet" }
            ]
            onChosen: value => screen.page.setBudget(screen.page.budgetAmount, screen.page.budgetUnit, value,
                                                     screen.page.budgetResetDay)
        }
        Divider {}
        ChoiceTile {
            objectName: "budgetResetDay"
            width: parent.width
            title: "Starts over on"
            value: screen.page.budgetResetDay
            choices: {
                const days = []
                for (let day = 1; day <= 28; ++day)
                    days.push({ value: day, label: "Day " + day + " of the month" })
                days.push({ value: 0, label: "The last day of the month" })
                return days
            }
            onChosen: value => screen.page.setBudget(screen.page.budgetAmount, screen.page.budgetUnit,
                                                     screen.page.budgetCounts, value)
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + screen.padding.top + screen.padding.bottom
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            x: (scroller.width - screen.contentWidth) / 2
            y: screen.padding.top
            width: screen.contentWidth
            spacing: 8

            Text {
                width: parent.width
                bottomPadding: 8
                text: "Settings"
                font: Theme.headlineMedium
                color: Theme.onSurface
                wrapMode: Text.WordWrap
            }

            Section {
                title: "Appearance"
                Column {
                    width: parent.width
                    spacing: 10
                    topPadding: 12
                    bottomPadding: 16
                    Text { x: 18; text: "Theme"; font: Theme.bodyLarge; color: Theme.onSurface }
                    ThemeSegments { x: 14; width: parent.width - 28 }
                    Divider {}
                    Text { x: 18; text: "Accent colour"; font: Theme.bodyLarge; color: Theme.onSurface }
                    Swatches { x: 18; width: parent.width - 36 }
                }
            }

            Section {
                title: "Tray meter"
                Column {
                    id: meterRows
                    width: parent.width
                    SettingsSwitch {
                        objectName: "meterSwitch"
                        width: parent.width
                        title: "Show live speed in system tray"
                        subtitle: screen.page.trayShown ? "Keeps measuring with the window closed"
                                                        : "No system tray on this desktop, so closing the window quits"
                        checked: screen.page.meterEnabled
                        onToggled: on => {
                            screen.actions.setMeterEnabled(on)
                            screen.page.refreshLaunchAtLogin()
                        }
                    }
                    // Shown only while the meter is on; the card grows and shrinks with them.
                    Item {
                        id: meterOptions
                        objectName: "meterOptions"
                        width: parent.width
                        clip: true
                        visible: height > 0
                        height: screen.page.meterEnabled ? optionsColumn.implicitHeight : 0
                        Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                        Column {
                            id: optionsColumn
                            width: parent.width
                            Divider {}
                            ChoiceTile {
                                width: parent.width
                                title: "Speed unit"
                                value: screen.page.meterBits
                                choices: [{ value: false, label: "KB/s · MB/s" }, { value: true, label: "Kbps · Mbps" }]
                                onChosen: value => screen.page.setMeterBits(value)
                            }
                            ChoiceTile {
                                width: parent.width
                                title: "Tray shows"
                                value: screen.page.iconMode
                                choices: [{ value: 0, label: "Download and upload" }, { value: 1, label: "Download only" },
                                          { value: 2, label: "Upload only" }]
                                onChosen: value => screen.page.setIconMode(value)
                            }
                            SettingsSwitch {
                                width: parent.width
                                title: "Start at login"
                                subtitle: "Start measuring in the tray when you sign in"
                                checked: screen.page.launchAtLogin
                                onToggled: on => screen.page.setLaunchAtLogin(on)
                            }
                        }
                    }
                }
            }

            Section {
                title: "Speed test"
                Column {
                    width: parent.width
                    ChoiceTile {
                        width: parent.width
                        title: "Result unit"
                        value: screen.page.testUnit
                        choices: [{ value: 0, label: "Mbps (megabits)" }, { value: 1, label: "MB/s (megabytes)" }]
                        onChosen: value => screen.page.setTestUnit(value)
                    }
                    ChoiceTile {
                        objectName: "testLength"
                        width: parent.width
                        title: "Test length"
                        value: screen.page.testSeconds
                        choices: [{ value: 6, label: "Quick · 6 s per direction" }, { value: 10, label: "Standard · 10 s" },
                                  { value: 15, label: "Extended · 15 s" }]
                        onChosen: value => screen.page.setTestSeconds(value)
                    }
                    SettingsSwitch {
                        width: parent.width
                        title: "Warn on mobile data"
                        subtitle: "Ask before testing on mobile broadband, a phone hotspot or a metered network"
                        checked: screen.page.warnOnMobile
                        onToggled: on => screen.page.setWarnOnMobile(on)
                    }
                }
            }

            Section {
                title: "Data budget"
                Column {
                    width: parent.width
                    SettingsSwitch {
                        objectName: "budgetSwitch"
                        width: parent.width
                        title: "Monthly data budget"
                        subtitle: "A warning at 80 % and 100 % of your allowance, and the cycle on the Data Usage page"
                        checked: screen.page.budgetOn
                        onToggled: on => {
                            if (on)
                                screen.page.setBudget(10, SettingsPage.GB, SettingsPage.Mobile, 1)
                            else
                                screen.page.removeBudget()
                        }
                    }
                    Divider { visible: screen.page.budgetOn }
                    Loader {
                        width: parent.width
                        active: screen.page.budgetOn
                        sourceComponent: BudgetFields {}
                    }
                }
            }

            PlainSection {
                title: screen.updates.enabled ? "About & updates" : "About"
                UpdateSectionCards {
                    width: parent.width
                    updates: screen.updates
                    shown: screen.pageActive
                }
                Item { width: 1; height: 10 }
                GlassCard {
                    width: parent.width
                    padding: 4
                    SupportRow {
                        objectName: "licencesRow"
                        title: "Open-source licences"
                        subtitle: "Credits for the software Korvane is built with"
                        iconName: "licence"
                        onClicked: screen.openPage(licencesPage, {})
                    }
                }
            }

            ShareDonateSection { width: screen.contentWidth; support: screen.support }
            Item { width: 1; height: 14 }
            SupportSection {
                objectName: "supportSection"
                width: screen.contentWidth
                support: screen.support
                onLogsRequested: screen.openPage(logViewerPage, { support: screen.support })
            }
            Item { width: 1; height: 14 }

            Section {
                title: "Privacy"
                Column {
                    width: parent.width
                    ActionRow { title: "Privacy policy"; iconName: "info"; onClicked: screen.openLink("/privacy/") }
                    ActionRow { title: "Terms of use"; iconName: "globe"; onClicked: screen.openLink("/terms/") }
                }
            }

            Section {
                title: "Data"
                Column {
                    width: parent.width
                    ActionRow {
                        objectName: "clearHistory"
                        title: "Clear speed test history"
                        iconName: "history"
                        onClicked: Dialogs.showConfirmDialog(screen, "Delete", "trash", "All saved test results will be deleted.",
                                                             "Clear speed test history?", true,
                                                             confirmed => { if (confirmed) screen.page.clearHistory() })
                    }
                    ActionRow {
                        objectName: "resetUsage"
                        title: "Reset data usage stats"
                        iconName: "trash"
                        tint: Theme.error
                        onClicked: Dialogs.showConfirmDialog(screen, "Delete", "trash", "All daily data usage records will be deleted.",
                                                             "Reset data usage?", true,
                                                             confirmed => { if (confirmed) screen.page.resetUsage() })
                    }
                }
            }
        }
    }
}
