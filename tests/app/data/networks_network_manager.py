'''NetworkManager with a wired connection ("Office", on eth0) and a Wi‑Fi device (wlan0) that
knows two networks, "Home" and "Phone hotspot"; a test joins either, renames connections,
switches networks as NetworkManager does, starts a VPN over the Wi‑Fi, orders the active
connections as NetworkManager lists them (newest first) or as this template adds them, joins a
network again under a new profile (forgotten and joined again), and turns the Wi‑Fi into a
hotspot sharing the wired connection.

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
MODEM = '/org/freedesktop/NetworkManager/Devices/mock_Modem'
SETTINGS = '/org/freedesktop/NetworkManager/Settings/'
VPN = None  # the VPN's connection settings, made at load
MADE = []   # the active connections in the order they were made
ACTIVATED = dbus.UInt32(nm.NMActiveConnectionState.NM_ACTIVE_CONNECTION_STATE_ACTIVATED)
# Connection object name, SSID (also the connection's name), access point object name.
WIFI_NETWORKS = {'home': ('Home', 'home_ap'), 'phone': ('Phone hotspot', 'phone_ap')}


def load(mock, parameters):
    nm.load(mock, parameters)
    mock.AddEthernetDevice('mock_Wired', 'eth0', nm.DeviceState.ACTIVATED)
    office = mock.SettingsAddConnection({'connection': {'id': 'Office', 'type': '802-3-ethernet',
                                                        'uuid': '0ff1ce00-0000-4000-8000-000000000001'}})
    MADE.append(mock.AddActiveConnection([WIRED], office, '/', 'office', ACTIVATED))
    mock.AddWiFiDevice('mock_WiFi', 'wlan0', nm.DeviceState.ACTIVATED)
    for connection, (ssid, access_point) in WIFI_NETWORKS.items():
        mock.AddAccessPoint(WIFI, access_point, ssid, '00:11:22:33:44:55',
                            nm.InfrastructureMode.NM_802_11_MODE_INFRA, dbus.UInt32(2425), dbus.UInt32(5400),
                            dbus.Byte(82), nm.NM80211ApSecurityFlags.NM_802_11_AP_SEC_KEY_MGMT_PSK)
        mock.AddWiFiConnection(WIFI, connection, ssid, 'wpa-psk')
    global VPN
    VPN = mock.SettingsAddConnection({'connection': {'id': 'Work VPN', 'type': 'vpn',
                                                     'uuid': 'babe0000-0000-4000-8000-000000000001'}})


def wifi_active_connections():
    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    return [path for path in manager.Get(nm.MANAGER_IFACE, 'ActiveConnections')
            if WIFI in dbusmock.get_object(path).Get(nm.ACTIVE_CONNECTION_IFACE, 'Devices')]


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def JoinWifi(self, connection):
    '''Leaves what runs over the Wi‑Fi (its network, a VPN), if anything, and joins `connection`
    ("home" or "phone").'''
    for active in wifi_active_connections():
        self.RemoveActiveConnection(WIFI, active)
    access_point = '/org/freedesktop/NetworkManager/AccessPoint/' + WIFI_NETWORKS[connection][1]
    MADE.append(self.AddActiveConnection([WIFI], SETTINGS + connection, access_point, 'wifi_' + connection,
                                         ACTIVATED))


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


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def SwitchWifi(self, connection):
    '''Joins `connection` ("home" or "phone") while the network joined before is still being
    left: both active connections list wlan0; the device's own ActiveConnection is the new one.'''
    access_point = '/org/freedesktop/NetworkManager/AccessPoint/' + WIFI_NETWORKS[connection][1]
    MADE.append(self.AddActiveConnection([WIFI], SETTINGS + connection, access_point, 'wifi_' + connection,
                                         ACTIVATED))


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def StartVpn(self):
    '''Starts "Work VPN" over the Wi‑Fi: its active connection lists wlan0, the device it runs
    over, as NetworkManager's does; the device's own ActiveConnection stays the Wi‑Fi network's
    (the template's AddActiveConnection would make the VPN the device's, which NetworkManager
    never does).'''
    device = dbusmock.get_object(WIFI).Get(nm.DEVICE_IFACE, 'ActiveConnection')
    MADE.append(self.AddActiveConnection([WIFI], VPN, '/', 'vpn', ACTIVATED))
    self.SetDeviceActive(WIFI, device)


@dbus.service.method(MOCK_IFACE, in_signature='b', out_signature='')
def ListNewestFirst(self, newest_first):
    '''Orders ActiveConnections newest first, as NetworkManager lists them, or oldest first, as
    this template adds them (the active connections are named in the order they were made).'''
    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    made = list(manager.Get(nm.MANAGER_IFACE, 'ActiveConnections'))
    made.sort(key=lambda path: max(i for i, p in enumerate(MADE) if p == path))
    if newest_first:
        made.reverse()
    manager.SetProperty(nm.MANAGER_OBJ, nm.MANAGER_IFACE, 'ActiveConnections', dbus.Array(made, signature='o'))



