/*
 * Drives a whole meter against a fake host, fake counters and a fake clock, and checks what it
 * counts, shows, saves and logs. A test builds a MeterFixture, calls start with a snapshot of
 * counters that becomes the baseline, then tickAfter with microseconds and the next snapshot;
 * counters are running totals, so a tick counts the difference. Networks are set per interface in
 * f.networks.on, and tray calls are recorded in f.tray. Files the meter should find at start are
 * written in the fixture's callback, which runs before the meter is made. Two test classes share
 * one application in main.
 */
#include "core/app_dirs.h"
#include "support/meter_fixture.h"

#include <QtTest>

// A type has to be known to Qt's metatypes before a value of it fits into a QVariant; a table
// below has a std::optional<QByteArray> column.
Q_DECLARE_METATYPE(LiveSample)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QString kMegabyteLabel = QStringLiteral("↓ 1.0 MB/s  ↑ 0 KB/s");

} // namespace

class TestDesktopMeter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startAsksHostThenStartsTray()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 10, 10)}));
        // Pins the whole sequence of host calls: the two questions come before the settings, and
        // the text and menu after the tray is switched on.
        QCOMPARE(f.tray.calls, (QStringList{QStringLiteral("trayAvailable"), QStringLiteral("isMetered"),
                                            QStringLiteral("setCloseToTray"), QStringLiteral("setTray"),
                                            QStringLiteral("setTrayText"), QStringLiteral("setTrayMenu")}));
        // The meter has registered itself as the receiver of the host's events; menu choices and
        // metered changes reach it this way.
        QCOMPARE(f.tray.events(), f.meter.get());
        QVERIFY(f.meter->trayAvailable());
        QVERIFY(!f.meter->metered());
        QCOMPARE(f.countLog(QStringLiteral("Meter started (tray on)")), 1);
        QVERIFY(f.meter->meterLog().constFirst().startsWith(QStringLiteral("03-15 12:00:00 ")));
    }

    void failedPrimeThenFirstTickCountsNothing()
    {
        MeterFixture f;
        // Counter reads fail with this text until it is reset, so start gets no baseline.
        f.failWith = QStringLiteral("no sysfs");
        f.start({});
        QCOMPARE(f.countLog(QStringLiteral("Counter read failed: no sysfs")), 1);
        f.failWith.reset();
        // The first good read can serve as a baseline and no more. Counting its 5,000,000 bytes
        // would add everything the counter already held to today.
        f.tickAfter(1'000'000, snapshot({iface("eth0", 5'000'000, 7'000)}));
        QCOMPARE(f.meter->rxRate(), 0.0);
        QCOMPARE(f.today().total(), 0);
        // Zero bytes leave nothing to save, yet the tick still gives a sample.
        QVERIFY(!f.meter->usageStore().isDirty());
        QCOMPARE(f.samples.size(), 1);
        QCOMPARE(f.samples[0].net, QStringLiteral("ethernet"));
    }

    void countsDeltasAndResets()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 5'000'000, 1'000)}));
        // eth0's received total falls from 5,000,000 to 1,000, which is a counter that started
        // again, so it adds 0; sent goes from 1,000 to 3,000 and adds 2,000. eth1 is new, so its
        // 99 is a baseline.
        f.tickAfter(2'000'000, snapshot({iface("eth0", 1'000, 3'000), iface("eth1", 99, 99)}));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 0, 2'000, 0, 0})); // rx reset counts 0
        QCOMPARE(f.meter->txRate(), 1'000.0);                                            // 2,000 bytes over 2 s
        f.tickAfter(1'000'000, snapshot({iface("eth1", 199, 99)}));                      // eth0 gone, eth1 counted
        // Ethernet bytes are kept on the Wi‑Fi side, the side for what is not mobile: 199 - 99 =
        // 100.
        QCOMPARE(f.today().wifiRx, 100);
    }

    void meteredRouteCountsAsMobile()
    {
        // The callback sets the host's answer before the meter is made and can ask.
        MeterFixture f(true, [](FakeTray& tray) { tray.metered = true; });
        f.start(snapshot({iface("eth0", 0, 0), iface("eth1", 0, 0), iface("wwan0", 0, 0, LinkKind::mobile)}));
        QVERIFY(f.meter->metered());
        QCOMPARE(f.meter->networkType(), QStringLiteral("mobile"));
        f.tickAfter(1'000'000,
                    snapshot({iface("eth0", 100, 10), iface("eth1", 50, 5), iface("wwan0", 7, 1, LinkKind::mobile)}));
        // Metered moves eth0 to the mobile side beside the modem: 100 + 7 = 107 received and 10 +
        // 1 = 11 sent. eth1 is not moved.
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 50, 5, 107, 11}));
        QCOMPARE(f.samples.last().net, QStringLiteral("mobile"));
    }

    void mobileKindCountsAsMobileWhenNotMetered()
    {
        MeterFixture f;
        f.start(snapshot({iface("wwan0", 0, 0, LinkKind::mobile)}, "mobile", QStringLiteral("wwan0")));
        f.tickAfter(1'000'000, snapshot({iface("wwan0", 40, 2, LinkKind::mobile)}, "mobile", QStringLiteral("wwan0")));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 0, 0, 40, 2}));
    }

    void countsEachTicksBytesForTheNetworkActiveThen()
    {
        const QString day = QStringLiteral("2026-03-15");
        const KnownNetwork cafe{QStringLiteral("c0ffee"), QStringLiteral("Café"), QStringLiteral("wifi")};
        const KnownNetwork phone{QStringLiteral("f00d"), QStringLiteral("Phone"), QStringLiteral("wifi")};
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0), iface("wlan0", 0, 0, LinkKind::wifi),
                          iface("wwan0", 0, 0, LinkKind::mobile)}));
        // Set after start, but before the first tick that counts, so no byte lands on an entry for
        // wlan0 itself.
        f.networks.on.insert(QStringLiteral("wlan0"), cafe);
        f.tickAfter(1'000'000, snapshot({iface("eth0", 100, 10), iface("wlan0", 1'000, 100, LinkKind::wifi),
                                         iface("wwan0", 7, 3, LinkKind::mobile)}));
        f.networks.on.insert(QStringLiteral("wlan0"), phone); // joined another network between two ticks
        // The whole difference goes to the network found at this tick: 3,500 - 1,000 = 2,500
        // received and 300 - 100 = 200 sent for Phone. The other two links did not move.
        f.tickAfter(1'000'000, snapshot({iface("eth0", 100, 10), iface("wlan0", 3'500, 300, LinkKind::wifi),
                                         iface("wwan0", 7, 3, LinkKind::mobile)}));
        // A link without a known network stands under "interface:" and its name. The last two
        // numbers are the part counted as mobile, which for wwan0 is all of it.
        const QList<NetworkDayUsage> expected{{day, QStringLiteral("interface:eth0"), 100, 10},
                                              {day, cafe.id, 1'000, 100},
                                              {day, QStringLiteral("interface:wwan0"), 7, 3, 7, 3},
                                              {day, phone.id, 2'500, 200}};
        NetworkUsageStore& byNetwork = f.meter->networkUsageStore();
        QCOMPARE(byNetwork.range(day, day), expected);
        QCOMPARE(byNetwork.network(QStringLiteral("interface:wwan0"))->type, QStringLiteral("mobile"));
        qint64 rx = 0;
        qint64 tx = 0;
        // Received adds up to 100 + 1,000 + 7 + 2,500 = 3,607, and the day's two sides have to
        // give the same.
        for (const NetworkDayUsage& usage : expected) {
            rx += usage.rx;
            tx += usage.tx;
        }
        const DailyUsage today = f.today();
        QCOMPARE(rx, today.wifiRx + today.mobileRx); // to the byte
        QCOMPARE(tx, today.wifiTx + today.mobileTx);

        QCoro::waitFor(f.meter->flush()); // saved beside the usage file
        const QString file = QDir(f.home.dataDir()).filePath(QStringLiteral("usage-networks.json"));
        // A new store reads the file afresh, so this compares what is on disk, not what the meter
        // holds.
        QCOMPARE(NetworkUsageStore(file).range(day, day), expected);
        QCoro::waitFor(f.meter->clearUsage()); // "Reset data usage" clears it too
        QVERIFY(NetworkUsageStore(file).networks().isEmpty());
    }

    void aNetworksChoiceDecidesWhatCountsAsMobile()
    {
        const KnownNetwork hotspot{QStringLiteral("f00d"), QStringLiteral("Phone"), QStringLiteral("wifi")};
        MeterFixture f;
        // Put in before start, so the network type is right from the first reading.
        f.networks.on.insert(QStringLiteral("wlan0"), hotspot);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi), iface("wwan0", 0, 0, LinkKind::mobile)}, "wifi",
                         QStringLiteral("wlan0")));
        QCOMPARE(f.meter->networkType(), QStringLiteral("wifi"));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 100, 10, LinkKind::wifi), iface("wwan0", 7, 3, LinkKind::mobile)},
                                        "wifi", QStringLiteral("wlan0")));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 100, 10, 7, 3})); // automatic: by the link

        f.meter->setCountsAsMobile(hotspot.id, CountsAsMobile::always); // a phone's hotspot
        f.meter->setCountsAsMobile(QStringLiteral("interface:wwan0"), CountsAsMobile::never);
        // wlan0 grows by 200 and 20, now mobile: 7 + 200 = 207 and 3 + 20 = 23. wwan0 grows by 2
        // and 1, now on the other side: 102 and 11.
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 300, 30, LinkKind::wifi), iface("wwan0", 9, 4, LinkKind::mobile)},
                                        "wifi", QStringLiteral("wlan0")));
        // The days counted stay as they were; from now on the choices decide.
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 102, 11, 207, 23}));
        QCOMPARE(f.meter->networkType(), QStringLiteral("mobile"));
        QCOMPARE(f.samples.last().net, QStringLiteral("mobile"));
        QVERIFY(f.meter->hasMobileData());

        f.meter->setCountsAsMobile(hotspot.id, CountsAsMobile::automatic);
        // Back to automatic, the one new byte goes by the link again: 102 + 1 = 103.
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 301, 30, LinkKind::wifi), iface("wwan0", 9, 4, LinkKind::mobile)},
                                        "wifi", QStringLiteral("wlan0")));
        QCOMPARE(f.today().wifiRx, 103);
        QCOMPARE(f.meter->networkType(), QStringLiteral("wifi"));

        // One network's days keep each byte on the side it was counted on, as the day's totals
        // do: by its link when automatic (a Wi‑Fi network turned metered counts as mobile), by
        // the choice otherwise.
        const QString day = QStringLiteral("2026-03-15");
        const QDate date = QDate::fromString(day, Qt::ISODate);
        // 101 is the 100 before the choice and the 1 after it was taken back; the 200 counted in
        // between stay mobile.
        QCOMPARE(f.meter->networkUsage(hotspot.id, date, date), (QList<DailyUsage>{{day, 101, 10, 200, 20}}));
        f.meter->meteredChanged(true);
        // The connection is metered now, so wlan0's next 100 and 10 are mobile although its choice
        // is automatic.
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 401, 40, LinkKind::wifi), iface("wwan0", 9, 4, LinkKind::mobile)},
                                        "wifi", QStringLiteral("wlan0")));
        const QList<DailyUsage> hotspotDays = f.meter->networkUsage(hotspot.id, date, date);
        const QList<DailyUsage> modemDays = f.meter->networkUsage(QStringLiteral("interface:wwan0"), date, date);
        QCOMPARE(hotspotDays, (QList<DailyUsage>{{day, 101, 10, 300, 30}}));
        QCOMPARE(modemDays, (QList<DailyUsage>{{day, 2, 1, 7, 3}})); // a mobile link set to count as never
        const DailyUsage today = f.today();
        QCOMPARE(hotspotDays[0].wifiRx + modemDays[0].wifiRx, today.wifiRx); // every view agrees with the totals
        QCOMPARE(hotspotDays[0].mobileRx + modemDays[0].mobileRx, today.mobileRx);
        QCOMPARE(hotspotDays[0].mobileTx + modemDays[0].mobileTx, today.mobileTx);
    }

    void oneRuleDecidesWhatCountsAsMobile()
    {
        // A modem NetworkManager names as mobile broadband over an interface that looks like
        // Ethernet (a USB stick in network mode): mobile in the tick as in every view.
        const KnownNetwork provider{QStringLiteral("m0de"), QStringLiteral("Provider"), QStringLiteral("mobile")};
        MeterFixture f;
        f.networks.on.insert(QStringLiteral("usb0"), provider);
        const auto read = [](qint64 rx, qint64 tx) {
            return snapshot({iface("usb0", rx, tx, LinkKind::ethernet)}, "ethernet", QStringLiteral("usb0"));
        };
        f.start(read(0, 0));
        // The link says Ethernet, the network says mobile, and the network wins.
        QCOMPARE(f.meter->networkType(), QStringLiteral("mobile"));
        f.tickAfter(1'000'000, read(500, 50));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 0, 0, 500, 50}));
        const QDate date(2026, 3, 15);
        QCOMPARE(f.meter->networkUsage(provider.id, date, date), (QList<DailyUsage>{{QStringLiteral("2026-03-15"), 0, 0, 500, 50}}));
    }

    void aSharedLinkIsCountedOnceByItsUpstream()
    {
        // This machine's hotspot on wlan0 shares its Ethernet: what a client downloads arrives on
        // eth0 and leaves on wlan0. The upstream holds it, which is what a provider bills.
        KnownNetwork hotspot{QStringLiteral("5ha7"), QStringLiteral("Laptop hotspot"), QStringLiteral("wifi")};
        // Marks the network as one this machine provides; its clients' bytes pass through eth0 as
        // well.
        hotspot.shared = true;
        MeterFixture f;
        f.networks.on.insert(QStringLiteral("wlan0"), hotspot);
        const auto read = [](qint64 ethRx, qint64 ethTx, qint64 wlanRx, qint64 wlanTx) {
            return snapshot({iface("eth0", ethRx, ethTx), iface("wlan0", wlanRx, wlanTx, LinkKind::wifi)}, "ethernet",
                            QStringLiteral("eth0"));
        };
        f.start(read(0, 0, 0, 0));
        // Counting both links would give 10,990 received for a download of 10,000. The 990 and
        // 9,900 of wlan0 are therefore left out of the day and of the rates.
        f.tickAfter(1'000'000, read(10'000, 1'000, 990, 9'900));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 10'000, 1'000, 0, 0}));
        QCOMPARE(f.meter->rxRate(), 10'000.0);
        QCOMPARE(f.meter->txRate(), 1'000.0);
        const QList<NetworkTotal> totals = f.meter->networkTotals(QDate(2026, 3, 15), QDate(2026, 3, 15));
        const auto shared = std::find_if(totals.begin(), totals.end(),
                                         [&](const NetworkTotal& t) { return t.network.id == hotspot.id; });
        QVERIFY(shared != totals.end());
        // The hotspot's own traffic is still reported, but in separate fields, with nothing in the
        // ones that add up to the day.
        QCOMPARE((QList<qint64>{shared->rx, shared->tx, shared->sharedRx, shared->sharedTx}),
                 (QList<qint64>{0, 0, 990, 9'900}));
        QVERIFY(!f.meter->networkUsageStore().network(hotspot.id)->shared); // told anew each time, never stored
    }

    void shortIntervalIsTakenAsOneSecond()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        // 30,000 microseconds would turn 300 bytes into 10,000 a second. So short an interval is
        // counted as a whole second, which gives 300.
        f.tickAfter(30'000, snapshot({iface("eth0", 300, 0)}));
        QCOMPARE(f.meter->rxRate(), 300.0);
        // 0.06 s is long enough to be used as it is: 300 / 0.06 = 5,000.
        f.tickAfter(60'000, snapshot({iface("eth0", 600, 0)}));
        QCOMPARE(f.meter->rxRate(), 5'000.0);
    }

    void failingReadsAreLoggedOncePerMinute()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        f.failWith = QStringLiteral("gone");
        // The loop calls tick directly and does not move the counters' clock, so the limit goes by
        // ticks. With a line every 60, 125 failures log at the 1st, 61st and 121st.
        for (int n = 0; n < 125; ++n)
            QCoro::waitFor(f.meter->tick());
        QCOMPARE(f.countLog(QStringLiteral("Counter read failed: gone")), 3);
        QCOMPARE(f.meter->tickCount(), 125);
        // The next good read covers the whole gap.
        f.failWith.reset();
        // The last baseline is the one from start, so 1,250 bytes over 125 s give 10 a second and
        // none are lost.
        f.tickAfter(125'000'000, snapshot({iface("eth0", 1'250, 0)}));
        QCOMPARE(f.meter->rxRate(), 10.0);
        QCOMPARE(f.today().wifiRx, 1'250);
    }

    void tickWaitingForHostBlocksTheNext()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        // A held call does not return until release(), which keeps the first tick suspended
        // halfway.
        f.tray.held.insert(QStringLiteral("setTrayText"));
        f.micros += 1'000'000;
        f.next = snapshot({iface("eth0", 1'048'576, 0)});
        QCoro::Task<void> first = f.meter->tick(); // stops at setTrayText
        QVERIFY(!first.isReady());
        // Returns without doing a tick's work because one is under way. Had it run to its end,
        // tickCount would be 1 here.
        QCoro::waitFor(f.meter->tick());
        // The count goes up at the end of a tick, and the first one has not got there.
        QCOMPARE(f.meter->tickCount(), 0);
        QCOMPARE(f.today().wifiRx, 1'048'576); // counted once, by the first tick only
        f.tray.release();
        QCoro::waitFor(first);
        QCOMPARE(f.meter->tickCount(), 1);
    }

    void trayOffKeepsMeasuring()
    {
        MeterFixture f(false);
        f.start(snapshot({iface("eth0", 0, 0)}));
        for (int n = 1; n <= 10; ++n)
            f.tickAfter(1'000'000, snapshot({iface("eth0", n * 1000, 0)}));
        QCOMPARE(f.samples.size(), 10);
        QCOMPARE(f.today().wifiRx, 10'000);
        QVERIFY(!f.tray.calls.contains(QStringLiteral("setTrayText")));
        QVERIFY(!f.tray.calls.contains(QStringLiteral("setTrayMenu")));
        QCOMPARE(f.tray.trayVisible, QList<bool>{false});
        QCOMPARE(f.tray.closeToTray, QList<bool>{false});
        QCOMPARE(f.countLog(QStringLiteral("Meter started (tray off)")), 1);
    }

    void sameSpeedSendsTrayTextOnce()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        // The total grows by a megabyte a tick, so the speed and its label are the same from the
        // first tick on and are not sent again.
        for (int n = 1; n <= 4; ++n)
            f.tickAfter(1'000'000, snapshot({iface("eth0", n * 1'048'576, 0)}));
        QCOMPARE(f.tray.readings.size(), 2); // the start's zero, then the first megabyte per second
        QCOMPARE(f.tray.readings.last().label(), kMegabyteLabel);
        QCOMPARE(f.tray.readings.last().rx, 1'048'576.0); // numbers, formatted where they are drawn
    }

    void configChangesTheLabel()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        f.tickAfter(1'000'000, snapshot({iface("eth0", 1'048'576, 0)}));
        // The download mode narrows the label to one direction; the tooltip keeps both.
        QCoro::waitFor(f.meter->setConfig({false, IconMode::download}));
        const TrayReading sent = f.tray.readings.last();
        QCOMPARE(sent.label(), QStringLiteral("↓ 1.0 MB/s"));
        QCOMPARE(sent.tooltip(), QStringLiteral("Korvane\n↓ 1.0 MB/s   ↑ 0 KB/s"));
        QCOMPARE(sent.guide(), QStringLiteral("↓ 999 MB/s"));
        // The same configuration again: the label is forgotten, so it is sent again.
        const qsizetype count = f.tray.readings.size();
        QCoro::waitFor(f.meter->setConfig({false, IconMode::download}));
        QCOMPARE(f.meter->iconMode(), IconMode::download);
        QCOMPARE(f.tray.readings.size(), count + 1);
    }

    void menuShowsMobileRowAfterOneByte()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        // Looks in the last menu sent, so a menu that was not rebuilt shows as a missing row.
        auto hasMobileRow = [&f] {
            const TrayMenu& items = f.tray.menus.last();
            return std::any_of(items.begin(), items.end(),
                               [](const TrayMenuItem& item) { return item.id == TrayMenuId::mobile; });
        };
        QVERIFY(!hasMobileRow());
        // One byte goes straight into the store, past the tick, so the row can appear no sooner
        // than the meter's next new menu.
        f.meter->usageStore().add(QStringLiteral("2026-03-15"), 0, 0, 1, 0);
        for (int n = 0; n < 10; ++n)
            f.tickAfter(1'000'000, snapshot({iface("eth0", 0, 0)}));
        QVERIFY(hasMobileRow());
    }

    void loginMenuTogglesTheEntry()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        const QString autostart = f.home.base() + QStringLiteral("/config/autostart/k.desktop");
        // Finds the login entry by its place, the fifth row, so a row added above it would shift
        // this index.
        auto lastChecked = [&f] {
            return f.tray.menus.last()[4].checked;
        };
        QCOMPARE(lastChecked(), std::optional(false));
        QCoro::waitFor(f.events().menuChosen(TrayMenuId::login));
        // The test waits for writes under way before it looks for the file.
        waitForPendingWrites();
        QVERIFY(QFile::exists(autostart));
        QVERIFY(readAll(autostart).contains("Exec=" + QFile::encodeName(f.home.base()) + "/bin/korvane --hidden\n"));
        QCOMPARE(lastChecked(), std::optional(true));
        QCoro::waitFor(f.events().menuChosen(TrayMenuId::login));
        QVERIFY(!QFile::exists(autostart));
        QCOMPARE(lastChecked(), std::optional(false));
        QVERIFY(!f.meter->deviceInfo().launchAtLogin);
    }

    void exitRequest_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("trayShown");
        QTest::addColumn<bool>("hides");
        // Closing hides the window if the meter is on and a tray is shown; without a tray there
        // would be nothing to bring it back from.
        QTest::newRow("tray meter on and shown") << true << true << true;
        QTest::newRow("tray meter off") << false << true << false;
        QTest::newRow("no tray") << true << false << false;
    }
    void exitRequest()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, trayShown);
        QFETCH(bool, hides);
        MeterFixture f(enabled, [trayShown](FakeTray& tray) { tray.trayShown = trayShown; });
        f.start(snapshot({iface("eth0", 0, 0)}));
        f.tickAfter(1'000'000, snapshot({iface("eth0", 10, 0)}));
        const DesktopMeter::ExitAnswer answer = QCoro::waitFor(f.meter->didRequestAppExit());
        QCOMPARE(answer, hides ? DesktopMeter::ExitAnswer::cancel : DesktopMeter::ExitAnswer::exit);
        QCOMPARE(f.tray.calls.contains(QStringLiteral("hideWindow")), hides);
        // Leaving saves the usage first, so the file exists exactly when the answer is exit;
        // hiding has written nothing yet.
        QCOMPARE(QFile::exists(f.usageFile()), !hides);
    }

    void quitSavesBeforeAskingTheHost()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        f.tickAfter(1'000'000, snapshot({iface("eth0", 10, 0)}));
        QByteArray savedWhenAsked;
        // Reads the file at the very moment the host is asked to quit. Looking afterwards would
        // not tell which came first.
        f.tray.onCall = [&](const QString& call) {
            if (call == u"quit")
                savedWhenAsked = readAll(f.usageFile());
        };
        QCoro::waitFor(f.events().menuChosen(TrayMenuId::quit));
        // A day is stored as four numbers: received and sent, then the same two for mobile.
        QCOMPARE(savedWhenAsked, QByteArray(R"({"2026-03-15":[10,0,0,0]})"));
        QVERIFY(f.meter->quitting());
        QCOMPARE(f.countLog(QStringLiteral("Quit from tray")), 1);
        // With the meter on and a tray shown this would otherwise be cancel, as in exitRequest;
        // once quitting, closing has to go through.
        QCOMPARE(QCoro::waitFor(f.meter->didRequestAppExit()), DesktopMeter::ExitAnswer::exit);
    }

    void hostReportsChanges()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        QSignalSpy tray(f.meter.get(), &DesktopMeter::trayAvailableChanged);
        f.events().meteredChanged(true);
        QVERIFY(f.meter->metered());
        f.events().meteredChanged(false);
        QVERIFY(!f.meter->metered());
        f.events().trayShownChanged(false);
        // Tells what is known already, so it gives no signal and no log line: three calls, two
        // changes.
        f.events().trayShownChanged(false);
        f.events().trayShownChanged(true);
        QCOMPARE(tray.count(), 2);
        QCOMPARE(f.countLog(QStringLiteral("Connection is metered: counted as mobile data")), 1);
        QCOMPARE(f.countLog(QStringLiteral("Connection not metered")), 1);
        QCOMPARE(f.countLog(QStringLiteral("Tray no longer shown")), 1);
        QCOMPARE(f.countLog(QStringLiteral("Tray available again")), 1);
    }

    void hostErrorsAreLoggedAndDefaulted()
    {
        // The fake is set to no tray and to metered, and both questions fail. The results below
        // are the opposite, so they come from the meter's defaults and not from the host.
        MeterFixture f(true, [](FakeTray& tray) {
            tray.trayShown = false;
            tray.metered = true;
            tray.failures = {{QStringLiteral("trayAvailable"), QStringLiteral("no watcher")},
                             {QStringLiteral("isMetered"), QStringLiteral("no backend")},
                             {QStringLiteral("setTrayText"), QStringLiteral("icon gone")}};
        });
        f.start(snapshot({iface("eth0", 0, 0)}));
        QVERIFY(f.meter->trayAvailable());
        QVERIFY(!f.meter->metered());
        QCOMPARE(f.countLog(QStringLiteral("trayAvailable failed: no watcher")), 1);
        QCOMPARE(f.countLog(QStringLiteral("isMetered failed: no backend")), 1);
        QCOMPARE(f.countLog(QStringLiteral("setTrayText failed: icon gone")), 1);
        QCOMPARE(f.countLog(QStringLiteral("Meter started (tray on)")), 1); // the meter goes on
        f.tickAfter(1'000'000, snapshot({iface("eth0", 10, 0)}));
        QCOMPARE(f.samples.size(), 1);
    }

    void storedIconMode_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("absent") << QVariant() << int(IconMode::total);
        // A number outside the modes is moved to the nearest one: 7 to the last, upload, and -1 to
        // the first, total.
        QTest::newRow("7") << QVariant(7) << int(IconMode::upload);
        QTest::newRow("-1") << QVariant(-1) << int(IconMode::total);
        QTest::newRow("1") << QVariant(1) << int(IconMode::download);
    }
    void storedIconMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        const auto value = stored.isValid() ? std::optional<qint64>(stored.toLongLong()) : std::nullopt;
        QCOMPARE(DesktopMeter::storedIconMode(value), IconMode(mode));
    }
};

// Covers requests made of a running meter and the files it meets at start. Usage is kept twice, as
// totals by day and as days by network, and several tests here check that the two tell the same
// story after a reset, a crash or damage.
class TestMeterRequests : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aMergeIsSavedAndItsUndoToo()
    {
        const KnownNetwork home{QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("wifi")};
        const KnownNetwork again{QStringLiteral("home-1"), QStringLiteral("Home 1"), QStringLiteral("wifi")};
        MeterFixture f;
        f.networks.on.insert(QStringLiteral("wlan0"), home);
        f.start(snapshot({iface("wlan0", 0, 0, LinkKind::wifi)}));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 100, 10, LinkKind::wifi)}));
        f.networks.on.insert(QStringLiteral("wlan0"), again); // a profile no rule tells is the same
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 150, 15, LinkKind::wifi)}));
        const QString file = QDir(f.home.dataDir()).filePath(QStringLiteral("usage-networks.json"));
        const QString day = QStringLiteral("2026-03-15");

        // Zero means that nothing was merged; another number is the token that undoes this merge.
        const quint64 token = QCoro::waitFor(f.meter->mergeNetwork(again.id, home.id));
        QVERIFY(token > 0);
        // 100 + 50 = 150 and 10 + 5 = 15, on disk by the time the call is done.
        QCOMPARE(NetworkUsageStore(file).range(day, day), (QList<NetworkDayUsage>{{day, home.id, 150, 15}}));
        f.tickAfter(1'000'000, snapshot({iface("wlan0", 160, 16, LinkKind::wifi)})); // lands on Home now
        QCOMPARE(f.meter->networkUsageStore().range(day, day), (QList<NetworkDayUsage>{{day, home.id, 160, 16}}));

        QVERIFY(!QCoro::waitFor(f.meter->undoMerge(token + 1))); // not this merge
        QVERIFY(QCoro::waitFor(f.meter->undoMerge(token)));
        // Undo gives back exactly what the merge moved, 50 and 5. The 10 and 1 counted since the
        // merge stay with Home: 160 - 50 = 110.
        QCOMPARE(NetworkUsageStore(file).range(day, day),
                 (QList<NetworkDayUsage>{{day, home.id, 110, 11}, {day, again.id, 50, 5}}));
        QVERIFY(!QCoro::waitFor(f.meter->undoMerge(token))); // once
        QCOMPARE(QCoro::waitFor(f.meter->mergeNetwork(QStringLiteral("nobody"), home.id)), 0u);
        // A reset since: nothing to take back.
        QVERIFY(QCoro::waitFor(f.meter->mergeNetwork(again.id, home.id)) > 0);
        QCoro::waitFor(f.meter->clearUsage());
        QVERIFY(!QCoro::waitFor(f.meter->undoMerge(token + 1)));
    }

    void requestsAreAnswered()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        f.meter->usageStore().add(QStringLiteral("2026-03-10"), 1, 2, 3, 4);
        f.meter->usageStore().add(QStringLiteral("2026-03-15"), 5, 0, 0, 0);
        // Days without usage are left out, so a range between two counted days is empty.
        QCOMPARE(f.meter->usage(QDate(2026, 3, 11), QDate(2026, 3, 14)), QList<DailyUsage>());
        QCOMPARE(f.meter->usage(QDate(2026, 3, 1), QDate(2026, 3, 31)).size(), 2);
        QCOMPARE(f.meter->today().wifiRx, 5);

        QCoro::waitFor(f.meter->clearUsage());
        // Today is different: with nothing counted it is a record of zeros, not a missing one.
        QCOMPARE(f.meter->today(), DailyUsage{QStringLiteral("2026-03-15")});
        // clearUsage saves by itself; no flush comes between.
        QCOMPARE(readAll(f.usageFile()), QByteArray("{}"));

        QCoro::waitFor(f.meter->stopMeter());
        QVERIFY(!f.meter->enabled());
        QVERIFY(QCoro::waitFor(f.meter->startMeter()));
        const DeviceInfo info = f.meter->deviceInfo();
        QVERIFY(info.desktop.startsWith(QStringLiteral("Linux ")));
        QVERIFY(info.meterRunning);
        QVERIFY(f.meter->nativeLogs().contains(QStringLiteral("Meter started (tray on)")));
        QVERIFY(!f.meter->nativeLogs().endsWith(u'\n'));
    }

    void todayJustAfterMidnightIsTheNewDay()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        f.tickAfter(1'000'000, snapshot({iface("eth0", 10, 0)}));
        // The clock passes midnight without a tick. The day has to come from the clock, or
        // yesterday's 10 bytes would show as today's.
        f.now = QDateTime(QDate(2026, 3, 16), QTime(0, 0, 1));
        QCOMPARE(f.meter->today(), DailyUsage{QStringLiteral("2026-03-16")});
    }

    void mobileDataIsAskedOnce()
    {
        MeterFixture f;
        f.start(snapshot({iface("eth0", 0, 0)}));
        QVERIFY(!f.meter->hasMobileData());
        f.tickAfter(1'000'000, snapshot({iface("eth0", 0, 0), iface("wwan0", 0, 0, LinkKind::mobile)}));
        QVERIFY(!f.meter->hasMobileData()); // the first answer stands
    }

    void aLinkNamedAMomentLaterLeavesNoEntryOfItsOwn_data()
    {
        QTest::addColumn<qint64>("namedAfter"); // microseconds of wlan0 standing for itself
        QTest::addColumn<bool>("hadAnEntry");   // wlan0 stood for itself on an earlier day
        QTest::addColumn<qint64>("onItsOwn");   // wlan0's own entry's bytes today, in the end
        // The wait is 2 s, so the 300 bytes counted on wlan0's own entry move to Home, which ends
        // with all 600.
        QTest::newRow("named a moment later") << qint64(2'000'000) << false << qint64(0);
        // After 11 s the entry has stood too long to be folded away; its 300 bytes stay and Home
        // gets the 300 that follow.
        QTest::newRow("named after ten seconds") << qint64(11'000'000) << false << qint64(300);
        // Named as quickly as in the first row, but an entry from an earlier day is kept, with
        // today's 300 bytes on it.
        QTest::newRow("its entry is older than this run") << qint64(2'000'000) << true << qint64(300);
    }
    void aLinkNamedAMomentLaterLeavesNoEntryOfItsOwn()
    {
        QFETCH(qint64, namedAfter);
        QFETCH(bool, hadAnEntry);
        QFETCH(qint64, onItsOwn);
        const QString day = QStringLiteral("2026-03-15");
        const KnownNetwork home{QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("wifi")};
        MeterFixture f(true, [hadAnEntry](FakeTray&) {
            if (hadAnEntry) // the usage file holds that day too, so both tell the same story
                QVERIFY(writeFile(QDir(desktopDataDir()).filePath(QStringLiteral("usage-networks.json")),
                                  R"({"networks":[{"id":"interface:wlan0","name":"wlan0","type":"wifi",)"
                                  R"("first":"2026-03-01","last":"2026-03-01"}],"days":{"2026-03-01":[0,5,5]}})"));
            if (hadAnEntry)
                QVERIFY(writeFile(QDir(desktopDataDir()).filePath(QStringLiteral("usage.json")), R"({"2026-03-01":[5,5,0,0]})"));
        });
        const auto read = [](qint64 wlan) { return snapshot({iface("wlan0", wlan, 0, LinkKind::wifi)}, "wifi", QStringLiteral("wlan0")); };
        f.start(read(0));
        f.tickAfter(1'000'000, read(100)); // NetworkManager has not named the link yet
        // One second has passed already, hence the subtraction: the naming comes at namedAfter in
        // total.
        f.tickAfter(namedAfter - 1'000'000, read(300));
        f.networks.on.insert(QStringLiteral("wlan0"), home);
        f.tickAfter(1'000'000, read(600));

        QList<NetworkDayUsage> expected;
        // An entry that gave its bytes away must be gone, not left with zeros.
        if (onItsOwn > 0)
            expected << NetworkDayUsage{day, QStringLiteral("interface:wlan0"), onItsOwn, 0};
        // Home holds the rest of the 600 read in all, so no byte is lost or counted twice.
        expected << NetworkDayUsage{day, home.id, 600 - onItsOwn, 0};
        QCOMPARE(f.meter->networkUsageStore().range(day, day), expected);
        QCOMPARE(f.meter->networkUsageStore().network(QStringLiteral("interface:wlan0")).has_value(), onItsOwn > 0);
        QCOMPARE(f.today().wifiRx, 600); // the day's totals as they were counted
    }

    void theTwoUsageFilesAgreeAtStart_data()
    {
        // Home (Wi‑Fi) and a phone's hotspot noted as a mobile link: what each file holds when
        // the meter starts, and the days' totals and days by network it then keeps.
        const QByteArray networks =
            R"({"networks":[{"id":"home","name":"Home","type":"wifi","first":"2026-03-01","last":"2026-03-02"},)"
            R"({"id":"phone","name":"Phone","type":"wifi","first":"2026-03-02","last":"2026-03-02","mobileLink":true}],)"
            R"("days":{"2026-03-01":[0,100,10],"2026-03-02":[0,50,5,1,7,3]}})";
        QTest::addColumn<std::optional<QByteArray>>("usage"); // none: no file
        QTest::addColumn<QByteArray>("byNetwork");
        QTest::addColumn<QList<DailyUsage>>("days");
        QTest::addColumn<QStringList>("networkDays");
        // Day two holds [0,50,5,1,7,3]: place in the list, received, sent, for two networks.
        // Home's 50 and 5 stay on the Wi‑Fi side, and Phone's 7 and 3 become mobile because of its
        // mobileLink.
        const QList<DailyUsage> rebuilt{{QStringLiteral("2026-03-01"), 100, 10, 0, 0},
                                        {QStringLiteral("2026-03-02"), 50, 5, 7, 3}};
        const QStringList both{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")};
        // The text stops in the middle, so no total can be read from it; the days by network are
        // enough to build them.
        QTest::newRow("usage file damaged: built again")
            << std::optional<QByteArray>(R"({"2026-03-01":[1,)") << networks << rebuilt << both;
        QTest::newRow("usage file gone: built again") << std::optional<QByteArray>() << networks << rebuilt << both;
        // Reset saved the usage file, and the crash came before the other one was saved.
        QTest::newRow("Reset half saved: the days by network go too")
            << std::optional<QByteArray>("{}") << networks << QList<DailyUsage>{} << QStringList{};
        // The usage file decides which days exist, so 1 March goes. Its 60 and 6 are kept although
        // Home has 50 and 5.
        QTest::newRow("a day only by network goes")
            << std::optional<QByteArray>(R"({"2026-03-02":[60,6,7,3]})") << networks
            << QList<DailyUsage>{{QStringLiteral("2026-03-02"), 60, 6, 7, 3}} << QStringList{QStringLiteral("2026-03-02")};
        QTest::newRow("both agree: as they are")
            << std::optional<QByteArray>(R"({"2026-03-01":[100,10,0,0],"2026-03-02":[60,6,7,3]})") << networks
            << QList<DailyUsage>{{QStringLiteral("2026-03-01"), 100, 10, 0, 0}, {QStringLiteral("2026-03-02"), 60, 6, 7, 3}}
            << both;
        // Not the other way round: totals do not say which network the bytes came from, so nothing
        // is built from them.
        QTest::newRow("usage by network damaged: the totals as they are")
            << std::optional<QByteArray>(R"({"2026-03-01":[100,10,0,0]})") << QByteArray(R"({"networks":[)")
            << QList<DailyUsage>{{QStringLiteral("2026-03-01"), 100, 10, 0, 0}} << QStringList{};
    }
    void daysByNetworkFromBeforeSidesWereKeptTakeTheDaysSide_data()
    {
        QTest::addColumn<QByteArray>("usage");
        QTest::addColumn<QList<DailyUsage>>("home");
        QTest::addColumn<QList<DailyUsage>>("phone");
        const QString day = QStringLiteral("2026-03-02");
        // The totals 57 and 8 are 50 + 7 and 5 + 3, all on one side, so Phone's bytes go there too
        // although it is a mobile link.
        QTest::newRow("the day all Wi‑Fi & Ethernet: every network there")
            << QByteArray(R"({"2026-03-02":[57,8,0,0]})") << QList<DailyUsage>{{day, 50, 5, 0, 0}}
            << QList<DailyUsage>{{day, 7, 3, 0, 0}};
        QTest::newRow("the day all mobile: every network there")
            << QByteArray(R"({"2026-03-02":[0,0,57,8]})") << QList<DailyUsage>{{day, 0, 0, 50, 5}}
            << QList<DailyUsage>{{day, 0, 0, 7, 3}};
        // With bytes on both sides the totals cannot tell which network had which, so the link
        // decides: Phone is mobile, Home is not.
        QTest::newRow("both sides: each network by its rule")
            << QByteArray(R"({"2026-03-02":[50,5,7,3]})") << QList<DailyUsage>{{day, 50, 5, 0, 0}}
            << QList<DailyUsage>{{day, 0, 0, 7, 3}};
    }
    void daysByNetworkFromBeforeSidesWereKeptTakeTheDaysSide()
    {
        QFETCH(QByteArray, usage);
        QFETCH(QList<DailyUsage>, home);
        QFETCH(QList<DailyUsage>, phone);
        MeterFixture f(true, [&](FakeTray&) {
            const QDir data(desktopDataDir());
            QVERIFY(writeFile(data.filePath(QStringLiteral("usage.json")), usage));
            QVERIFY(writeFile(
                data.filePath(QStringLiteral("usage-networks.json")),
                R"({"networks":[{"id":"home","name":"Home","type":"wifi","first":"2026-03-02","last":"2026-03-02"},)"
                R"({"id":"phone","name":"Phone","type":"wifi","first":"2026-03-02","last":"2026-03-02","mobileLink":true}],)"
                R"("days":{"2026-03-02":[0,50,5,1,7,3]}})"));
        });
        f.start(snapshot({iface("eth0", 0, 0)}));
        const QDate date(2026, 3, 2);
        QCOMPARE(f.meter->networkUsage(QStringLiteral("home"), date, date), home);
        QCOMPARE(f.meter->networkUsage(QStringLiteral("phone"), date, date), phone);
        QCoro::waitFor(f.meter->flush()); // told once: saved with their sides
        // The file read afresh knows the sides, so the next start does not have to work them out.
        QVERIFY(!NetworkUsageStore(QDir(desktopDataDir()).filePath(QStringLiteral("usage-networks.json"))).sidesUnknown());
    }

    void theTwoUsageFilesAgreeAtStart()
    {
        QFETCH(std::optional<QByteArray>, usage);
        QFETCH(QByteArray, byNetwork);
        QFETCH(QList<DailyUsage>, days);
        QFETCH(QStringList, networkDays);
        MeterFixture f(true, [&](FakeTray&) {
            // The fixture's data folder is set by now; the meter is made next.
            const QDir data(desktopDataDir());
            // Without a value no file is written, which is a different case from "{}": a missing
            // file is built again, an empty one counts as reset.
            if (usage)
                QVERIFY(writeFile(data.filePath(QStringLiteral("usage.json")), *usage));
            QVERIFY(writeFile(data.filePath(QStringLiteral("usage-networks.json")), byNetwork));
        });
        f.start(snapshot({iface("eth0", 0, 0)}));
        // Names each day once although a day has an entry for each of its networks. Comparing with
        // the last name is enough as long as range gives a day's entries together.
        const auto daysByNetwork = [](const NetworkUsageStore& store) {
            QStringList found;
            for (const NetworkDayUsage& day : store.range(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")))
                if (found.isEmpty() || found.last() != day.day)
                    found << day.day;
            return found;
        };
        QCOMPARE(f.meter->usage(QDate(2026, 1, 1), QDate(2026, 12, 31)), days);
        QCOMPARE(daysByNetwork(f.meter->networkUsageStore()), networkDays);
        // And so they are saved.
        QCoro::waitFor(f.meter->flush());
        QCOMPARE(DesktopUsageStore(f.usageFile(), DesktopUsageStore::OnDamage::leaveAlone)
                     .range(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")),
                 days);
        const NetworkUsageStore saved(QDir(desktopDataDir()).filePath(QStringLiteral("usage-networks.json")),
                                      NetworkUsageStore::OnDamage::leaveAlone);
        QCOMPARE(daysByNetwork(saved), networkDays);
    }
};

// Written out because there are two test classes and the usual macro runs one.
int main(int argc, char** argv)
{
    // One application for both classes, made first: the coroutines awaited in the tests need an
    // event loop.
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestDesktopMeter test;
        // Or-ing keeps a failure of the first class when the second passes; either one makes the
        // exit code non-zero.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestMeterRequests test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_desktop_meter.moc"
