import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvane.Widgets
import Korvane.History

// The History page: the averages and every stored test, newest first. Roomy windows with room
// for two columns show the selected test's details beside the list; otherwise a tap opens
// them in a sheet. Tests can be copied, deleted (with undo) or cleared.
Item {
    id: screen
    required property HistoryPage page
    property bool pageActive: true

    readonly property var padding: Ui.pagePadding(Window.width, Window.height)
    readonly property bool roomy: Ui.isRoomyLayout(Window.width)
    readonly property real innerWidth: width - padding.left - padding.right
    readonly property bool twoColumns: roomy && Ui.fitsTwoColumns(innerWidth)
    readonly property bool empty: page.loaded && page.count === 0

    function deleteWithUndo(id) {
        if (page.remove(id))
            //: Snack message after one test was deleted from the history
            Snacks.show(qsTr("Test deleted"),
                        //: The snack's button: brings the deleted test back
                        qsTr("Undo"), () => screen.page.undo())
    }
    function copyResult(id) {
        if (page.copy(id))
            //: Snack message after a result was copied as text
            Snacks.show(qsTr("Result copied"))
    }
    function clearAll() {
        //: The confirm dialog's button: deletes every stored test
        return Dialogs.showConfirmDialog(screen, qsTr("Clear history"), "trash", page.clearMessage,
                                         //: Title of the dialog asked before every stored test is deleted
                                         qsTr("Clear all history?"), true,
                                         confirmed => { if (confirmed) screen.page.clear() })
    }
    function openTile(id) {
        if (twoColumns)
            page.select(id)
        else
            openSheet(id)
    }
    function openSheet(id) {
        sheetDetails.result = page.details(id)
        sheet.open()
    }

    // The tile menu: copy, or delete.
    property var menuFor: null
    component MenuEntry: MenuItem {
        id: entry
        Accessible.onPressAction: triggered() // a screen reader's "press", which Qt 6.4 leaves undone
        property color tint: Theme.onSurface
        height: 36
        leftPadding: 14
        rightPadding: 14
        background: Rectangle { radius: 8; color: entry.highlighted ? Qt.alpha(Theme.onSurface, 0.08) : "transparent" }
        contentItem: Text { text: entry.text; font: Theme.bodyMedium; color: entry.tint; verticalAlignment: Text.AlignVCenter }
    }
    Menu {
        id: menu
        objectName: "tileMenu"
        padding: 6
        Component.onCompleted: Dialogs.track(menu)
        background: Rectangle {
            implicitWidth: 200
            radius: 12
            color: Theme.dialog
            border.width: 1
            border.color: Theme.glassBorder
        }
        //: A history tile's menu: copies the result as text
        MenuEntry { text: qsTr("Copy result"); objectName: "copyResult"; onTriggered: screen.copyResult(screen.menuFor) }
        MenuSeparator {
            contentItem: Rectangle { implicitHeight: 1; color: Qt.alpha(Theme.onSurface, 0.1) }
        }
        MenuEntry { objectName: "deleteResult"; text: qsTr("Delete this test"); tint: Theme.error; onTriggered: screen.deleteWithUndo(screen.menuFor) }
    }
    function openMenu(tile, id, x, y) {
        menuFor = id
        if (twoColumns)
            page.select(id)
        menu.popup(tile, x, y)
    }

    Drawer {
        id: sheet
        edge: Qt.BottomEdge
        width: screen.Window.width
        height: Math.min(screen.Window.height * 0.85, sheetDetails.implicitHeight + 56)
        Component.onCompleted: Dialogs.track(sheet)
        background: Rectangle { color: Theme.sheet; radius: 24 }
        Flickable {
            anchors.fill: parent
            anchors.margins: 24
            contentHeight: sheetDetails.implicitHeight
            clip: true
            ResultDetails { id: sheetDetails; width: parent.width }
        }
    }

    // A flat text button with the trash icon, in the error colour.
    component TrashButton: Button {
        id: trash
        Accessible.onPressAction: clicked() // a screen reader's "press", which Qt 6.4 leaves undone
        flat: true
        background: Rectangle { radius: height / 2; color: trash.hovered ? Qt.alpha(Theme.onSurface, 0.06) : "transparent"; border.width: trash.visualFocus ? 2.5 : 0; border.color: Theme.onSurface }
        contentItem: Row {
            spacing: 6
            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; name: "trash"; color: Theme.error }
            Text { text: trash.text; font: Theme.labelLarge; color: Theme.error }
        }
    }

    component Header: RowLayout {
        property bool textButton: false
        spacing: 12
        ReadableText {
            Layout.fillWidth: true
            //: The page's title
            text: qsTr("History")
            font: Theme.headlineMedium
            color: Theme.onSurface
            wrapMode: Text.WordWrap
        }
        ExportButton {
            objectName: "exportHistory"
            visible: screen.page.count > 0
            Layout.alignment: Qt.AlignVCenter
            csvExport: screen.page.csvExport
            compact: !parent.textButton
        }
        IconButton {
            objectName: "clearHistoryIcon"
            visible: !parent.textButton && screen.page.count > 0
            iconName: "trash"
            //: Button: deletes every stored test (asks first)
            tip: qsTr("Clear history")
            onClicked: screen.clearAll()
        }
        TrashButton {
            objectName: "clearHistoryButton"
            visible: parent.textButton && screen.page.count > 0
            //: Button: deletes every stored test (asks first)
            text: qsTr("Clear history")
            onClicked: screen.clearAll()
        }
    }

    component TileList: Column {
        id: list
        property bool swipe: false
        spacing: 10
        AveragesCard {
            id: averages
            width: parent.width
            page: screen.page
            // Fades in while sliding up from 15 % of its height when it first appears.
            property real shown: 0
            opacity: shown
            transform: Translate { y: (1 - averages.shown) * 0.15 * averages.height }
            NumberAnimation on shown { from: 0; to: 1; duration: 400; easing.type: Easing.OutCubic }
        }
        Item { width: 1; height: 4 }
        Repeater {
            model: screen.page.tiles
            delegate: HistoryTile {
                id: tileItem
                required property var modelData
                required property int index
                objectName: "tile" + index
                width: list.width
                result: modelData
                swipeToDelete: list.swipe
                selected: screen.twoColumns && screen.page.selectedId === modelData.id
                onClicked: screen.openTile(modelData.id)
                onMenuRequested: (x, y) => screen.openMenu(tileItem, modelData.id, x, y)
                onDeleteRequested: screen.deleteWithUndo(modelData.id)
                // The first ten slide in one after another.
                opacity: 0
                Component.onCompleted: if (index < 10) enter.start(); else opacity = 1
                transform: Translate { id: shift; x: 0 }
                ParallelAnimation {
                    id: enter
                    SequentialAnimation {
                        PauseAnimation { duration: tileItem.index * 40 }
                        ParallelAnimation {
                            NumberAnimation { target: tileItem; property: "opacity"; from: 0; to: 1; duration: 350 }
                            NumberAnimation { target: shift; property: "x"; from: 0.06 * tileItem.width; to: 0; duration: 350; easing.type: Easing.OutCubic }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 24 }
    }

    EmptyHistory {
        objectName: "emptyHistory"
        visible: screen.empty
        anchors.centerIn: parent
        width: Math.min(360, parent.width - 48)
    }

    Flickable {
        id: flick
        visible: !screen.empty || !screen.roomy
        anchors.fill: parent
        anchors.rightMargin: screen.twoColumns ? (screen.width - screen.padding.right) - detailsColumn.x + 24 : 0
        contentHeight: column.implicitHeight + screen.padding.top + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: screen.padding.left
            y: screen.padding.top
            width: screen.twoColumns ? (screen.innerWidth - 24) * 5 / 9 : screen.innerWidth
            spacing: 16
            Header { width: parent.width; textButton: screen.roomy }
            TileList { width: parent.width; swipe: !screen.roomy; visible: !screen.empty }
        }
    }

    // The selected test's details beside the list.
    Flickable {
        id: detailsColumn
        visible: screen.twoColumns && !screen.empty
        x: screen.padding.left + (screen.innerWidth - 24) * 5 / 9 + 24
        y: screen.padding.top + 56
        width: (screen.innerWidth - 24) * 4 / 9
        height: screen.height - y
        contentHeight: pane.implicitHeight + 24
        clip: true
        Column {
            id: pane
            width: parent.width
            spacing: 8
            GlassCard {
                width: parent.width
                padding: 20
                ResultDetails {
                    id: paneDetails
                    objectName: "selectedDetails"
                    width: parent.width
                    result: screen.page.selectedDetails
                    // Another result cross-fades in.
                    readonly property var shownId: result.id
                    onShownIdChanged: paneFade.restart()
                    NumberAnimation { id: paneFade; target: paneDetails; property: "opacity"; from: 0; to: 1; duration: 200 }
                }
            }
            TrashButton {
                objectName: "deleteSelected"
                anchors.right: parent.right
                text: qsTr("Delete this test")
                onClicked: screen.deleteWithUndo(screen.page.selectedId)
            }
        }
    }
}
