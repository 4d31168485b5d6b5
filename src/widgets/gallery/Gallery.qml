import QtQuick
import QtQuick.Controls.Basic
import Korvane.Widgets

// Every shared component on one page, for looking at them while they are built:
// `korvane_gallery [--dark] [--dialog] [--focus]`.
ApplicationWindow {
    id: gallery
    width: 900
    height: 640
    visible: true
    title: "Korvane widgets"
    color: Theme.page

    property bool openDialog: false
    property bool focusTarget: false

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        Column {
            id: column
            x: 32; y: 32
            width: gallery.width - 64
            spacing: 16
            Row {
                spacing: 16
                AppLogo { size: 64; width: 64; height: 64 }
                AppLogo { size: 44; width: 44; height: 44 }
                AppLogo { size: 36; width: 36; height: 36 }
                Text { text: "Korvane"; font: Theme.headlineLarge; color: Theme.onSurface; anchors.verticalCenter: parent.verticalCenter }
            }
            SectionTitle { text: "Icons"; width: 300 }
            Flow {
                width: parent.width
                spacing: 14
                Repeater {
                    model: ["wifi", "wifiOff", "mobile", "ethernet", "vpn", "globe", "arrowDown", "arrowUp", "timer",
                            "stopwatch", "check", "warning", "close", "refresh", "history", "trash", "chart", "table",
                            "calendar", "chevronLeft", "chevronRight", "chevronDown", "chevronUp", "server", "box",
                            "pulse", "gauge", "settings", "pipette", "sun", "moon", "screen", "copy", "info"]
                    delegate: AppIcon { required property string modelData; name: modelData; size: 24; color: Theme.onSurface }
                }
            }
            SectionTitle { text: "Cards and tiles"; width: 300 }
            Row {
                spacing: 16
                GlassCard {
                    width: 200
                    StatTile { width: parent.width; icon: "arrowDown"; color: Theme.download; value: "94.2 Mbps"; label: "Download" }
                }
                GlassCard {
                    width: 200
                    gradientColors: [Theme.fill, Theme.fillAlt]
                    Text { text: "Gradient card"; color: Theme.onFill; font: Theme.titleMedium }
                }
                GlassCard {
                    width: 200
                    borderColor: Theme.accent
                    tappable: true
                    onTapped: Snacks.show("Card tapped")
                    Text { text: "Tap me"; color: Theme.onSurface; font: Theme.titleMedium }
                }
                Column {
                    spacing: 8
                    Pill { icon: "wifi"; text: "Wi‑Fi" }
                    Pill { icon: "wifiOff"; text: "Offline"; tint: Theme.error }
                }
            }
            Row {
                spacing: 24
                SpeedText { bytesPerSecond: 12500000; bits: true }
                AnimatedValue { bytes: 1536000000; font: Theme.headlineSmall }
                WordWrapText { width: 120; text: "Unbreakablewordhere wraps"; baseFont: Theme.bodyLarge }
            }
            SectionTitle { text: "Ambient motion"; width: 300 }
            AmbientMotion {
                id: ambient
                width: 120; height: 120
                Orbit { width: 120; height: 120; color: Theme.accent; muted: !ambient.active }
            }
            SectionTitle { text: "Press targets"; width: 300 }
            Row {
                spacing: 24
                PressTarget {
                    id: first
                    ringGap: 8
                    onActivated: Dialogs.showConfirmDialog(gallery, "Clear", "trash", "Every stored result goes.", "Clear history?", true)
                    Rectangle { width: 56; height: 56; radius: 28; color: Theme.primary
                        AppIcon { anchors.centerIn: parent; name: "trash"; color: Theme.onPrimary } }
                }
                PressTarget {
                    ringGap: 3
                    ringRadius: 12
                    onActivated: Snacks.show("Saved")
                    Rectangle { width: 120; height: 40; radius: 12; color: Qt.alpha(Theme.accent, 0.14)
                        Text { anchors.centerIn: parent; text: "Press"; color: Theme.accentText; font: Theme.labelLarge } }
                }
            }
        }
    }
    SnackBarHost {}

    Component.onCompleted: {
        if (focusTarget)
            first.forceActiveFocus(Qt.TabFocusReason)
        if (openDialog)
            Dialogs.showAppDialog(gallery, {
                icon: "warning", title: "Test on mobile data?",
                message: "A speed test can use a few hundred megabytes of your data plan.",
                actions: [{ label: "Run test", value: true, primary: true }, { label: "Cancel", value: false }]
            })
    }
}
