'''NetworkManager with one active wired connection whose metered state a test switches.

Loaded by python-dbusmock (`python3 -m dbusmock --template <this file>`). NetworkManager
publishes the metered state of the primary connection twice: on the primary connection's
device (read when a client starts) and on the manager itself (changes announced with
PropertiesChanged); SetMetered keeps both in step, as NetworkManager does.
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

METERED_YES = 1
METERED_NO = 2
DEVICE_PATH = '/org/freedesktop/NetworkManager/Devices/mock_Ethernet1'
ACTIVE_PATH = '/org/freedesktop/NetworkManager/ActiveConnection/mock_wired'


def metered_value(metered):
    return dbus.UInt32(METERED_YES if metered else METERED_NO)


def load(mock, parameters):
    nm.load(mock, parameters)
    mock.AddEthernetDevice('mock_Ethernet1', 'eth0', nm.DeviceState.ACTIVATED)
    metered = metered_value(parameters.get('Metered', False))

    device = dbusmock.get_object(DEVICE_PATH)
    device.AddProperty(nm.DEVICE_IFACE, 'Metered', metered)

    mock.AddObject(ACTIVE_PATH, nm.ACTIVE_CONNECTION_IFACE,
                   {'Devices': dbus.Array([dbus.ObjectPath(DEVICE_PATH)], signature='o'),
                    'Default': True, 'Type': '802-3-ethernet', 'Id': 'Wired',
                    'State': dbus.UInt32(nm.NMActiveConnectionState.NM_ACTIVE_CONNECTION_STATE_ACTIVATED)},
                   [])

    manager = dbusmock.get_object(nm.MANAGER_OBJ)
    manager.AddProperties(nm.MANAGER_IFACE, {'PrimaryConnection': dbus.ObjectPath(ACTIVE_PATH),
                                             'Metered': metered})


@dbus.service.method(MOCK_IFACE, in_signature='b', out_signature='')
def SetMetered(self, metered):
    '''Switches the primary connection to metered or back, announcing it like NetworkManager.'''
    value = metered_value(metered)
    dbusmock.get_object(DEVICE_PATH).UpdateProperties(nm.DEVICE_IFACE, {'Metered': value})
    dbusmock.get_object(nm.MANAGER_OBJ).UpdateProperties(nm.MANAGER_IFACE, {'Metered': value})
