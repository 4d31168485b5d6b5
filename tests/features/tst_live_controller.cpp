#include "features/live/live_controller.h"

#include "support/fake_tray.h"
#include "support/temp_data_home.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

/// A meter that never ticks by itself (samples are sent by hand) and scripted answers for
/// today's usage and mobile data.
struct Fixture {
    Fixture()
    {
        DesktopMeter::Dependencies dependencies;
        dependencies.reader = [] {
            return NetSnapshot{};
        };
        dependencies.tray = &tray;
        dependencies.usageFile = QDir(home.dataDir()).filePath(QStringLiteral("usage.json"));
        dependencies.runTimer = false;
        meter = std::make_unique<DesktopMeter>(std::move(dependencies));
    }

    std::unique_ptr<LiveController> make()
    {
        LiveController::Sources sources;
        sources.stream = meter.get();
        // Both answer a little later, as the meter's requests do, reading the fixture then.
        sources.today = [this]() -> QCoro::Task<DailyUsage> {
            ++pendingAnswers;
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            ++todayReads;
            --pendingAnswers;
            co_return today;
        };
        sources.hasMobileData = [this]() -> QCoro::Task<bool> {
            ++pendingAnswers;
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            --pendingAnswers;
            co_return hasMobile;
        };
        return std::make_unique<LiveController>(std::move(sources));
    }

    /// Every answer still on its way goes on to its end while what it reads is here.
    ~Fixture()
    {
        if (!QTest::qWaitFor([this] { return pendingAnswers == 0; }))
            qFatal("an answer never came: the fixture cannot go before it");
    }

    void send(double rx, double tx, const QString& net = QStringLiteral("wifi"))
    {
        Q_EMIT meter->live(LiveSample{rx, tx, net});
    }

    TempDataHome home;
    FakeTray tray;
    std::unique_ptr<DesktopMeter> meter;
    DailyUsage today{QStringLiteral("2026-12-16"), 100, 20, 0, 0};
    bool hasMobile = false;
    int todayReads = 0;
    int pendingAnswers = 0;
};

} // namespace

class TestLiveController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsEmptyThenReadsToday()
    {
        Fixture f;
        f.hasMobile = true;
        auto live = f.make();
        QCOMPARE(live->rxHistory(), QList<double>(60, 0.0));
        QCOMPARE(live->net(), QStringLiteral("other"));
        QVERIFY(live->subscribed());
        QTRY_COMPARE(live->todayTotal(), 120.0);
        QTRY_VERIFY(live->hasMobile());
        QVERIFY(live->showMobile());
    }

    void samplesFillTheHistoryPeaksAndVolume()
    {
        Fixture f;
        auto live = f.make();
        QSignalSpy changed(live.get(), &LiveController::changed);
        for (int i = 1; i <= 75; ++i)
            f.send(i * 1000.0, i == 3 ? 9000.0 : 10.0, QStringLiteral("ethernet"));
        QCOMPARE(changed.size(), 75);
        // Exactly 60 values, the last 60 samples oldest first: the initial zeros are gone.
        QCOMPARE(live->rxHistory().size(), 60);
        QCOMPARE(live->txHistory().size(), 60);
        QCOMPARE(live->rxHistory().first(), 16000.0);
        QCOMPARE(live->rxHistory().last(), 75000.0);
        QCOMPARE(live->rx(), 75000.0);
        QCOMPARE(live->net(), QStringLiteral("ethernet"));
        QCOMPARE(live->peakRx(), 75000.0);
        QCOMPARE(live->peakTx(), 9000.0);
        QCOMPARE(live->transferred(), 1000.0 * 75 * 76 / 2 + 74 * 10.0 + 9000.0);
    }

    void hiddenWindowStandsStillAndResumesFresh()
    {
        Fixture f;
        auto live = f.make();
        QTRY_COMPARE(f.todayReads, 1);
        f.send(5000, 500);
        live->setLifecycle(AppLifecycle::hidden);
        QVERIFY(!live->subscribed());
        const int readsBefore = f.todayReads;
        f.send(90000, 90000); // not received
        QCOMPARE(live->peakRx(), 5000.0);
        QCOMPARE(live->transferred(), 5500.0);
        QCOMPARE(live->rxHistory().last(), 5000.0);
        // Only in front again does it listen, and today's usage is read at once.
        live->setLifecycle(AppLifecycle::inactive);
        QVERIFY(!live->subscribed());
        f.today.wifiRx = 4000;
        live->setLifecycle(AppLifecycle::resumed);
        QVERIFY(live->subscribed());
        QTRY_COMPARE(live->todayWifiRx(), 4000.0);
        QVERIFY(f.todayReads > readsBefore);
        f.send(7000, 0);
        QCOMPARE(live->peakRx(), 7000.0);
        QCOMPARE(live->transferred(), 12500.0);
    }

    void mobileTileFollowsTodayOrTheMachine_data()
    {
        QTest::addColumn<bool>("hasMobile");
        QTest::addColumn<qint64>("mobileBytes");
        QTest::addColumn<bool>("show");
        QTest::newRow("no mobile at all") << false << qint64(0) << false;
        QTest::newRow("mobile traffic today") << false << qint64(1) << true;
        QTest::newRow("a mobile interface") << true << qint64(0) << true;
    }
    void mobileTileFollowsTodayOrTheMachine()
    {
        QFETCH(bool, hasMobile);
        QFETCH(qint64, mobileBytes);
        QFETCH(bool, show);
        Fixture f;
        f.hasMobile = hasMobile;
        f.today.mobileTx = mobileBytes;
        auto live = f.make();
        QVERIFY(QTest::qWaitFor([&f] { return f.pendingAnswers == 0; }));
        QCOMPARE(live->showMobile(), show);
    }

    void aControllerGoneBeforeItsAnswersCameIsLeftAlone()
    {
        // The window's views went away while both requests were on their way: the requests end
        // on their own, and nothing resumes into what was the controller.
        Fixture f;
        f.hasMobile = true;
        auto live = f.make();
        QCOMPARE(f.pendingAnswers, 2);
        live.reset();
        QVERIFY(QTest::qWaitFor([&f] { return f.pendingAnswers == 0; }));
        QCOMPARE(f.todayReads, 1);
    }

    void disposedControllerIgnoresLateAnswers()
    {
        Fixture f;
        f.hasMobile = true;
        auto live = f.make();
        live->dispose();
        f.send(1, 1);
        QTest::qWait(40);
        QVERIFY(!live->hasMobile());
        QCOMPARE(live->rx(), 0.0);
    }
};

QTEST_MAIN(TestLiveController)
#include "tst_live_controller.moc"
