#include "features/speedtest/engine/latency_math.h"
#include "features/speedtest/engine/load_probe.h"
#include "features/speedtest/engine/responsiveness.h"
#include "features/speedtest/engine/server_info.h"

#include <QtTest>

using Probed = QList<QPair<int, double>>; // (ms since the probe began, connect time)

class TestLatencyMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void probeFigures_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<QList<double>>("filtered");
        QTest::addColumn<double>("ping");
        QTest::addColumn<double>("jitter");
        QTest::newRow("16 equal") << QList<double>(16, 12.5) << QList<double>(16, 12.5) << 12.5 << 0.0;
        QTest::newRow("one retransmit dropped")
            << QList<double>{20, 21, 22, 1020} << QList<double>{20, 21, 22} << 21.0 << 1.0;
        QTest::newRow("high median keeps all")
            << QList<double>{20, 21, 1020, 1030} << QList<double>{20, 21, 1020, 1030} << 520.5 << (1.0 + 999 + 10) / 3;
        QTest::newRow("250 survives a median of 60")
            << QList<double>{60, 60, 60, 250, 60} << QList<double>{60, 60, 60, 250, 60} << 60.0 << 380.0 / 4;
        QTest::newRow("three are never filtered")
            << QList<double>{10, 10, 5000} << QList<double>{10, 10, 5000} << 10.0 << 2495.0;
        QTest::newRow("even count uses the upper middle")
            << QList<double>{10, 11, 5000, 6000} << QList<double>{10, 11, 5000, 6000} << 2505.5
            << (1.0 + 4989 + 1000) / 3;
        QTest::newRow("one sample") << QList<double>{7} << QList<double>{7} << 7.0 << 0.0;
    }
    void probeFigures()
    {
        QFETCH(QList<double>, samples);
        QFETCH(QList<double>, filtered);
        QFETCH(double, ping);
        QFETCH(double, jitter);
        const QList<double> kept = withoutRetransmits(samples);
        QCOMPARE(kept, filtered);
        QCOMPARE(median(kept), ping);
        QCOMPARE(jitterOf(kept), jitter);
    }

    void latencyUnderLoad_data()
    {
        // Samples as (ms since the probe began, connect time); the first byte came at 500 ms,
        // the ramp-up ends at 1500 ms.
        QTest::addColumn<Probed>("samples");
        QTest::addColumn<std::optional<double>>("latency");
        QTest::newRow("none") << Probed{} << std::optional<double>();
        QTest::newRow("the ramp-up left out")
            << Probed{{0, 1}, {250, 2}, {1500, 200}, {1750, 210}, {2000, 190}}
            << std::optional(200.0);
        QTest::newRow("from the first byte when none is past the ramp")
            << Probed{{0, 1}, {250, 1}, {600, 50}, {800, 60}, {1000, 55}} << std::optional(55.0);
        QTest::newRow("all of them when none is past the first byte")
            << Probed{{0, 3}, {250, 5}, {400, 4}} << std::optional(4.0);
        QTest::newRow("a retransmitted connect left out")
            << Probed{{1500, 20}, {1750, 21}, {2000, 1020}, {2250, 22}} << std::optional(21.0);
    }
    void latencyUnderLoad()
    {
        QFETCH(Probed, samples);
        QFETCH(std::optional<double>, latency);
        std::vector<LoadProbe::Sample> probed;
        for (const auto& [at, ms] : samples)
            probed.push_back({std::chrono::milliseconds(at), ms});
        QCOMPARE(LoadProbe::loadedLatency(probed, std::chrono::milliseconds(500), std::chrono::milliseconds(1500)),
                 latency);
    }

    void grades_data()
    {
        QTest::addColumn<double>("increase");
        QTest::addColumn<QString>("grade");
        const QList<QPair<double, QString>> rows{{0, "A+"},   {4.99, "A+"}, {5, "A"},      {29.9, "A"},
                                                 {30, "B"},   {59.9, "B"},  {60, "C"},     {199.9, "C"},
                                                 {200, "D"},  {399.9, "D"}, {400, "F"},    {5000, "F"}};
        for (const auto& [increase, grade] : rows)
            QTest::addRow("%g ms", increase) << increase << grade;
    }
    void grades()
    {
        QFETCH(double, increase);
        QFETCH(QString, grade);
        QCOMPARE(responsivenessGrade(increase), grade);
    }

    void responsivenessOfAResult()
    {
        SpeedTestResult result;
        result.ping = 20;
        QVERIFY(!responsivenessOf(result)); // an older result

        result.loadedPingDown = 80; // +60: B
        result.loadedPingUp = 15;   // below the idle ping: no increase, not a negative one
        std::optional<Responsiveness> figures = responsivenessOf(result);
        QVERIFY(figures && figures->download && figures->upload);
        QCOMPARE(figures->download->increase, 60.0);
        QCOMPARE(figures->download->rpm, 750.0);
        QCOMPARE(figures->upload->increase, 0.0);
        QCOMPARE(figures->upload->rpm, 4000.0);
        QCOMPARE(figures->grade, QStringLiteral("C")); // the larger increase decides

        result.loadedPingDown.reset(); // one direction is enough for a grade
        figures = responsivenessOf(result);
        QVERIFY(figures && !figures->download);
        QCOMPARE(figures->grade, QStringLiteral("A+"));
    }

    void serverFactsFirstValueWins()
    {
        ServerFacts facts;
        facts.merge({QStringLiteral("Amsterdam"), std::nullopt, QStringLiteral("8f2a1b3c4d")}); // a ray without "-"
        QCOMPARE(facts.colo, std::nullopt);
        QCOMPARE(facts.city, std::optional(QStringLiteral("Amsterdam")));
        facts.merge({QStringLiteral("Paris"), QStringLiteral("203.0.113.9"), QStringLiteral("8f2a1b3c4d-ams")});
        QCOMPARE(facts.colo, std::optional(QStringLiteral("AMS")));
        QCOMPARE(facts.city, std::optional(QStringLiteral("Amsterdam")));
        QCOMPARE(facts.ip, std::optional(QStringLiteral("203.0.113.9")));
        facts.merge({std::nullopt, QStringLiteral("198.51.100.1"), QStringLiteral("x-a-cdg")});
        QCOMPARE(facts.colo, std::optional(QStringLiteral("AMS")));
        QCOMPARE(facts.ip, std::optional(QStringLiteral("203.0.113.9")));
    }
};

QTEST_GUILESS_MAIN(TestLatencyMath)
#include "tst_latency_math.moc"
