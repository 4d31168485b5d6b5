#include "features/speedtest/engine/phase_speed.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestPhaseSpeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ramp_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("rampMs");
        QTest::newRow("6 s") << 6 << 1500;
        QTest::newRow("10 s") << 10 << 2000;
        QTest::newRow("15 s") << 15 << 3000;
    }
    void ramp()
    {
        QFETCH(int, seconds);
        QFETCH(int, rampMs);
        QCOMPARE(PhaseSpeed::rampFor(std::chrono::seconds(seconds)).count(), rampMs);
    }

    void liveSpeedOverTheLastSecond()
    {
        PhaseSpeed phase(6s);
        const PhaseSpeed::Live first = phase.tick(150ms, 1'000'000);
        QCOMPARE(first.mbps, 0.0); // its window holds one sample
        QCOMPARE(first.progress, 0.025);
        // 12.5 MB every 150 ms from then on: 100,000,000 bytes per second, 800 Mbps.
        PhaseSpeed::Live live;
        for (int n = 2; n <= 40; ++n)
            live = phase.tick(std::chrono::milliseconds(150 * n), 1'000'000 + qint64(n - 1) * 15'000'000);
        QCOMPARE(live.mbps, 800.0);
        QCOMPARE(live.progress, 1.0); // 6 s reached, clamped
        // A worker starved for 2.5 s: what moved since its last tick, not 0.
        QCOMPARE(phase.tick(8500ms, 1'000'000 + 39 * 15'000'000 + 25'000'000).mbps, 80.0);
    }

    void finalFigureLeavesOutTheRamp()
    {
        PhaseSpeed phase(6s);
        // A slow start, then 100 Mbps (12,500,000 bytes per second) from the ramp tick on.
        phase.tick(750ms, 100'000);
        phase.tick(1500ms, 200'000); // the ramp tick: 1.5 s, 200,000 bytes
        phase.tick(3000ms, 200'000 + 18'750'000);
        QCOMPARE(phase.finalMbps(6000ms, 200'000 + 56'250'000).value_or(-1), 100.0);
    }

    void aLightPhaseRampsAndProgressesByItsBytes()
    {
        // 25,000,000 bytes at most: the ramp ends at 5,000,000 bytes even before its 2 s, and the
        // progress is the larger of the time's and the bytes'.
        PhaseSpeed phase(10s, 25'000'000);
        QCOMPARE(phase.tick(150ms, 1'000'000).progress, 0.04);
        QCOMPARE(phase.tick(300ms, 5'000'000).progress, 0.2); // the ramp tick
        phase.tick(450ms, 10'000'000);
        // 20,000,000 bytes in 0.4 s past the ramp: 400 Mbps.
        QCOMPARE(phase.finalMbps(700ms, 25'000'000).value_or(-1), 400.0);
    }

    void shortPhaseIsAveragedWhole()
    {
        PhaseSpeed phase(6s);
        phase.tick(150ms, 50'000);
        QCOMPARE(phase.finalMbps(1000ms, 1'250'000).value_or(-1), 10.0); // no tick reached the ramp
        QVERIFY(!PhaseSpeed(6s).finalMbps(0us, 0));
        QVERIFY(!PhaseSpeed(6s).finalMbps(1000ms, 0)); // nothing moved: no figure
    }

    // A worker starved of CPU can send its first tick past the ramp so late that it is also the
    // phase's last: the figure then comes from the whole phase, never from a sliver of it.
    void aLateRampTickLeavesNoSliver_data()
    {
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<qint64>("byteLimit");
        QTest::addColumn<QList<int>>("tickMs");
        QTest::addColumn<QList<qint64>>("tickBytes");
        QTest::addColumn<qint64>("elapsedUs");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("mbps");
        const QList<int> steady{150, 300, 450, 600, 750, 900};
        const QList<qint64> steadyBytes{1'500'000, 3'000'000, 4'500'000, 6'000'000, 7'500'000, 9'000'000};
        QTest::newRow("1 s, stalled past the ramp, download")
            << 1000 << qint64(0) << (QList<int>(steady) << 1600) << (QList<qint64>(steadyBytes) << 10'000'000)
            << qint64(1'600'000) << qint64(10'000'000) << 50.0;
        QTest::newRow("1 s, stalled past the ramp, upload drains a little")
            << 1000 << qint64(0) << (QList<int>(steady) << 1600) << (QList<qint64>(steadyBytes) << 10'000'000)
            << qint64(1'600'000) << qint64(10'000'000 + 4000) << 50.02;
        QTest::newRow("6 s, stalled from 1.35 s to 6.4 s")
            << 6000 << qint64(0) << QList<int>{450, 900, 1350, 6400}
            << QList<qint64>{1'000'000, 2'000'000, 3'000'000, 8'000'000} << qint64(6'400'000) << qint64(8'000'000)
            << 10.0;
        QTest::newRow("light, its ramp and its limit in one tick")
            << 6000 << qint64(25'000'000) << QList<int>{150, 400} << QList<qint64>{1'000'000, 25'000'000}
            << qint64(400'000) << qint64(25'000'000) << 500.0;
        QTest::newRow("a window past the ramp is used") // 8 MB in 0.4 s past the ramp at 1.6 s
            << 6000 << qint64(0) << QList<int>{1600, 2000} << QList<qint64>{2'000'000, 6'000'000}
            << qint64(2'000'000) << qint64(10'000'000) << 160.0;
    }
    void aLateRampTickLeavesNoSliver()
    {
        QFETCH(int, durationMs);
        QFETCH(qint64, byteLimit);
        QFETCH(QList<int>, tickMs);
        QFETCH(QList<qint64>, tickBytes);
        QFETCH(qint64, elapsedUs);
        QFETCH(qint64, bytes);
        QFETCH(double, mbps);
        PhaseSpeed phase{std::chrono::milliseconds(durationMs), byteLimit};
        for (qsizetype n = 0; n < tickMs.size(); ++n)
            phase.tick(std::chrono::milliseconds(tickMs.at(n)), tickBytes.at(n));
        const std::optional<double> figure = phase.finalMbps(std::chrono::microseconds(elapsedUs), bytes);
        QVERIFY(figure);
        QCOMPARE(*figure, mbps);
    }
};

QTEST_GUILESS_MAIN(TestPhaseSpeed)
#include "tst_phase_speed.moc"
