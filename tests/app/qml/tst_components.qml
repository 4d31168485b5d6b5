import QtQuick
import QtTest
import Korvane.Widgets

// Rolling figures and snack bars.
Item {
    width: 600
    height: 400

    // Slow enough that a loaded machine (the sanitized build beside other tests) still samples it
    // midway.
    RollingValue { id: rolling; target: 0; duration: 4000 }
    // What the snack bar covers: a control that takes presses, as the pages' rows do.
    MouseArea { id: beneath; anchors.fill: parent; property int clicks: 0; onClicked: clicks += 1 }
    SnackBarHost { id: snacks }

    TestCase {
        name: "Components"
        when: windowShown

        function test_rollingValueContinuesFromWhatIsShown() {
            compare(rolling.shown, 0)
            rolling.target = 100
            tryVerify(() => rolling.shown > 30 && rolling.shown < 90, 5000)
            const midway = rolling.shown
            rolling.target = 200
            // The second run starts from the figure on screen, not from 100.
            verify(Math.abs(rolling.shown - midway) < 15, "shown " + rolling.shown + " midway " + midway)
            tryCompare(rolling, "shown", 200, 10000)
            rolling.target = 200 // the same target again changes nothing
            compare(rolling.shown, 200)
        }

        function test_aSnacksActionTakesTheClickFromWhatItCovers() {
            let undone = 0
            Snacks.show("Test deleted", "Undo", () => undone += 1)
            const action = findChild(snacks, "snackAction")
            tryVerify(() => action.visible && snacks.showing)
            mouseClick(action)
            compare(undone, 1)
            compare(beneath.clicks, 0)
            tryCompare(snacks, "showing", false, 1000)
        }

        function test_snackBarsReplaceEachOther() {
            compare(snacks.duration, 4000)
            snacks.duration = 300
            Snacks.show("Result copied")
            Snacks.show("Result deleted")
            compare(snacks.shownText, "Result deleted")
            verify(snacks.showing)
            tryCompare(snacks, "showing", false, 1000)
            snacks.duration = 4000
        }
    }
}
