import QtQuick
import Korvane.Widgets

// A responsiveness grade ("A+" … "F") in a small rounded badge: the accent for the good grades,
// the error colour from C on. Takes no room when there is no grade.
Rectangle {
    id: badge
    property string grade
    readonly property bool poor: grade === "C" || grade === "D" || grade === "F"
    readonly property color tint: poor ? Theme.error : grade === "B" ? Theme.onSurfaceVariant : Theme.accent
    visible: grade !== ""
    implicitWidth: visible ? Math.max(height, label.implicitWidth + 14) : 0
    implicitHeight: visible ? label.implicitHeight + 6 : 0
    radius: height / 2
    color: Qt.alpha(tint, 0.14)
    Accessible.role: Accessible.StaticText
    //: Read by screen readers: %1 is a grade from A+ (best) to F
    Accessible.name: qsTr("Responsiveness grade %1").arg(grade)
    Text {
        id: label
        anchors.centerIn: parent
        text: badge.grade
        font.family: Theme.labelMedium.family
        font.pixelSize: Theme.labelMedium.pixelSize
        font.weight: Font.Black
        color: badge.poor ? Theme.error : badge.grade === "B" ? Theme.onSurface : Theme.accentText
    }
}
