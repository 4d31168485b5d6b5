import QtQuick
import QtTest
import Korvane.Settings
import Korvane.Widgets
import Korvane.Testing

// The update section driven through its states by a checker reading a loopback feed. With
// KORVANE_SHOTS set, each state is also saved as a picture there.
Item {
    id: testRoot
    width: 640
    height: 400

    Component {
        id: feedComponent
        UpdateFeed {}
    }
    Component {
        id: cardsComponent
        Rectangle {
            id: holder
            // Handed on by a binding: Qt 6.8 no longer fills a required property through an alias.
            required property UpdateSection updates
            width: testRoot.width
            height: cards.implicitHeight + 32
            color: Theme.surface
            UpdateSectionCards { id: cards; x: 16; y: 16; width: parent.width - 32; shown: true; updates: holder.updates }
        }
    }

    TestCase {
        name: "UpdateSection"
        when: windowShown

        function shoot(item, name) {
            const dir = feed.shotsDir
            if (dir !== "") {
                waitForRendering(item)
                grabImage(item).save(dir + "/update_" + name + ".png")
            }
        }
        property var feed: null

        function test_aCheckGoesThroughEveryState() {
            feed = createTemporaryObject(feedComponent, testRoot)
            const view = cardsComponent.createObject(testRoot, { updates: feed.section })
            const title = findChild(view, "updateTitle")
            const subtitle = findChild(view, "updateSubtitle")
            tryCompare(title, "text", "Check for updates")
            compare(subtitle.text, "Checked automatically once a week · last never")
            shoot(view, "idle")

            feed.serve("stall")
            mouseClick(findChild(view, "checkNowButton"))
            tryCompare(title, "text", "Checking for updates…")
            compare(subtitle.text, "Contacting the website")
            shoot(view, "checking")
            // The feed never answers: the check gives up after its response timeout.
            tryCompare(title, "text", "Update check unavailable", 8000)
            compare(subtitle.text, "Will retry automatically · last checked never")
            shoot(view, "error")

            feed.serve("same")
            mouseClick(findChild(view, "checkNowButton"))
            tryCompare(title, "text", "You’re up to date", 5000)
            compare(subtitle.text, "Checked just now")
            shoot(view, "up_to_date")

            feed.serve("newer")
            mouseClick(findChild(view, "checkNowButton"))
            tryCompare(title, "text", "Version 1.6.0 is available", 5000)
            compare(subtitle.text, "You have 1.5.0. Click Update to install it and restart Korvane.")
            shoot(view, "available")

            mouseClick(findChild(view, "updateButton"))
            tryCompare(title, "text", "Downloading version 1.6.0…")
            tryCompare(subtitle, "text", "42% · Korvane restarts when it’s installed")
            shoot(view, "installing")
            view.destroy() // the view goes before what it shows
            wait(0)
        }
    }
}
