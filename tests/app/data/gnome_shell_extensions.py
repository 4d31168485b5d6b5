'''GNOME Shell's extensions interface (org.gnome.Shell.Extensions on /org/gnome/Shell), shaped as
GNOME Shell 43 and 48 answer it: GetExtensionInfo gives an empty map for an extension that is not
installed, and the extension's info (its state a double: 1 enabled, 2 disabled, 3 error, 4 out of
date) otherwise; EnableExtension answers at once, announces ExtensionStateChanged, and the
AppIndicator extension's tray (org.kde.StatusNotifierWatcher) comes up a moment later, as the
extension starts.

Parameters: "installed" (the extension's id, "" for none), "state" (its state at start),
"userExtensions" (whether extensions are allowed at all), "refuse" (EnableExtension answers false).
'''

import dbus
import dbus.service
from gi.repository import GLib

BUS_NAME = 'org.gnome.Shell'
MAIN_OBJ = '/org/gnome/Shell'
MAIN_IFACE = 'org.gnome.Shell.Extensions'
SYSTEM_BUS = False

STATE = {}
WATCHER = []


def load(mock, parameters):
    STATE['installed'] = parameters.get('installed', 'ubuntu-appindicators@ubuntu.com')
    STATE['state'] = float(parameters.get('state', 2))
    STATE['refuse'] = parameters.get('refuse', False)
    STATE['noTray'] = parameters.get('noTray', False)
    mock.AddProperty(MAIN_IFACE, 'ShellVersion', '43.9')
    mock.AddProperty(MAIN_IFACE, 'UserExtensionsEnabled', dbus.Boolean(parameters.get('userExtensions', True)))


def info(uuid):
    if uuid != STATE['installed'] or not uuid:
        return dbus.Dictionary({}, signature='sv')
    return dbus.Dictionary({'uuid': uuid, 'name': 'Ubuntu AppIndicators', 'state': dbus.Double(STATE['state']),
                            'error': '', 'path': '/usr/share/gnome-shell/extensions/' + uuid}, signature='sv')


@dbus.service.method(MAIN_IFACE, in_signature='s', out_signature='a{sv}')
def GetExtensionInfo(self, uuid):
    return info(uuid)


@dbus.service.method(MAIN_IFACE, in_signature='s', out_signature='b')
def EnableExtension(self, uuid):
    if STATE['refuse'] or uuid != STATE['installed']:
        return False
    if STATE['state'] == 4.0:
        return True  # noted as enabled, but not started: it stays out of date
    # Noted as enabled even while extensions are off as a whole, but started only when they are on.
    if not self.Get(MAIN_IFACE, 'UserExtensionsEnabled') or STATE['noTray']:
        STATE['state'] = 1.0 if STATE['noTray'] else 2.0
        return True
    STATE['state'] = 1.0
    self.EmitSignal(MAIN_IFACE, 'ExtensionStateChanged', 'sa{sv}', [uuid, info(uuid)])

    def start_tray():
        WATCHER.append(dbus.service.BusName('org.kde.StatusNotifierWatcher', dbus.SessionBus()))
        return False
    GLib.timeout_add(300, start_tray)
    return True
