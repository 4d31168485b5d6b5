#include "features/speedtest/latency_math.h"
#include "features/speedtest/server_info.h"

#include <QtTest>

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
