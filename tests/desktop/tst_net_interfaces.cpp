/*
 * Checks LinuxNetReader mostly against an imitation of the kernel's files: a test fills a
 * FakeSysfs with interfaces and routes, points a reader at its paths and compares the snapshot
 * that read() returns. Slots ending in _data supply rows, and QtTest runs the slot of the same
 * name once for each row. Where a test changes the tree between reads it keeps the same reader,
 * which shows what the reader remembers and what it looks up again. The last test reads a real
 * procfs file instead.
 */
#include "desktop/net_interfaces.h"
#include "support/fake_sysfs.h"

#include <QtTest>

// QtTest carries column values as QVariants, so the type has to be known to the meta-type system.
// The macro belongs outside any namespace.
Q_DECLARE_METATYPE(FakeInterface)

namespace {

// An interface without a device behind it. Callers overwrite the type where a row needs another
// one, as the ppp0 cases do with 512.
FakeInterface virtualInterface(const QString& name)
{
    FakeInterface i{name};
    i.device = false;
    i.type = QStringLiteral("65534");
    return i;
}

// Sorting makes the comparison independent of the order in which the reader lists interfaces, so
// expected lists must be written in ascending order, "eth0" before "wg0". Duplicates stay in, so
// an interface counted twice fails the test.
QStringList namesOf(const NetSnapshot& snapshot)
{
    QStringList names;
    for (const IfCounters& counters : snapshot.interfaces)
        names << counters.name;
    names.sort();
    return names;
}

} // namespace