@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def ConnectModem(self):
    '''A USB modem in serial mode, as ModemManager and NetworkManager show it: a modem device
    named after its control port (ttyUSB2) whose IP goes over ppp0, with the mobile broadband
    connection "Mobile provider" active on it; once connected, it stays.'''
    if MODEM in dbusmock.get_object(nm.MANAGER_OBJ).Get(nm.MANAGER_IFACE, 'Devices'):
        return
    self.AddEthernetDevice('mock_Modem', 'ttyUSB2', nm.DeviceState.ACTIVATED)
    dbusmock.get_object(MODEM).UpdateProperties(nm.DEVICE_IFACE, {
        'IpInterface': 'ppp0', 'DeviceType': dbus.UInt32(8)})  # NM_DEVICE_TYPE_MODEM
    connection = self.SettingsAddConnection({'connection': {'id': 'Mobile provider', 'type': 'gsm',
                                                            'uuid': 'a0de0000-0000-4000-8000-000000000001'}})
    MADE.append(self.AddActiveConnection([MODEM], connection, '/', 'modem', ACTIVATED))


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def JoinAgain(self, connection):
    '''Forgets `connection` ("home" or "phone") and joins its network again: NetworkManager makes
    a new profile, with a new UUID and a name such as "Home 1", for the same SSID and security.'''
    ssid, access_point = WIFI_NETWORKS[connection]
    again = connection + '_again'
    if SETTINGS + again not in dbusmock.get_object(nm.SETTINGS_OBJ).ListConnections():
        self.AddWiFiConnection(WIFI, again, ssid, 'wpa-psk')
        settings = dbusmock.get_object(SETTINGS + again).settings
        settings['connection']['id'] = ssid + ' 1'
    for active in wifi_active_connections():
        self.RemoveActiveConnection(WIFI, active)
    MADE.append(self.AddActiveConnection([WIFI], SETTINGS + again, '/org/freedesktop/NetworkManager/AccessPoint/'
                                         + access_point, 'wifi_' + again, ACTIVATED))


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def StartHotspot(self):
    '''Turns the Wi‑Fi into this machine's hotspot, as GNOME's and Plasma's settings make one: an
    access-point connection whose IPv4 method is "shared", active on wlan0.'''
    for active in wifi_active_connections():
        self.RemoveActiveConnection(WIFI, active)
    hotspot = self.SettingsAddConnection({
        'connection': {'id': 'Hotspot', 'type': '802-11-wireless', 'uuid': '5ba7ed00-0000-4000-8000-000000000001'},
        '802-11-wireless': {'ssid': dbus.ByteArray(b'Laptop hotspot'), 'mode': 'ap'},
        '802-11-wireless-security': {'key-mgmt': 'wpa-psk'},
        'ipv4': {'method': 'shared'},
        'ipv6': {'method': 'ignore'}})
    MADE.append(self.AddActiveConnection([WIFI], hotspot, '/', 'hotspot', ACTIVATED))


USB = '/org/freedesktop/NetworkManager/Devices/mock_Usb'


@dbus.service.method(MOCK_IFACE, in_signature='u', out_signature='')
def TetherPhone(self, number):
    '''Tethers a phone over USB (usb0) whose hardware address is new each time, as many phones'
    are: NetworkManager makes a new profile, "Wired connection <number>", for it every time.'''
    if USB not in dbusmock.get_object(nm.MANAGER_OBJ).Get(nm.MANAGER_IFACE, 'Devices'):
        self.AddEthernetDevice('mock_Usb', 'usb0', nm.DeviceState.ACTIVATED)
    else:
        device = dbusmock.get_object(USB).Get(nm.DEVICE_IFACE, 'ActiveConnection')
        if device != '/':
            self.RemoveActiveConnection(USB, device)
    connection = self.SettingsAddConnection({'connection': {
        'id': f'Wired connection {number}', 'type': '802-3-ethernet',
        'uuid': f'{number:08x}-0000-4000-8000-00000000ab1e'}})
    MADE.append(self.AddActiveConnection([USB], connection, '/', f'tether{number}', ACTIVATED))


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def StartPppVpn(self):
    '''Starts "Work L2TP", a VPN whose plugin runs pppd: its tunnel is a PPP link (ppp0) that no
    device of NetworkManager's names; its active connection lists wlan0, the device it runs over.'''
    device = dbusmock.get_object(WIFI).Get(nm.DEVICE_IFACE, 'ActiveConnection')
    connection = self.SettingsAddConnection({
        'connection': {'id': 'Work L2TP', 'type': 'vpn', 'uuid': '12790000-0000-4000-8000-000000000001'},
        'vpn': {'service-type': 'org.freedesktop.NetworkManager.l2tp'}})
    MADE.append(self.AddActiveConnection([WIFI], connection, '/', 'l2tp', ACTIVATED))
    self.SetDeviceActive(WIFI, device)


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def DialOverBluetooth(self):
    '''A phone's dial-up networking over Bluetooth: a Bluetooth device whose IP goes over ppp2,
    with a "bluetooth" connection of type "dun" active on it.'''
    phone = '/org/freedesktop/NetworkManager/Devices/mock_Phone'
    if phone in dbusmock.get_object(nm.MANAGER_OBJ).Get(nm.MANAGER_IFACE, 'Devices'):
        return
    self.AddEthernetDevice('mock_Phone', '00:1A:7D:DA:71:13', nm.DeviceState.ACTIVATED)
    dbusmock.get_object(phone).UpdateProperties(nm.DEVICE_IFACE, {
        'IpInterface': 'ppp2', 'DeviceType': dbus.UInt32(5)})  # NM_DEVICE_TYPE_BT
    connection = self.SettingsAddConnection({
        'connection': {'id': 'Phone dial-up', 'type': 'bluetooth', 'uuid': 'b1de0000-0000-4000-8000-000000000001'},
        'bluetooth': {'type': 'dun', 'bdaddr': dbus.ByteArray(b'\x00\x1a\x7d\xda\x71\x13')}})
    MADE.append(self.AddActiveConnection([phone], connection, '/', 'dun', ACTIVATED))
