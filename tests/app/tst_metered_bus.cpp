#include "app/qt_host.h"
#include "support/meter_fixture.h"
#include "support/private_bus.h"

#include <QtTest>

namespace {

/// Tells the mocked NetworkManager to switch its primary connection to metered or back.
QString setMetered(bool metered)
{
    return PrivateBus::tellNetworkManager(QStringLiteral("SetMetered"), {metered});
}

} // namespace

/// The metered rule against a NetworkManager on a bus of the test's own, read through the host
/// the way the desktop's is: a connection switched to metered while the meter runs counts the
/// following traffic as mobile, and switched back as Wi‑Fi & Ethernet again.
class TestMeteredBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_bus.error().isEmpty(), qPrintable(m_bus.error()));
        const QString failed = m_bus.startNetworkManager(QStringLiteral(KORVANE_NM_TEMPLATE));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void switchingMeteredMovesTheFollowingTraffic()
    {
        QtHost host(nullptr, [] { return false; });
        MeterFixture f(true, {}, &host);
        f.start(snapshot({iface("eth0", 0, 0)}));
        QVERIFY2(!f.meter->metered(), "the connection starts unmetered");
        f.tickAfter(1'000'000, snapshot({iface("eth0", 1'000, 100)}));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 1'000, 100, 0, 0}));

        QCOMPARE(setMetered(true), QString());
        QTRY_VERIFY(f.meter->metered());
        f.tickAfter(1'000'000, snapshot({iface("eth0", 3'000, 400)}));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 1'000, 100, 2'000, 300}));
        QCOMPARE(f.meter->networkType(), QStringLiteral("mobile"));

        QCOMPARE(setMetered(false), QString());
        QTRY_VERIFY(!f.meter->metered());
        f.tickAfter(1'000'000, snapshot({iface("eth0", 3'500, 450)}));
        QCOMPARE(f.today(), (DailyUsage{QStringLiteral("2026-03-15"), 1'500, 150, 2'000, 300}));
        QCOMPARE(f.meter->networkType(), QStringLiteral("ethernet"));
    }

private:
    PrivateBus m_bus;
};

QTEST_MAIN(TestMeteredBus)
#include "tst_metered_bus.moc"