// Holds no state: each slot builds its own reader and any tree it needs, so the tests can run
// alone or in any order.
class TestNetInterfaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kinds_data()
    {
        QTest::addColumn<FakeInterface>("interface");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("counted"); // when it is the only interface

        FakeInterface wireless{QStringLiteral("eth5")};
        wireless.wireless = true;
        // With the type missing, which by itself gives "other", only the phy80211 link can make
        // this one "wifi".
        FakeInterface phy{QStringLiteral("x0")};
        phy.phy80211 = true;
        phy.type = std::nullopt;
        // The name gives no hint of a modem, and DEVTYPE stands on the second line of the uevent
        // text, so looking at the start of the text is not enough.
        FakeInterface wwanUevent{QStringLiteral("usb0")};
        wwanUevent.uevent = QStringLiteral("INTERFACE=usb0\nDEVTYPE=wwan\n");
        FakeInterface wwanName{QStringLiteral("wwan0")};
        wwanName.uevent = QStringLiteral("INTERFACE=wwan0\n");
        FakeInterface wwName = virtualInterface(QStringLiteral("ww1"));
        FakeInterface wlanUevent{QStringLiteral("wlp2s0")};
        wlanUevent.uevent = QStringLiteral("DEVTYPE=wlan\n");
        FakeInterface ethernet{QStringLiteral("enp3s0")};
        FakeInterface ppp{QStringLiteral("enp3s1")};
        ppp.type = QStringLiteral("772");
        FakeInterface noType{QStringLiteral("enp3s2")};
        noType.type = std::nullopt;
        // Has a device, unlike the virtual tun0 below: the same kind of name is "ethernet" here
        // and "vpn" there.
        FakeInterface physicalTun{QStringLiteral("tun7")};
        // An interface lacking a usable rx or tx is left out of the snapshot's list, yet its kind
        // is still reported through networkType.
        FakeInterface noCounters{QStringLiteral("eth1")};
        noCounters.tx = std::nullopt;
        FakeInterface garbageCounter{QStringLiteral("eth2")};
        garbageCounter.rx = std::nullopt;
        FakeInterface negativeCounter{QStringLiteral("eth3")};
        negativeCounter.rx = -3; // found by fuzzing: taken as a number before

        QTest::newRow("wireless folder") << wireless << "wifi" << true;
        QTest::newRow("phy80211 link") << phy << "wifi" << true;
        QTest::newRow("uevent wwan") << wwanUevent << "mobile" << true;
        QTest::newRow("wwan name without DEVTYPE") << wwanName << "mobile" << true;
        QTest::newRow("ww name, virtual") << wwName << "mobile" << true;
        QTest::newRow("uevent wlan") << wlanUevent << "wifi" << true;
        QTest::newRow("type 1") << ethernet << "ethernet" << true;
        QTest::newRow("type 772") << ppp << "other" << true;
        // Type 512 is what separates this from tun0: both are virtual, but one is "mobile" and the
        // other "vpn".
        FakeInterface modem = virtualInterface(QStringLiteral("ppp0"));
        modem.type = QStringLiteral("512");
        QTest::newRow("a modem's PPP link") << modem << "mobile" << true;
        QTest::newRow("type missing") << noType << "other" << true;
        QTest::newRow("physical tun") << physicalTun << "ethernet" << true;
        QTest::newRow("tun0") << virtualInterface(QStringLiteral("tun0")) << "vpn" << true;
        QTest::newRow("wg0") << virtualInterface(QStringLiteral("wg0")) << "vpn" << true;
        QTest::newRow("tailscale0") << virtualInterface(QStringLiteral("tailscale0")) << "vpn" << true;
        QTest::newRow("dummy0") << virtualInterface(QStringLiteral("dummy0")) << "other" << true;
        // This and the next two are left out even when nothing else exists, while dummy0, equally
        // "other", is counted. The kind alone therefore does not decide the counting.
        QTest::newRow("docker0") << virtualInterface(QStringLiteral("docker0")) << "other" << false;
        QTest::newRow("veth1234") << virtualInterface(QStringLiteral("veth1234")) << "other" << false;
        QTest::newRow("br-5f2a") << virtualInterface(QStringLiteral("br-5f2a")) << "other" << false;
        QTest::newRow("tx missing") << noCounters << "ethernet" << false;
        QTest::newRow("rx missing") << garbageCounter << "ethernet" << false;
        QTest::newRow("rx negative") << negativeCounter << "ethernet" << false;
    }
    void kinds()
    {
        QFETCH(FakeInterface, interface);
        QFETCH(QString, kind);
        QFETCH(bool, counted);
        FakeSysfs sysfs;
        sysfs.add(interface);
        // networkType is the kind of the default route's interface, so routing through the
        // interface under test shows its kind even when it is not counted.
        sysfs.setRoutes({FakeSysfs::route(interface.name, QStringLiteral("00000000"), QStringLiteral("0003"), 100)});
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        const NetSnapshot snapshot = reader.read();
        QCOMPARE(snapshot.networkType, kind);
        QCOMPARE(snapshot.defaultInterface, std::optional(interface.name));
        // Has to come before the indexing below: a failed QCOMPARE leaves the function, so element
        // 0 is never touched in an empty list.
        QCOMPARE(snapshot.interfaces.size(), counted ? 1 : 0);
        if (counted) {
            QCOMPARE(snapshot.interfaces[0].toString(),
                     QStringLiteral("IfCounters(%1, %2, rx: 1000, tx: 500)").arg(interface.name, kind));
        }
    }

    // The first read drops docker0 and keeps the other two. Once enp0s1 appears, the same reader
    // must drop eth0 and wg0 as well.
    void virtualOnesCountOnlyWithoutPhysical()
    {
        FakeSysfs sysfs;
        sysfs.add(virtualInterface(QStringLiteral("wg0")));
        sysfs.add(virtualInterface(QStringLiteral("docker0")));
        sysfs.add(virtualInterface(QStringLiteral("eth0"))); // a container's eth0 has no device
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        QCOMPARE(namesOf(reader.read()), (QStringList{QStringLiteral("eth0"), QStringLiteral("wg0")}));

        sysfs.add(FakeInterface{QStringLiteral("enp0s1")});
        QCOMPARE(namesOf(reader.read()), QStringList{QStringLiteral("enp0s1")});
    }

    void pppLinks_data()
    {
        QTest::addColumn<QString>("beside");  // the physical interface beside ppp0
        QTest::addColumn<bool>("pppoe");      // a PPPoE session over it
        QTest::addColumn<QStringList>("counted");
        QTest::addColumn<QString>("kind");    // of ppp0, the default route
        // A laptop always has its Wi‑Fi interface, up or not: the modem is counted beside it.
        QTest::newRow("a modem beside Wi-Fi") << "wlan0" << false << QStringList{"ppp0", "wlan0"} << "mobile";
        // PPPoE's bytes are the Ethernet link's too: once.
        QTest::newRow("PPPoE over Ethernet") << "eth0" << true << QStringList{"eth0"} << "ethernet";
    }
    // In the PPPoE row eth0, ppp0 and tun0 all exist, but only eth0 is counted. The default route
    // is ppp0, yet the kind is "ethernet", that of the link beneath; without a session the same
    // ppp0 is "mobile".
    void pppLinks()
    {
        QFETCH(QString, beside);
        QFETCH(bool, pppoe);
        QFETCH(QStringList, counted);
        QFETCH(QString, kind);
        FakeSysfs sysfs;
        FakeInterface physical{beside};
        // The row's name sets the flag: "wlan0" becomes wireless, "eth0" does not. A new row with
        // a wired interface must not start its name with w.
        physical.wireless = beside.startsWith(u'w');
        sysfs.add(physical);
        FakeInterface ppp = virtualInterface(QStringLiteral("ppp0"));
        ppp.type = QStringLiteral("512");
        sysfs.add(ppp);
        sysfs.add(virtualInterface(QStringLiteral("tun0"))); // a VPN, as ever: not counted
        if (pppoe)
            sysfs.setPppoeSessions({beside});
        sysfs.setRoutes({FakeSysfs::route(QStringLiteral("ppp0"), QStringLiteral("00000000"), QStringLiteral("0001"), 0)});
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        const NetSnapshot snapshot = reader.read();
        QCOMPARE(namesOf(snapshot), counted);
        QCOMPARE(snapshot.networkType, kind);
    }

    // Even as the sole interface and the default route, lo is not counted, unlike dummy0 in the
    // kinds rows.
    void loIsNeitherCountedNorClassified()
    {
        FakeSysfs sysfs;
        sysfs.add(virtualInterface(QStringLiteral("lo")));
        sysfs.setRoutes(
            {FakeSysfs::route(QStringLiteral("lo"), QStringLiteral("00000000"), QStringLiteral("0001"), 0)});
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        const NetSnapshot snapshot = reader.read();
        QVERIFY(snapshot.interfaces.isEmpty());
        QCOMPARE(snapshot.networkType, QStringLiteral("other"));
    }

    // Absent files are an ordinary result, not an error: an empty list, no default interface and
    // "none".
    void missingFolderAndTable()
    {
        LinuxNetReader reader(QStringLiteral("/nonexistent/net"), QStringLiteral("/nonexistent/route"));
        const NetSnapshot snapshot = reader.read();
        QVERIFY(snapshot.interfaces.isEmpty());
        QCOMPARE(snapshot.networkType, QStringLiteral("none"));
        QCOMPARE(snapshot.defaultInterface, std::nullopt);
    }

    // "none" is for having no default route. Here there is one, but its interface is unknown, so
    // the answer is "other", and the ppp name does not make it "mobile". eth0 is counted
    // regardless of the route.
    void defaultRouteNotInSysfsIsOther()
    {
        FakeSysfs sysfs;
        sysfs.add(FakeInterface{QStringLiteral("eth0")});
        sysfs.setRoutes(
            {FakeSysfs::route(QStringLiteral("ppp9"), QStringLiteral("00000000"), QStringLiteral("0003"), 0)});
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        const NetSnapshot snapshot = reader.read();
        QCOMPARE(snapshot.networkType, QStringLiteral("other"));
        QCOMPARE(snapshot.interfaces.size(), 1);
    }

    void defaultRoute_data()
    {
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QString>("expected"); // empty: none
        const QString zero = QStringLiteral("00000000");
        const QString up = QStringLiteral("0003");
        QTest::newRow("header only") << QStringList() << "";
        QTest::newRow("lower metric wins") << QStringList{FakeSysfs::route(QStringLiteral("eth0"), zero, up, 600),
                                                          FakeSysfs::route(QStringLiteral("wlan0"), zero, up, 100)}
                                           << "wlan0";
        QTest::newRow("first of equal metrics") << QStringList{FakeSysfs::route(QStringLiteral("eth0"), zero, up, 100),
                                                               FakeSysfs::route(QStringLiteral("wlan0"), zero, up, 100)}
                                                << "eth0";
        // eth0 has the lower metric, 0 against 100, so it would win if the flags were not checked
        // first.
        QTest::newRow("not up is ignored")
            << QStringList{FakeSysfs::route(QStringLiteral("eth0"), zero, QStringLiteral("0002"), 0),
                           FakeSysfs::route(QStringLiteral("wlan0"), zero, up, 100)}
            << "wlan0";
        QTest::newRow("unparsable flags are not up")
            << QStringList{FakeSysfs::route(QStringLiteral("eth0"), zero, QStringLiteral("zz"), 0)} << "";
        // The route is built with metric 5, then the field is replaced by x. Taken as 0 it beats
        // eth0's 100; were the whole line dropped, eth0 would win.
        QTest::newRow("unparsable metric is 0")
            << QStringList{FakeSysfs::route(QStringLiteral("eth0"), zero, up, 100),
                           FakeSysfs::route(QStringLiteral("wlan0"), zero, up, 5)
                               .replace(QStringLiteral("\t5\t"), QStringLiteral("\tx\t"))}
            << "wlan0";
        QTest::newRow("not a default destination")
            << QStringList{FakeSysfs::route(QStringLiteral("eth0"), QStringLiteral("0000A8C0"), up, 0)} << "";
        // The destination is zero here, so this row shows that the mask must be zero too.
        QTest::newRow("not a default mask")
            << QStringList{FakeSysfs::route(QStringLiteral("eth0"), zero, up, 0, QStringLiteral("00FFFFFF"))} << "";
        // The first line has only seven fields; if accepted, it would beat metric 700. The second
        // starts with two spaces, which must not shift its fields.
        QTest::newRow("short line ignored")
            << QStringList{QStringLiteral("eth0 00000000 0 0003 0 0 0"),
                           QStringLiteral("  ") + FakeSysfs::route(QStringLiteral("wlan0"), zero, up, 700)}
            << "wlan0";
    }
    // No interface is added to the tree: the answer comes from the route table alone.
    void defaultRoute()
    {
        QFETCH(QStringList, routes);
        QFETCH(QString, expected);
        FakeSysfs sysfs;
        sysfs.setRoutes(routes);
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        QCOMPARE(reader.defaultRouteInterface(),
                 expected.isEmpty() ? std::optional<QString>() : std::optional<QString>(expected));
    }

    // The order of the reads matters, since each one leaves the reader with the memory that the
    // next step tests.
    void factsFollowTheIfindex()
    {
        FakeSysfs sysfs;
        sysfs.add(FakeInterface{QStringLiteral("eth0")});
        sysfs.setRoutes(
            {FakeSysfs::route(QStringLiteral("eth0"), QStringLiteral("00000000"), QStringLiteral("0003"), 0)});
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        QCOMPARE(reader.read().networkType, QStringLiteral("ethernet"));

        // Same ifindex: the kind is remembered, not probed again.
        FakeInterface modem{QStringLiteral("eth0")};
        modem.uevent = QStringLiteral("DEVTYPE=wwan\n");
        sysfs.add(modem);
        QCOMPARE(reader.read().networkType, QStringLiteral("ethernet"));

        // Re-plugged under the same name: a new ifindex, looked at afresh.
        sysfs.setIfindex(QStringLiteral("eth0"), 9);
        QCOMPARE(reader.read().networkType, QStringLiteral("mobile"));

        // Gone for one read, then back with its old ifindex: looked at afresh too.
        sysfs.remove(QStringLiteral("eth0"));
        // The route still names eth0, hence "other" and not "none". This read also lets the reader
        // notice the gap; without it the interface would never seem to have gone.
        QCOMPARE(reader.read().networkType, QStringLiteral("other"));
        sysfs.add(FakeInterface{QStringLiteral("eth0")});
        QCOMPARE(reader.read().networkType, QStringLiteral("ethernet"));
    }

    void countersAreReadEachTime()
    {
        FakeSysfs sysfs;
        sysfs.add(FakeInterface{QStringLiteral("eth0")});
        LinuxNetReader reader(sysfs.netDir(), sysfs.routePath(), sysfs.pppoePath());
        QCOMPARE(reader.read().interfaces.value(0).rx, 1000);
        // The value does not fit in 32 bits, so a narrower counter anywhere on the way would show.
        sysfs.setCounters(QStringLiteral("eth0"), 9'000'000'000'000, 7);
        // value(0) gives a default-constructed entry if the list is empty, so a missing interface
        // fails the comparison instead of crashing.
        const IfCounters counters = reader.read().interfaces.value(0);
        QCOMPARE(counters.rx, 9'000'000'000'000);
        QCOMPARE(counters.tx, 7);
    }

    void procfsFilesAreReadToTheirEnd()
    {
        // procfs answers about a page per read however much room is offered, as /proc/net/route
        // does once a machine has more than some 30 routes; a long, steady procfs file shows it.
        QFile whole(QStringLiteral("/proc/kallsyms"));
        if (!whole.open(QIODevice::ReadOnly))
            QSKIP("no /proc/kallsyms here");
        const QByteArray expected = whole.readAll();
        // Makes sure the file is longer than three 4096-byte pages; a shorter one could pass even
        // if reading stopped early.
        QVERIFY(expected.size() > 3 * 4096);
        LinuxNetReader::KeptFile file("/proc/kallsyms");
        for (int round = 0; round < 2; ++round) { // and again through the kept descriptor
            // The second round must start from the beginning again and not where the first one
            // ended.
            const std::optional<std::string_view> text = file.text();
            QVERIFY(text.has_value());
            QCOMPARE(QByteArray(text->data(), qsizetype(text->size())), expected);
        }
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include has to follow the class,
// because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestNetInterfaces)
#include "tst_net_interfaces.moc"
