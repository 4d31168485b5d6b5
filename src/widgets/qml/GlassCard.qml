import QtQuick
import Korvane.Widgets

// The rounded, translucent card that frames every section. White on light pages, a glass tint
// on dark ones; a gradient card carries an accent-coloured shadow instead of a border.
Item {
    id: card

    default property alias content: body.data
    property real padding: 16
    property real radius: 24
    property var gradientColors: []        // two or more colours, top-left to bottom-right
    property color borderColor: "transparent"
    property bool tappable: false
    signal tapped

    readonly property bool hasGradient: gradientColors.length > 1
    readonly property bool hasShadow: !Theme.dark || hasGradient
    /// The plain card's colour, for content that paints its own background.
    readonly property color faceColor: face.color

    implicitWidth: body.implicitWidth + 2 * padding
    implicitHeight: body.implicitHeight + 2 * padding

    // The glow sits 10 px low, as a light from above would cast it.
    CardShadow {
        visible: card.hasShadow
        anchors.fill: face
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        cornerRadius: card.radius
        glowRadius: card.hasGradient ? 14 : 9
        color: card.hasGradient ? Qt.alpha(Theme.accent, 0.32) : Qt.rgba(0, 0, 0, 0.05)
        // Where the card is opaque it hides the glow (inside its border, which may be see-through).
        cover: (card.hasGradient ? card.gradientColors.every(c => Qt.color(c).a >= 1) : face.color.a >= 1)
               ? Qt.rect(face.border.width, face.border.width - 10, face.width - 2 * face.border.width,
                         face.height - 2 * face.border.width)
               : Qt.rect(0, 0, 0, 0)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: card.radius
        visible: !card.hasGradient
        color: Theme.dark ? Theme.glassFill : "white"
        border.width: card.borderColor.a > 0 ? 1.5 : 1
        border.color: card.borderColor.a > 0 ? card.borderColor : Theme.glassBorder
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        visible: card.hasGradient
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: card.hasGradient ? card.gradientColors[0] : "transparent" }
            GradientStop { position: 1; color: card.hasGradient ? card.gradientColors[card.gradientColors.length - 1] : "transparent" }
        }
    }

    // The press highlight, clipped to the card's shape.
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: Theme.onSurface
        opacity: tap.pressed ? 0.08 : (tap.containsMouse ? 0.03 : 0)
        visible: card.tappable
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: card.tappable
        hoverEnabled: card.tappable
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.tapped()
    }

    Column {
        id: body
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
    }
}
