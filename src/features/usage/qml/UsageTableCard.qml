import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.Usage

// The period's days or months as rows: sortable by date or total, the empty ones hidden on
// request, with the sums in a total row. Four columns when every text fits at 80 % of the
// ambient size or more; otherwise each row stacks its two figures under its label.
GlassCard {
    id: card

    required property UsageController usage
    readonly property UsageTable table: usage.table

    padding: 0

    // Column widths: weights 13, 9, 9 and 10 of what is left after the margins and gaps.
    readonly property real w: width - 46
    readonly property font bodyFont: Theme.bodyMedium
    readonly property font figureFont: Theme.bodyFigures(Theme.bodyMedium.pixelSize, Font.ExtraBold)
    readonly property font headerFont: Qt.font({ family: Theme.bodyFont, pixelSize: Theme.labelMedium.pixelSize,
                                                 weight: Font.ExtraBold })
    readonly property real scale: Math.min(
        Ui.fitTextScaler(table.rowLabels, bodyFont, 13 * w / 41),
        Ui.fitTextScaler(table.figureTexts, figureFont, 9 * w / 41),
        Ui.fitTextScaler([table.firstHeader, table.secondHeader], headerFont, 9 * w / 41),
        Ui.fitTextScaler([qsTr("Date"), qsTr("Total")], headerFont, 10 * w / 41 - 14))
    readonly property bool columns: scale * 100 >= 0.8 * Ui.textScale * 100
    readonly property real textScale: columns ? scale : Ui.textScale

    component SortHeader: AbstractButton {
        id: header
        Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
        property int key
        readonly property bool active: card.table.sortBy === key
        property bool alignRight: false
        focusPolicy: Qt.TabFocus
        implicitHeight: 28
        Accessible.role: Accessible.ColumnHeader
        Accessible.name: text
        onClicked: card.table.sortOn(key)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        contentItem: Item {
            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: header.alignRight ? parent.right : undefined
                spacing: 2
                ReadableText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Math.floor(Theme.labelMedium.pixelSize * card.textScale)
                    font.weight: Font.ExtraBold
                    color: header.active ? Theme.accent : Theme.onSurfaceVariant
                }
                AppIcon {
                    visible: header.active
                    anchors.verticalCenter: parent.verticalCenter
                    size: 12
                    name: card.table.descending ? "arrowDown" : "arrowUp"
                    color: Theme.accent
                }
            }
        }
        background: Rectangle {
            color: "transparent"
            radius: 6
            border.width: header.visualFocus ? 2 : 0
            border.color: Theme.onSurface
        }
    }

    component Figure: ReadableText {
        property real bytes: 0
        property bool strong: false
        horizontalAlignment: Text.AlignRight
        text: Ui.bytes(bytes)
        font: Theme.bodyFigures(Math.floor(Theme.bodyMedium.pixelSize * card.textScale), strong ? Font.ExtraBold : Font.Normal)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        maximumLineCount: 1
        color: Theme.onSurface
    }

    Column {
        width: card.width

        // "7 days" and the hide-empty switch.
        RowLayout {
            x: 14
            width: parent.width - 28
            height: 48
            ReadableText {
                objectName: "rowCount"
                Layout.fillWidth: true
                text: card.table.countText
                font: Theme.labelLarge
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
            //: The label of a switch: leaves out of the table the days (or months) with no data used.
            ReadableText { text: qsTr("Hide empty"); font: Theme.labelLarge; color: Theme.onSurfaceVariant }
            Switch {
                id: hideSwitch
                Accessible.onToggleAction: { toggle(); toggled() } // which Qt 6.4 leaves undone
                objectName: "hideEmptySwitch"
                scale: 0.8
                checked: card.table.hideEmpty
                onToggled: card.table.hideEmpty = checked
                Accessible.name: qsTr("Hide empty")
            }
        }

        // The header row.
        Item {
            x: 14
            width: parent.width - 28
            height: 32
            Row {
                anchors.fill: parent
                spacing: 6
                SortHeader {
                    objectName: "dateHeader"
                    //: A column heading of the usage table, that sorts by it.
                    text: qsTr("Date"); key: UsageTable.Date
                    width: card.columns ? 13 * card.w / 41 : (parent.width - 6) / 2
                }
                ReadableText {
                    visible: card.columns
                    width: 9 * card.w / 41
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: card.table.firstHeader
                    font.family: Theme.bodyFont
                    font.pixelSize: Math.floor(Theme.labelMedium.pixelSize * card.textScale)
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                    color: Theme.onSurfaceVariant
                }
                ReadableText {
                    visible: card.columns
                    width: 9 * card.w / 41
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: card.table.secondHeader
                    font.family: Theme.bodyFont
                    font.pixelSize: Math.floor(Theme.labelMedium.pixelSize * card.textScale)
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                    color: Theme.onSurfaceVariant
                }
                SortHeader {
                    objectName: "totalHeader"
                    //: A column heading of the usage table, that sorts by it; also the last row, the period's sums.
                    text: qsTr("Total"); key: UsageTable.Total; alignRight: true
                    width: card.columns ? 10 * card.w / 41 : (parent.width - 6) / 2
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Qt.alpha(Theme.onSurface, 0.08) }

        ReadableText {
            objectName: "emptyMessage"
            visible: card.table.rows.count === 0
            width: parent.width
            topPadding: 28
            bottomPadding: 28
            leftPadding: 14
            rightPadding: 14
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("No usage recorded in this period.\nKeep Korvane running (it can stay in the system tray).")
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
        }

        Repeater {
            model: card.table.rows
            delegate: Rectangle {
                id: row
                required property int index
                required property string rowLabel
                required property real first
                required property real second
                required property real total
                width: card.width
                height: card.columns ? 40 * Math.max(1, card.textScale) : stacked.implicitHeight + 20
                color: index % 2 === 1 ? Qt.alpha(Theme.onSurface, 0.03) : "transparent"
                opacity: 0
                NumberAnimation on opacity {
                    id: fade
                    running: false
                    from: 0; to: 1; duration: 250
                }
                Timer {
                    interval: Math.min(row.index, 20) * 18 + 1
                    running: true
                    onTriggered: fade.start()
                }

                Row {
                    visible: card.columns
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    ReadableText {
                        width: 13 * card.w / 41
                        text: row.rowLabel
                        font.family: Theme.bodyFont
                        font.pixelSize: Math.floor(Theme.bodyMedium.pixelSize * card.textScale)
                        elide: Text.ElideRight
                        color: Theme.onSurface
                    }
                    Figure { width: 9 * card.w / 41; bytes: row.first }
                    Figure { width: 9 * card.w / 41; bytes: row.second }
                    Figure { width: 10 * card.w / 41; bytes: row.total; strong: true }
                }
                Column {
                    id: stacked
                    visible: !card.columns
                    x: 14
                    y: 10
                    width: parent.width - 28
                    spacing: 2
                    RowLayout {
                        width: parent.width
                        WordWrapText {
                            Layout.fillWidth: true
                            text: row.rowLabel
                            baseFont: Theme.bodyMedium
                        }
                        Figure { bytes: row.total; strong: true }
                    }
                    Flow {
                        width: parent.width
                        spacing: 14
                        ReadableText {
                            //: A figure of a narrow table's row, under its day: %1 the column's name
                            //: ("Mobile", "Down"), %2 the data.
                            text: qsTr("%1 %2").arg(card.table.firstHeader).arg(Ui.bytes(row.first))
                            font: Theme.labelMedium
                            color: Theme.onSurfaceVariant
                        }
                        ReadableText {
                            text: qsTr("%1 %2").arg(card.table.secondHeader).arg(Ui.bytes(row.second))
                            font: Theme.labelMedium
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Qt.alpha(Theme.onSurface, 0.08) }
        // The sums of the whole period.
        Rectangle {
            objectName: "totalRow"
            width: parent.width
            height: card.columns ? 44 * Math.max(1, card.textScale) : totalStack.implicitHeight + 22
            color: Qt.alpha(Theme.accent, 0.08)
            radius: 0
            Row {
                visible: card.columns
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ReadableText {
                    width: 13 * card.w / 41
                    text: qsTr("Total")
                    font.family: Theme.bodyFont
                    font.pixelSize: Math.floor(Theme.bodyMedium.pixelSize * card.textScale)
                    font.weight: Font.ExtraBold
                    color: Theme.accent
                }
                Figure { width: 9 * card.w / 41; bytes: card.table.firstSum; strong: true }
                Figure { width: 9 * card.w / 41; bytes: card.table.secondSum; strong: true }
                Figure { width: 10 * card.w / 41; bytes: card.table.grandTotal; strong: true; color: Theme.accent }
            }
            Column {
                id: totalStack
                visible: !card.columns
                x: 14
                y: 11
                width: parent.width - 28
                spacing: 2
                RowLayout {
                    width: parent.width
                    ReadableText {
                        Layout.fillWidth: true
                        text: qsTr("Total")
                        font.family: Theme.bodyFont
                        font.pixelSize: Theme.bodyMedium.pixelSize
                        font.weight: Font.ExtraBold
                        color: Theme.accent
                    }
                    Figure { bytes: card.table.grandTotal; strong: true; color: Theme.accent }
                }
                Flow {
                    width: parent.width
                    spacing: 14
                    ReadableText {
                        text: qsTr("%1 %2").arg(card.table.firstHeader).arg(Ui.bytes(card.table.firstSum))
                        font: Theme.labelMedium
                        color: Theme.onSurfaceVariant
                    }
                    ReadableText {
                        text: qsTr("%1 %2").arg(card.table.secondHeader).arg(Ui.bytes(card.table.secondSum))
                        font: Theme.labelMedium
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
        Item { width: 1; height: 10 }
    }
}
