'''NetworkManager with a wired connection ("Office", on eth0) and a Wi‑Fi device (wlan0) that
knows two networks, "Home" and "Phone hotspot"; a test joins either and renames connections.

Loaded by python-dbusmock (`python3 -m dbusmock --template <this file>`). Changes are announced
as NetworkManager announces them: PropertiesChanged on the objects concerned, and a renamed
connection's Updated signal with the new name on its active connection.
'''

import dbus
import dbusmock

from dbusmock import MOCK_IFACE
from dbusmock.templates.networkmanager import *  # noqa: F401,F403 (its D-Bus methods join the mock)
from dbusmock.templates import networkmanager as nm

BUS_NAME = nm.BUS_NAME
MAIN_OBJ = nm.MAIN_OBJ
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

WIRED = '/org/freedesktop/NetworkManager/Devices/mock_Wired'
WIFI = '/org/freedesktop/NetworkManager/Devices/mock_WiFi'
SETTINGS = '/org/freedesktop/NetworkManager/Settings/'
ACTIVATED = dbus.UInt32(nm.NMActiveConnectionState.NM_ACTIVE_CONNECTION_STATE_ACTIVATED)
# Connection object name, SSID (also the connection's name), access point object name.
WIFI_NETWORKS = {'home': ('Home', 'home_ap'), 'phone': ('Phone hotspot', 'phone_ap')}


def load(mock, parameters):
    nm.load(mock, parameters)
    mock.AddEthernetDevice('mock_Wired', 'eth0', nm.DeviceState.ACTIVATED)
    office = mock.SettingsAddConnection({'connection': {'id': 'Office', 'type': '802-3-ethernet',
                                                        'uuid': '0ff1ce00-0000-4000-8000-000000000001'}})
    mock.AddActiveConnection([WIRED], office, '/', 'office', ACTIVATED)
    mock.AddWiFiDevice('mock_WiFi', 'wlan0', nm.DeviceState.ACTIVATED)
    for connection, (ssid, access_point) in WIFI_NETWORKS.items():
        mock.AddAccessPoint(WIFI, access_point, ssid, '00:11:22:33:44:55',
                            nm.InfrastructureMode.NM_802_11_MODE_INFRA, dbus.UInt32(2425), dbus.UInt32(5400),
                            dbus.Byte(82), nm.NM80211ApSecurityFlags.NM_802_11_AP_SEC_KEY_MGMT_PSK)
        mock.AddWiFiConnection(WIFI, connection, ssid, 'wpa-psk')


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def JoinWifi(self, connection):
    '''Leaves the Wi‑Fi network joined, if any, and joins `connection` ("home" or "phone").'''
    current = dbusmock.get_object(WIFI).Get(nm.DEVICE_IFACE, 'ActiveConnection')
    if current != '/':
        self.RemoveActiveConnection(WIFI, current)
    access_point = '/org/freedesktop/NetworkManager/AccessPoint/' + WIFI_NETWORKS[connection][1]
    self.AddActiveConnection([WIFI], SETTINGS + connection, access_point, 'wifi_' + connection, ACTIVATED)


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def RenameConnection(self, connection, name):
    '''Renames a Wi‑Fi connection ("home" or "phone") as the user would in the settings.'''
    path = SETTINGS + connection
    settings = dbusmock.get_object(path)
    settings.settings['connection']['id'] = name
    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    for active_path in manager.Get(nm.MANAGER_IFACE, 'ActiveConnections'):
        active = dbusmock.get_object(active_path)
        if active.Get(nm.ACTIVE_CONNECTION_IFACE, 'Connection') == path:
            active.UpdateProperties(nm.ACTIVE_CONNECTION_IFACE, {'Id': name})
    settings.EmitSignal(nm.CSETTINGS_IFACE, 'Updated', '', [])
