// Korvane's figures from its interface on the session bus, read once a second while Korvane runs.
//
// Plasma's D-Bus module calls with auto-start allowed, and a call to Korvane's well-known name
// would start it. So the widget watches the name, asks the bus for its owner and calls that
// unique name, which the bus never activates: only `start()`, which the user asks for, starts
// Korvane.
import QtQuick
import org.kde.plasma.workspace.dbus as DBus

Item {
    id: service

    readonly property string name: "com.brelvik.Korvane"
    readonly property string path: "/com/brelvik/Korvane"
    readonly property string iface: "com.brelvik.Korvane1"

    /// The running Korvane's unique name on the bus, "" when it is not running.
    property string owner: ""
    readonly property bool running: owner !== ""
    /// The last figures read (the interface's properties by name), empty until the first read.
    property var figures: ({})
    readonly property bool hasFigures: running && figures.SpeedText !== undefined
    /// Why the last start or action failed, "" when it did not.
    property string failure: ""
    property bool starting: false

    /// Whether to read at all (the widget stops while it is hidden in a collapsed panel).
    property bool active: true

    function call(destination, objectPath, interfaceName, member, args, signature) {
        return DBus.SessionBus.asyncCall({
            "service": destination,
            "path": objectPath,
            "iface": interfaceName,
            "member": member,
            "arguments": args,
            "signature": signature
        });
    }

    function busCall(member, args, signature) {
        return call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", member, args, signature);
    }

    // Asked at start and whenever the watcher sees the name change hands: the watcher's own
    // `registered` is only told of changes, not of an owner there before it.
    function findOwner() {
        const reply = busCall("GetNameOwner", [name], "(s)");
        reply.finished.connect(() => {
            owner = reply.isError ? "" : String(reply.value);
            if (owner === "") {
                figures = {};
                return;
            }
            starting = false;
            refresh();
        });
    }

    property bool reading: false
    function refresh() {
        if (!running || reading)
            return;
        reading = true;
        const reply = call(owner, path, "org.freedesktop.DBus.Properties", "GetAll", [iface], "(s)");
        reply.finished.connect(() => {
            reading = false;
            if (reply.isError) {
                // Korvane quit between two reads: the watcher tells, and the owner is asked again.
                console.warn("Korvane's figures could not be read:", reply.error.message);
                findOwner();
                return;
            }
            // Each property comes as its variant: keep the values.
            const values = {};
            for (const [key, variant] of Object.entries(reply.value))
                values[key] = variant !== null && typeof variant === "object" && "value" in variant ? variant.value : variant;
            figures = values;
        });
    }

    /// Starts Korvane hidden, through its activation file.
    function start() {
        failure = "";
        starting = true;
        const reply = busCall("StartServiceByName", [name, 0], "(su)");
        reply.finished.connect(() => {
            if (reply.isError) {
                starting = false;
                failure = reply.error.message;
                console.warn("Korvane could not be started:", failure);
            }
        });
    }

    /// Calls one of Korvane's methods (ShowWindow, RunSpeedTest).
    function act(member) {
        if (!running)
            return;
        failure = "";
        const reply = call(owner, path, iface, member, [], "()");
        reply.finished.connect(() => {
            if (reply.isError) {
                failure = reply.error.message;
                console.warn("Korvane did not do " + member + ":", failure);
            }
        });
    }

    DBus.DBusServiceWatcher {
        id: watcher
        busType: DBus.BusType.Session
        watchedService: service.name
        onRegisteredChanged: service.findOwner()
    }

    Timer {
        interval: 1000
        repeat: true
        running: service.running && service.active
        onTriggered: service.refresh()
    }

    Component.onCompleted: findOwner()
}
