import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Usage

// The Data Usage page: the period chips and navigator, the network filter, the data budget, the
// summary ring, and the period as a bar chart or a table. Roomy windows put the controls and the
// ring in a left column when two columns fit; narrow ones stack everything in a list that
// reloads when pulled down.
Item {
    id: screen

    required property UsageController usage
    property bool pageActive: true

    readonly property var padding: Ui.pagePadding(Window.width, Window.height)
    readonly property bool roomy: Ui.isRoomyLayout(Window.width)
    readonly property real innerWidth: width - padding.left - padding.right
    readonly property bool twoColumns: roomy && Ui.fitsTwoColumns(innerWidth)

    onPageActiveChanged: usage.setPageVisible(pageActive)
    Component.onCompleted: usage.setPageVisible(pageActive)
    Component.onDestruction: usage.setPageVisible(false)

    function pickCustom() {
        const picker = pickerComponent.createObject(screen, {
            firstKey: usage.firstPickableKey,
            lastKey: usage.lastPickableKey,
            startKey: usage.customStartKey,
            endKey: usage.customEndKey
        })
        picker.picked.connect((start, end) => screen.usage.pickCustomKeys(start, end))
        picker.open()
        return picker
    }
    Component { id: pickerComponent; DateRangePicker {} }

    component ViewSwitch: Row {
        id: views
        spacing: 0
        Repeater {
            // `name` names the button for tests; `label` is what it says.
            model: [
                //: The usage page's switch between the bar chart and the table.
                { view: UsageController.Chart, name: "Chart", label: qsTr("Chart"), icon: "chart" },
                //: The usage page's switch between the bar chart and the table.
                { view: UsageController.Table, name: "Table", label: qsTr("Table"), icon: "table" }
            ]
            delegate: ChoiceButton {
                id: segment
                required property var modelData
                required property int index
                chosen: screen.usage.view === modelData.view
                objectName: "viewButton" + modelData.name
                text: modelData.label
                implicitHeight: 34
                implicitWidth: segmentRow.implicitWidth + 24
                onClicked: screen.usage.view = modelData.view
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle {
                    radius: 17
                    color: segment.chosen ? Theme.segmentSelected : "transparent"
                    border.width: segment.visualFocus ? 2.5 : 1
                    border.color: segment.visualFocus ? Theme.onSurface : Theme.outlineVariant
                }
                contentItem: Item {
                    Row {
                        id: segmentRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; name: segment.modelData.icon; color: Theme.onSurface }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.text
                            font.family: Theme.bodyFont
                            font.pixelSize: Theme.labelLarge.pixelSize
                            font.weight: Font.Bold
                            color: Theme.onSurface
                        }
                    }
                }
            }
        }
    }

    component Header: GridLayout {
        id: header
        // The title on a row of its own when beside the buttons it would shrink below three
        // quarters of its size (a language with one long word for it).
        readonly property real besideWidth: width - actions.implicitWidth - columnSpacing
        columns: Ui.wordScaler(title.text, Theme.headlineMedium, besideWidth) >= 0.75 ? 2 : 1
        columnSpacing: 12
        rowSpacing: 8
        WordWrapText {
            id: title
            Layout.fillWidth: true
            //: The page's title.
            text: qsTr("Data Usage")
            baseFont: Theme.headlineMedium
        }
        RowLayout {
            id: actions
            spacing: 12
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            ViewSwitch { Layout.alignment: Qt.AlignVCenter }
            ExportButton {
                objectName: "exportUsage"
                Layout.alignment: Qt.AlignVCenter
                csvExport: screen.usage.csvExport
                compact: !screen.roomy
            }
        }
    }

    component Controls: Column {
        spacing: 12
        PeriodChips {
            width: parent.width
            usage: screen.usage
            onCustomRequested: screen.pickCustom()
        }
        PeriodNavigator {
            width: parent.width
            usage: screen.usage
            onCustomRequested: screen.pickCustom()
        }
        NetFilterChips {
            objectName: "netFilterChips"
            visible: screen.usage.showNetworks || screen.usage.network !== ""
            width: parent.width
            usage: screen.usage
        }
        BudgetCard {
            visible: screen.usage.hasBudget
            width: parent.width
            usage: screen.usage
        }
        NetworksCard {
            objectName: "networksCard"
            visible: screen.usage.networks.count > 0
            width: parent.width
            usage: screen.usage
        }
    }

    // The ring fades in and rises into place when the page is first shown.
    component Summary: UsageSummaryCard {
        id: summary
        usage: screen.usage
        property real shown: 0
        opacity: Ui.fadeOpacity(shown)
        transform: Translate { y: (1 - summary.shown) * 16 }
        NumberAnimation on shown { from: 0; to: 1; duration: 400; easing.type: Easing.OutCubic }
    }

    // The chart or the table; a new period, filter or view comes in as new content.
    component Content: Item {
        id: contentArea
        property real chartHeight: 300
        readonly property string key: screen.usage.view + "|" + screen.usage.title + "|" + screen.usage.effectiveFilter
                                      + "|" + screen.usage.network
                                      + "|" + screen.usage.table.networkSplit
        implicitHeight: screen.usage.loading ? 220 : (loader.item ? loader.item.implicitHeight : 0)
        onKeyChanged: {
            if (!loader.active)
                return
            loader.active = false
            loader.active = Qt.binding(() => !screen.usage.loading)
        }
        BusyIndicator {
            objectName: "usageLoading"
            visible: screen.usage.loading
            running: visible
            anchors.centerIn: parent
        }
        property real appear: 1
        NumberAnimation { id: appearing; target: contentArea; property: "appear"; from: 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
        Loader {
            id: loader
            width: parent.width
            active: !screen.usage.loading
            sourceComponent: screen.usage.view === UsageController.Chart ? chartCard : tableCard
            onLoaded: appearing.restart()
            opacity: Ui.fadeOpacity(contentArea.appear)
            transform: Translate { y: (1 - contentArea.appear) * 0.04 * loader.height }
        }
        Component {
            id: chartCard
            UsageChartCard { usage: screen.usage; chartHeight: contentArea.chartHeight }
        }
        Component {
            id: tableCard
            UsageTableCard { usage: screen.usage }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + screen.padding.top + screen.padding.bottom
        boundsBehavior: screen.roomy ? Flickable.StopAtBounds : Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // Pulling the narrow list down past its top loads the period anew.
        onDragEnded: if (!screen.roomy && contentY < -64) screen.usage.reload()

        Column {
            id: body
            x: screen.padding.left
            y: screen.padding.top
            width: screen.innerWidth
            spacing: 16

            Header { width: parent.width }
            Loader {
                width: body.width
                sourceComponent: screen.twoColumns ? twoColumnLayout : oneColumnLayout
            }
        }
    }

    Component {
        id: twoColumnLayout
        Row {
            spacing: 20
            Column {
                id: left
                width: Math.max(340, Math.min(400, 0.32 * body.width))
                spacing: 16
                Controls { width: left.width }
                Summary { width: left.width }
            }
            Content {
                width: body.width - left.width - 20
                chartHeight: 360
            }
        }
    }

    Component {
        id: oneColumnLayout
        Column {
            spacing: 16
            Controls { width: body.width }
            Summary { width: body.width }
            Content {
                width: body.width
                chartHeight: screen.roomy ? 300 : 190
            }
        }
    }
}
