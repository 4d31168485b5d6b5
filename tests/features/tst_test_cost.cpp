#include "features/speedtest/engine/speed_test_engine.h"
#include "features/speedtest/test_cost.h"

#include <QtTest>

namespace {

SpeedTestResult test(const char* net, qint64 dataUsed, bool light = false, double down = 0, double up = 0)
{
    SpeedTestResult result;
    result.net = QString::fromLatin1(net);
    result.dataUsed = dataUsed;
    result.light = light;
    result.download = down;
    result.upload = up;
    return result;
}

constexpr qint64 kMB = 1024 * 1024;

} // namespace

Q_DECLARE_METATYPE(QList<SpeedTestResult>)

class TestTestCost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void likelyBytes_data()
    {
        QTest::addColumn<QList<SpeedTestResult>>("newestFirst");
        QTest::addColumn<bool>("light");
        QTest::addColumn<qint64>("likely"); // -1: none
        QTest::newRow("no tests") << QList<SpeedTestResult>{} << false << qint64(-1);
        QTest::newRow("the median of the mobile ones")
            << QList<SpeedTestResult>{test("mobile", 300), test("wifi", 9000), test("mobile", 100), test("mobile", 200)}
            << false << qint64(200);
        QTest::newRow("an even count: the middle two's mean")
            << QList<SpeedTestResult>{test("mobile", 300), test("mobile", 100)} << false << qint64(200);
        QTest::newRow("only the latest five")
            << QList<SpeedTestResult>{test("mobile", 1), test("mobile", 2), test("mobile", 3), test("mobile", 4),
                                      test("mobile", 5), test("mobile", 900), test("mobile", 900)}
            << false << qint64(3);
        QTest::newRow("light and full tests apart")
            << QList<SpeedTestResult>{test("mobile", 900), test("mobile", 50, true)} << true << qint64(50);
        // 80 Mbps down and 16 Mbps up for 10 s: 100,000,000 + 20,000,000 bytes.
        QTest::newRow("none on mobile: the latest speeds for the test's length")
            << QList<SpeedTestResult>{test("wifi", 9000, false, 80, 16), test("wifi", 1, false, 900, 900)} << false
            << qint64(120'000'000);
        QTest::newRow("a light test at those speeds: 25 MB down at most")
            << QList<SpeedTestResult>{test("wifi", 9000, false, 80, 16)} << true
            << qint64(SpeedTestEngine::kLightPhaseBytes + 20'000'000);
    }
    void likelyBytes()
    {
        QFETCH(QList<SpeedTestResult>, newestFirst);
        QFETCH(bool, light);
        QFETCH(qint64, likely);
        QCOMPARE(test_cost::likelyBytes(newestFirst, QStringLiteral("mobile"), light, 10),
                 likely < 0 ? std::nullopt : std::optional(likely));
    }

    void roughBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("180 MB") << 183 * kMB << QStringLiteral("180 MB");
        QTest::newRow("52 MB") << qint64(52.3 * kMB) << QStringLiteral("52 MB");
        QTest::newRow("1.4 GB") << qint64(1.37 * 1024 * kMB) << QStringLiteral("1.4 GB");
        QTest::newRow("up a unit") << 1023 * kMB + 900 * 1024 << QStringLiteral("1020 MB");
        QTest::newRow("bytes") << qint64(7) << QStringLiteral("7 B");
    }
    void roughBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(test_cost::roughBytes(bytes), text);
    }

    void theQuestion()
    {
        QCOMPARE(test_cost::mobileQuestion(183 * kMB, false, budget::CycleUse{1024 * kMB, 4096 * kMB}),
                 QStringLiteral("A speed test downloads and uploads as much data as your connection allows for a few "
                                "seconds. This one will likely use about 180 MB. Your data budget has 3.00 GB left "
                                "this cycle."));
        QCOMPARE(test_cost::mobileQuestion(std::nullopt, false, std::nullopt),
                 QStringLiteral("A speed test downloads and uploads as much data as your connection allows for a few "
                                "seconds. On fast 4G/5G this can be several hundred MB."));
        QVERIFY(test_cost::mobileQuestion(52 * kMB, true, budget::CycleUse{5000, 4000})
                    .endsWith(QStringLiteral("stopping each direction after 25 MB. This one will likely use about 52 MB. "
                                             "Your data budget for this cycle is used up.")));
    }
};

QTEST_GUILESS_MAIN(TestTestCost)
#include "tst_test_cost.moc"
