pragma Singleton
import QtQuick

// Opens the program's dialogs. `done` receives the chosen action's value, or `undefined` when
// the dialog is closed by Escape or the backdrop; a confirm dialog gives true only for its
// confirm button.
QtObject {
    // Made on first use: the dialog's file imports this module, which holds this singleton.
    property Component dialogComponent: null
    // Open dialogs, sheets and popup menus: the shell drops host commands while any is open.
    property int openCount: 0

    // Counts a popup (sheet, menu) as open while it is.
    function track(popup) {
        // aboutToShow, not opened: a popup's "opened" is also a property, which hides the signal.
        popup.aboutToShow.connect(() => openCount += 1)
        popup.closed.connect(() => openCount = Math.max(0, openCount - 1))
    }

    function showAppDialog(host, options, done) {
        if (!dialogComponent)
            dialogComponent = Qt.createComponent("AppDialog.qml")
        const dialog = dialogComponent.createObject(host, options)
        if (!dialog) {
            console.warn("Dialog could not be made:", dialogComponent.errorString())
            return null
        }
        openCount += 1
        dialog.finished.connect(result => {
            openCount = Math.max(0, openCount - 1)
            if (done)
                done(result)
        })
        dialog.open()
        return dialog
    }

    function showConfirmDialog(host, confirmLabel, icon, message, title, destructive, done) {
        return showAppDialog(host, {
            icon: icon, title: title, message: message, destructive: destructive === true,
            actions: [{ label: confirmLabel, value: true, primary: true, destructive: destructive === true },
                      //: Button of a confirm dialog: closes it, changing nothing
                      { label: qsTr("Cancel"), value: false }]
        }, result => { if (done) done(result === true) })
    }
}
