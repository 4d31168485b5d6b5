import QtQml
import Korvane.Widgets

// A number that rolls from the figure on screen to each new target on the paced clock. A new
// target in mid-flight continues from the figure shown at that moment.
QtObject {
    id: rolling
    property real target: 0
    property int duration: 700
    property bool muted: false
    readonly property real shown: from + (to - from) * Ui.easeOutCubic(clock.value)

    property real from: 0
    property real to: 0
    property bool started: false

    readonly property PacedAnimation clock: PacedAnimation {
        value: 1 // complete until the first change
        muted: rolling.muted
    }

    function retarget() {
        if (!started) {
            from = to = target
            started = true
            return
        }
        if (target === to)
            return
        from = shown
        to = target
        clock.duration = duration
        clock.forward(0)
    }
    onTargetChanged: retarget()
    Component.onCompleted: retarget()
}
