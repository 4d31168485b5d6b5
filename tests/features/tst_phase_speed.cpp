#include "features/speedtest/phase_speed.h"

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
    }

    void finalFigureLeavesOutTheRamp()
    {
        PhaseSpeed phase(6s);
        // A slow start, then 100 Mbps (12,500,000 bytes per second) from the ramp tick on.
        phase.tick(750ms, 100'000);
        phase.tick(1500ms, 200'000); // the ramp tick: 1.5 s, 200,000 bytes
        phase.tick(3000ms, 200'000 + 18'750'000);
        QCOMPARE(phase.finalMbps(6000ms, 200'000 + 56'250'000), 100.0);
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
        QCOMPARE(phase.finalMbps(700ms, 25'000'000), 400.0);
    }

    void shortPhaseIsAveragedWhole()
    {
        PhaseSpeed phase(6s);
        phase.tick(150ms, 50'000);
        QCOMPARE(phase.finalMbps(1000ms, 1'250'000), 10.0); // no tick reached the ramp
        QCOMPARE(PhaseSpeed(6s).finalMbps(0us, 0), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPhaseSpeed)
#include "tst_phase_speed.moc"
