#include "features/metrics/metrics_settings.h"

#include <QtTest>

class TestMetricsSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whereItMayListen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("allowRemote");
        QTest::addColumn<bool>("listens");
        QTest::addColumn<QString>("url");
        QTest::newRow("the default") << "127.0.0.1" << 9877 << false << true << "http://127.0.0.1:9877/metrics";
        QTest::newRow("IPv6 loopback") << "::1" << 9100 << false << true << "http://[::1]:9100/metrics";
        QTest::newRow("every network, not allowed") << "0.0.0.0" << 9877 << false << false << "";
        QTest::newRow("every network, allowed") << "0.0.0.0" << 9877 << true << true << "http://0.0.0.0:9877/metrics";
        QTest::newRow("a LAN address, not allowed") << "192.168.1.20" << 9877 << false << false << "";
        QTest::newRow("not an address") << "localhost; rm" << 9877 << true << false << "";
        QTest::newRow("port 0") << "127.0.0.1" << 0 << false << false << "";
        QTest::newRow("port too large") << "127.0.0.1" << 65536 << false << false << "";
    }
    void whereItMayListen()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(bool, allowRemote);
        QFETCH(bool, listens);
        QFETCH(QString, url);
        const MetricsSettings settings{true, address, port, allowRemote};
        QCOMPARE(settings.problem().isEmpty(), listens);
        QCOMPARE(settings.hostAddress().isNull(), !listens);
        if (listens)
            QCOMPARE(settings.url(), url);
    }
};

QTEST_GUILESS_MAIN(TestMetricsSettings)
#include "tst_metrics_settings.moc"
