#include "app/network_manager_names.h"
#include "features/budget/budget_watcher.h"
#include "support/meter_fixture.h"
#include "support/private_bus.h"

#include <QtTest>

namespace {

QString nameOn(const NetworkNames& names, const char* interface)
{
    const std::optional<KnownNetwork> network = names.networkOn(QString::fromLatin1(interface));
    return network ? network->name : QStringLiteral("(none)");
}

const QString kDay = QStringLiteral("2026-03-15");

} // namespace

/// Usage by network against a NetworkManager on a bus of the test's own (a wired connection and
/// two Wi‑Fi networks): the bytes of each tick land on the network active in that tick, a rename
/// keeps the figures under the same identity, the device decides which of the connections that
/// list it is its network (whatever their order), a NetworkManager too slow to answer leaves the
/// names as they were, and without a system bus the interfaces stand for their networks.
class TestNetworkNamesBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_bus.error().isEmpty(), qPrintable(m_bus.error()));
        const QString failed = m_bus.startNetworkManager(QStringLiteral(KORVANE_NM_TEMPLATE));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void eachTicksBytesLandOnTheNetworkActiveThen()
    {
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("home")}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        QCOMPARE(nameOn(names, "eth0"), QStringLiteral("Office")); // a device without an IP interface
        QCOMPARE(names.networkOn(QStringLiteral("eth0"))->type, QStringLiteral("ethernet"));
        QCOMPARE(nameOn(names, "lo"), QStringLiteral("(none)"));
        const QString home = names.networkOn(QStringLiteral("wlan0"))->id;

        MeterFixture f(true, {}, nullptr, &names);
        f.start(snapshot({iface("eth0", 0, 0), iface("wlan0", 0, 0, LinkKind::wifi)}));
        f.tickAfter(1'000'000, snapshot({iface("eth0", 50, 5), iface("wlan0", 1'000, 100, LinkKind::wifi)}));
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("phone")}), QString());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Phone hotspot"));
        const QString phone = names.networkOn(QStringLiteral("wlan0"))->id;
        QVERIFY(phone != home);
        f.tickAfter(1'000'000, snapshot({iface("eth0", 50, 5), iface("wlan0", 4'000, 400, LinkKind::wifi)}));

        QCOMPARE(f.meter->networkUsageStore().range(kDay, kDay),
                 (QList<NetworkDayUsage>{{kDay, QStringLiteral("0ff1ce00-0000-4000-8000-000000000001"), 50, 5},
                                         {kDay, home, 1'000, 100},
                                         {kDay, phone, 3'000, 300}}));
        QCOMPARE(f.today(), (DailyUsage{kDay, 4'050, 405, 0, 0}));
    }

    void aNetworkSetToAlwaysCountsAsMobileInTheUsageAndTheBudget()
    {
        // A phone's hotspot joined over Wi‑Fi, not metered: Wi‑Fi until the user says otherwise.
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("phone")}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Phone hotspot"));
        const QString phone = names.networkOn(QStringLiteral("wlan0"))->id;
        MeterFixture f(true, {}, nullptr, &names);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi)}, "wifi", QStringLiteral("wlan0")));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 100, 10, LinkKind::wifi)}, "wifi", QStringLiteral("wlan0")));
        QCOMPARE(f.meter->networkType(), QStringLiteral("wifi"));
        QCOMPARE(f.meter->networkName(), QStringLiteral("Phone hotspot"));

        f.meter->setCountsAsMobile(phone, CountsAsMobile::always);
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 2'100, 210, LinkKind::wifi)}, "wifi", QStringLiteral("wlan0")));
        QCOMPARE(f.meter->networkType(), QStringLiteral("mobile"));
        QCOMPARE(f.samples.last().networkName, QStringLiteral("Phone hotspot"));
        // The tick before the choice stays as it was counted.
        QCOMPARE(f.today(), (DailyUsage{kDay, 100, 10, 2'000, 200}));
        QCoro::waitFor(f.meter->flush());
        QCOMPARE(DesktopUsageStore(f.usageFile(), DesktopUsageStore::OnDamage::leaveAlone).day(kDay), f.today());

        // A budget of mobile data counts it; one of the hotspot counts all of its bytes.
        std::optional<QString> row;
        budget::DataBudget plan{10'000, budget::AllowanceUnit::mb, budget::Counts::mobile, {1, false}};
        budget::BudgetWatcher watcher({[&plan] { return plan; },
                                       [&f](QDate from, QDate to) { return f.meter->usage(from, to); },
                                       [&f](const QString& network, QDate from, QDate to) {
                                           return f.meter->networkUsage(network, from, to);
                                       },
                                       nullptr, nullptr, [&row](const std::optional<QString>& shown) { row = shown; },
                                       [] { return QDateTime(QDate::fromString(kDay, Qt::ISODate), QTime(12, 0)); }});
        watcher.check();
        QCOMPARE(row.value_or(QString()), QStringLiteral("Budget: 2 KB of 10 KB (22 %)"));
        plan.counts = budget::Counts::network;
        plan.network = phone;
        watcher.check();
        QCOMPARE(row.value_or(QString()), QStringLiteral("Budget: 2 KB of 10 KB (23 %)"));
    }

    void aRenameKeepsTheFiguresUnderTheSameIdentity()
    {
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("home")}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        MeterFixture f(true, {}, nullptr, &names);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi)}));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 10, 1, LinkKind::wifi)}));
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("RenameConnection"), {QStringLiteral("home"), QStringLiteral("Home upstairs")}),
                 QString());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Home upstairs"));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 30, 3, LinkKind::wifi)}));

        const QList<KnownNetwork> networks = f.meter->networkUsageStore().networks();
        QCOMPARE(networks.size(), 1);
        QCOMPARE(networks.first().name, QStringLiteral("Home upstairs"));
        QCOMPARE(f.meter->networkUsageStore().range(kDay, kDay),
                 (QList<NetworkDayUsage>{{kDay, networks.first().id, 30, 3}}));
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("RenameConnection"), {QStringLiteral("home"), QStringLiteral("Home")}), QString());
    }

    void theDeviceSaysWhichConnectionIsItsNetwork_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("newestFirst"); // as NetworkManager lists them; else as the template adds them
        QTest::addColumn<QString>("name");
        for (const bool newestFirst : {true, false}) {
            const char* order = newestFirst ? "newest first" : "oldest first";
            QTest::addRow("a VPN over the Wi-Fi, %s", order) << "StartVpn" << newestFirst << "Home";
            QTest::addRow("during a switch, %s", order) << "SwitchWifi" << newestFirst << "Phone hotspot";
        }
    }
    void theDeviceSaysWhichConnectionIsItsNetwork()
    {
        QFETCH(QString, change);
        QFETCH(bool, newestFirst);
        QFETCH(QString, name);
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("home")}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        QSignalSpy refreshed(&names, &NetworkManagerNames::refreshed);
        const QVariantList arguments =
            change == u"SwitchWifi" ? QVariantList{QStringLiteral("phone")} : QVariantList{};
        QCOMPARE(PrivateBus::tellNetworkManager(change, arguments), QString());
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("ListNewestFirst"), {newestFirst}), QString());
        // Read once every change was told: the read after the last one.
        QTRY_VERIFY(!refreshed.isEmpty());
        refreshed.clear();
        names.scheduleRefresh();
        QTRY_VERIFY(!refreshed.isEmpty());
        QCOMPARE(nameOn(names, "wlan0"), name);
        QCOMPARE(nameOn(names, "eth0"), QStringLiteral("Office"));
    }

    void aSlowNetworkManagerLeavesTheNamesAsTheyWere()
    {
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("home")}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus(),
                                  {.callTimeoutMs = 1000, .firstRetryMs = 100, .longestRetryMs = 400});
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        const QString home = names.networkOn(QStringLiteral("wlan0"))->id;
        MeterFixture f(true, {}, nullptr, &names);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi)}));

        // NetworkManager answers later than a call may wait (as right after a resume), more than
        // once: each read fails, and the names read before stay.
        QSignalSpy failed(&names, &NetworkManagerNames::readFailed);
        QSignalSpy refreshed(&names, &NetworkManagerNames::refreshed);
        QVERIFY(m_bus.pauseService());
        const auto resume = qScopeGuard([this] { m_bus.resumeService(); }); // also when a check fails
        names.scheduleRefresh();
        QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 2, 10000);
        QCOMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 700, 70, LinkKind::wifi)}));

        // Answering again, it is read again by itself.
        QVERIFY(m_bus.resumeService());
        QTRY_VERIFY(!refreshed.isEmpty());
        QCOMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 1'000, 100, LinkKind::wifi)}));
        QCOMPARE(f.meter->networkUsageStore().range(kDay, kDay),
                 (QList<NetworkDayUsage>{{kDay, home, 1'000, 100}}));
    }

    void aModemsPppLinkIsItsMobileNetwork()
    {
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("ConnectModem"), {}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "ppp0"), QStringLiteral("Mobile provider"));
        QCOMPARE(names.networkOn(QStringLiteral("ppp0"))->type, QStringLiteral("mobile"));
        QCOMPARE(nameOn(names, "ttyUSB2"), QStringLiteral("(none)")); // its control port carries nothing

        // Beside the laptop's Wi‑Fi interface, the modem's link carries the route: its bytes are
        // mobile data, on its network.
        MeterFixture f(true, {}, nullptr, &names);
        const auto read = [](qint64 rx, qint64 tx) {
            return snapshot({iface("wlan0", 0, 0, LinkKind::wifi), iface("ppp0", rx, tx, LinkKind::mobile)}, "mobile",
                            QStringLiteral("ppp0"));
        };
        f.start(read(0, 0));
        f.tickAfter(1'000'000, read(3'000, 300));
        QCOMPARE(f.today(), (DailyUsage{kDay, 0, 0, 3'000, 300}));
        QCOMPARE(f.meter->networkType(), QStringLiteral("mobile"));
        QCOMPARE(f.meter->networkName(), QStringLiteral("Mobile provider"));
        QCOMPARE(f.meter->networkUsageStore().range(kDay, kDay),
                 (QList<NetworkDayUsage>{{kDay, QStringLiteral("a0de0000-0000-4000-8000-000000000001"), 3'000, 300, 3'000, 300}}));
    }

    void aNetworkJoinedAgainIsTheSameNetwork()
    {
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("phone")}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Phone hotspot"));
        const KnownNetwork phone = *names.networkOn(QStringLiteral("wlan0"));
        QCOMPARE(phone.identity, QStringLiteral("wifi:%1:wpa-psk").arg(QString::fromLatin1(QByteArray("Phone hotspot").toHex())));
        MeterFixture f(true, {}, nullptr, &names);
        f.meter->setCountsAsMobile(phone.id, CountsAsMobile::always);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi)}));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 100, 10, LinkKind::wifi)}));

        // Forgotten and joined again: a new profile, a new UUID, the same SSID and security.
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinAgain"), {QStringLiteral("phone")}), QString());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Phone hotspot 1"));
        const QString newProfile = names.networkOn(QStringLiteral("wlan0"))->id;
        QVERIFY(newProfile != phone.id);
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 350, 35, LinkKind::wifi)}));

        const QList<KnownNetwork> networks = f.meter->networkUsageStore().networks();
        QCOMPARE(networks.size(), 1);
        QCOMPARE(networks.first().id, phone.id);
        QCOMPARE(networks.first().name, QStringLiteral("Phone hotspot 1"));
        QCOMPARE(networks.first().aliases, QStringList{newProfile});
        QCOMPARE(f.meter->networkUsageStore().range(kDay, kDay),
                 (QList<NetworkDayUsage>{{kDay, phone.id, 350, 35, 350, 35}}));
        QCOMPARE(f.today(), (DailyUsage{kDay, 0, 0, 350, 35})); // its "Always" choice still holds
    }

    void aPhoneTetheredAgainIsTheSamePhone()
    {
        // usb0 is the phone's USB interface; the device above it holds its vendor, product and serial.
        QTemporaryDir sysfs;
        const QString usbDevice = sysfs.filePath(QStringLiteral("devices/usb1/1-2"));
        QVERIFY(QDir().mkpath(usbDevice + QStringLiteral("/1-2:1.0")) && QDir().mkpath(sysfs.filePath(QStringLiteral("class/net/usb0"))));
        for (const auto& [name, value] : {std::pair{"idVendor", "18d1"}, {"idProduct", "4ee3"}, {"serial", "0a1b2c3d"}})
            QVERIFY(writeFile(usbDevice + u'/' + QString::fromLatin1(name), QByteArray(value) + '\n'));
        QVERIFY(QFile::link(QStringLiteral("../../../devices/usb1/1-2/1-2:1.0"), sysfs.filePath(QStringLiteral("class/net/usb0/device"))));
        const QString address = sysfs.filePath(QStringLiteral("class/net/usb0/address"));
        QVERIFY(writeFile(address, "ba:3c:11:7e:02:9d\n")); // made up, as a phone's is

        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("TetherPhone"), {7u}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus(), {}, sysfs.filePath(QStringLiteral("class/net")));
        QTRY_COMPARE(nameOn(names, "usb0"), QStringLiteral("Wired connection 7"));
        QCOMPARE(names.networkOn(QStringLiteral("usb0"))->identity, QStringLiteral("usb:18d1:4ee3:0a1b2c3d"));
        MeterFixture f(true, {}, nullptr, &names);
        const auto read = [](qint64 rx, qint64 tx) { return snapshot({iface("usb0", rx, tx, LinkKind::ethernet)}); };
        f.start(read(0, 0));
        f.tickAfter(1'000'000, read(1'000, 100));
        const QString first = names.networkOn(QStringLiteral("usb0"))->id;
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("TetherPhone"), {8u}), QString());
        QTRY_COMPARE(nameOn(names, "usb0"), QStringLiteral("Wired connection 8"));
        f.tickAfter(1'000'000, read(3'000, 300));

        const QList<KnownNetwork> networks = f.meter->networkUsageStore().networks();
        QCOMPARE(networks.size(), 1);
        QCOMPARE(networks.first().id, first);
        QCOMPARE(f.meter->networkUsageStore().range(kDay, kDay), (QList<NetworkDayUsage>{{kDay, first, 3'000, 300}}));

        // A USB Ethernet adapter keeps its maker's address, and its profiles stay apart.
        QVERIFY(writeFile(address, "00:e0:4c:68:01:2a\n"));
        QSignalSpy refreshed(&names, &NetworkManagerNames::refreshed);
        names.scheduleRefresh();
        QTRY_VERIFY(!refreshed.isEmpty());
        QCOMPARE(names.networkOn(QStringLiteral("usb0"))->identity, QString());
    }

    void aHotspotsLinkIsSharedAndCountedApart()
    {
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("StartHotspot"), {}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus());
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Hotspot"));
        QVERIFY(names.networkOn(QStringLiteral("wlan0"))->shared);
        QVERIFY(names.networkOn(QStringLiteral("wlan0"))->identity.isEmpty()); // this machine's own, anywhere
        QVERIFY(names.networkOn(QStringLiteral("eth0")));
        QVERIFY(!names.networkOn(QStringLiteral("eth0"))->shared);

        // A client downloads 9,000 bytes: in on eth0, out on wlan0.
        MeterFixture f(true, {}, nullptr, &names);
        const auto read = [](qint64 ethRx, qint64 ethTx, qint64 wlanRx, qint64 wlanTx) {
            return snapshot({iface("eth0", ethRx, ethTx), iface("wlan0", wlanRx, wlanTx, LinkKind::wifi)}, "ethernet",
                            QStringLiteral("eth0"));
        };
        f.start(read(0, 0, 0, 0));
        f.tickAfter(1'000'000, read(9'000, 900, 900, 9'000));
        QCOMPARE(f.today(), (DailyUsage{kDay, 9'000, 900, 0, 0}));
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("home")}), QString());
    }

    void aVpnsPppLinkIsLeftOutWhileAModemsIsCounted()
    {
        // ppp0 and ppp1 are PPP links (ARPHRD_PPP) with no device behind them, as sysfs shows them.
        QTemporaryDir sysfs;
        for (const char* link : {"ppp0", "ppp1", "wlan0"}) {
            const QString folder = sysfs.filePath(QStringLiteral("class/net/") + QString::fromLatin1(link));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFile(folder + QStringLiteral("/type"), QByteArray(link[0] == 'p' ? "512\n" : "1\n")));
        }
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("JoinWifi"), {QStringLiteral("home")}), QString());
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("ConnectModem"), {}), QString());
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("StartPppVpn"), {}), QString());
        NetworkManagerNames names(QDBusConnection::systemBus(), {}, sysfs.filePath(QStringLiteral("class/net")));
        QTRY_COMPARE(nameOn(names, "wlan0"), QStringLiteral("Home"));
        QVERIFY(names.isTunnel(QStringLiteral("ppp1"))); // the L2TP tunnel: NetworkManager names it not
        QVERIFY(!names.isTunnel(QStringLiteral("wlan0")));
        QVERIFY(!names.isTunnel(QStringLiteral("ppp0"))); // the modem's link, named by its device
        QCOMPARE(nameOn(names, "ppp0"), QStringLiteral("Mobile provider"));
        // A phone's dial-up over Bluetooth is mobile broadband too.
        QCOMPARE(PrivateBus::tellNetworkManager(QStringLiteral("DialOverBluetooth"), {}), QString());
        QTRY_COMPARE(nameOn(names, "ppp2"), QStringLiteral("Phone dial-up"));
        QCOMPARE(names.networkOn(QStringLiteral("ppp2"))->type, QStringLiteral("mobile"));

        // A full tunnel: the default route goes through ppp1, whose bytes cross wlan0 too.
        MeterFixture f(true, {}, nullptr, &names);
        const auto read = [](qint64 wlan, qint64 tunnel, qint64 modem) {
            return snapshot({iface("wlan0", wlan, wlan / 10, LinkKind::wifi), iface("ppp1", tunnel, tunnel / 10, LinkKind::mobile),
                             iface("ppp0", modem, modem / 10, LinkKind::mobile)},
                            "mobile", QStringLiteral("ppp1"));
        };
        f.start(read(0, 0, 0));
        QCOMPARE(f.meter->networkType(), QStringLiteral("vpn")); // no mobile-data question for it
        f.tickAfter(1'000'000, read(2'200, 2'000, 500));
        QCOMPARE(f.today(), (DailyUsage{kDay, 2'200, 220, 500, 50}));
        QVERIFY(!f.meter->networkUsageStore().network(QStringLiteral("interface:ppp1")));
    }

    void withoutASystemBusInterfacesStandForTheirNetworks()
    {
        const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                                                   QStringLiteral("no system bus"));
        QVERIFY(!none.isConnected());
        NetworkManagerNames names(none);
        MeterFixture f(true, {}, nullptr, &names);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi)}));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 10, 1, LinkKind::wifi)}));
        QCOMPARE(f.meter->networkUsageStore().networks(),
                 (QList<KnownNetwork>{{QStringLiteral("interface:wlan0"), QStringLiteral("wlan0"), QStringLiteral("wifi"),
                                       kDay, kDay}}));
    }

private:
    PrivateBus m_bus;
};

QTEST_MAIN(TestNetworkNamesBus)
#include "tst_network_names_bus.moc"
