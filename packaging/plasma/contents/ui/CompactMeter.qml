// The panel's part: the speed text, one width whatever the figures (a panel's items do not move
// each second), two lines in a vertical panel; Korvane's icon while it is not running.
import QtQuick
import QtQuick.Layouts
import org.kde.plasma.plasmoid
import org.kde.plasma.core as PlasmaCore
import org.kde.plasma.components as PlasmaComponents3
import org.kde.kirigami as Kirigami
import "format.js" as Format

MouseArea {
    id: compact

    required property KorvaneService service
    signal toggled()

    readonly property bool vertical: Plasmoid.formFactor === PlasmaCore.Types.Vertical
    readonly property string speedText: service.hasFigures ? service.figures.SpeedText : ""
    // "↓ 1.2 MB/s  ↑ 35 KB/s" has its directions two blanks apart: a vertical panel stacks them.
    readonly property string shownText: vertical ? speedText.split("  ").join("\n") : speedText

    // The panel's own container is the button that screen readers and the keyboard reach (named
    // by the tooltip, it opens the popup); this item only takes the pointer's click.
    hoverEnabled: true
    onClicked: toggled()

    readonly property real textWidth: Math.ceil(Math.max(widest.advanceWidth, label.implicitWidth))
                                      + 2 * Kirigami.Units.smallSpacing
    // Across a horizontal panel the text takes the width it needs; down a vertical one it is
    // fitted to the panel's width and takes the height that leaves.
    implicitWidth: speedText === "" ? Kirigami.Units.iconSizes.small : vertical ? 0 : textWidth
    implicitHeight: vertical && speedText !== "" ? label.paintedHeight : Kirigami.Units.iconSizes.small
    Layout.minimumWidth: implicitWidth
    Layout.preferredWidth: implicitWidth
    Layout.minimumHeight: vertical ? implicitHeight : 0
    Layout.preferredHeight: vertical ? implicitHeight : -1

    TextMetrics {
        id: widest
        font: label.font
        text: Format.widestSpeed(compact.speedText)
    }

    TextMetrics {
        id: widestLine
        font: Kirigami.Theme.defaultFont
        text: Format.widestSpeed(compact.speedText).split("  ").reduce((a, b) => a.length >= b.length ? a : b, "")
    }

    PlasmaComponents3.Label {
        id: label
        anchors.fill: parent
        anchors.leftMargin: Kirigami.Units.smallSpacing
        anchors.rightMargin: Kirigami.Units.smallSpacing
        visible: compact.speedText !== ""
        text: compact.shownText
        horizontalAlignment: compact.vertical ? Text.AlignHCenter : Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        // Figures of one width, where the font has them, so digits do not shift as they change.
        font.features: { "tnum": 1 }
        // Down a vertical panel, the widest line fits the panel's width.
        font.pointSize: compact.vertical
                        ? Math.max(5, Kirigami.Theme.defaultFont.pointSize
                                   * Math.min(1, (compact.width - 2 * Kirigami.Units.smallSpacing) / widestLine.advanceWidth))
                        : Kirigami.Theme.defaultFont.pointSize
        wrapMode: Text.NoWrap
        elide: Text.ElideNone
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Kirigami.Icon {
        id: icon
        anchors.fill: parent
        visible: !label.visible
        source: Plasmoid.icon
        active: compact.containsMouse
    }
}
