/*
 * Runs whole speed tests on a controller whose surroundings are replaced by a Rig: the network
 * check, the store for results and the factory for engines. ScriptedEngine plays back fixed
 * measurements, so speeds, graphs, log lines and stored results can be compared exactly. A test
 * sets the Rig's switches, calls start(), then looks at the controller, at what was stored and at
 * how many engines were made. The last test uses the real engine and the real history against a
 * local server instead.
 */
#include "core/app_log.h"
#include "data/json_history_store.h"
#include "features/history/history_controller.h"
#include "features/speedtest/speed_test_controller.h"
#include "support/await_error.h"
#include "support/temp_data_home.h"
#include "support/test_http_server.h"

#include <QCoro/QCoroTimer>
#include <QtTest>

using namespace std::chrono_literals;
using Phase = SpeedTestController::TestPhase;

namespace {

// One progress report: the speed, and how far the phase has come, where 1.0 is its end.
struct Tick {
    double mbps;
    double fraction;
};

/// An engine that plays back set measurements, a little apart in time, and answers 0 once
/// cancelled. `onPhase` hears each measurement begin ("latency", "download", "upload").
class ScriptedEngine : public SpeedTestEngine
{
public:
    // The address can stay empty, as the three measuring methods are overridden below and contact
    // no server.
    explicit ScriptedEngine(std::chrono::seconds duration) : SpeedTestEngine(duration, QUrl()) {}

    // Reports four samples at 0.25, 0.5, 0.75 and 1.0, then throws the set error or gives the
    // result. The result's first value is the jitter, 1.25, and its second the ping, 12.5.
    QCoro::Task<LatencyResult> measureLatency(std::function<void(double, double)> onSample) override
    {
        enter(QStringLiteral("latency"));
        for (int i = 1; i <= 4 && !cancelled(); ++i) {
            onSample(i / 4.0, 10.0 + i);
            // Gives the event loop a turn between samples, so that a cancel can come in during a
            // phase.
            co_await QCoro::sleepFor(1ms);
        }
        if (latencyError)
            throw *latencyError;
        // Comes after the error check, so a latency phase that fails adds no server details and no
        // data.
        mergeServerInfo(server);
        // These 4680 bytes and 1,000,000 for each direction make the 2,004,680 that aWholeRun()
        // expects.
        addDataUsed(4680);
        co_return LatencyResult{1.25, 12.5};
    }
    QCoro::Task<double> measureDownload(ProgressHandler onProgress) override
    {
        return play(QStringLiteral("download"), downTicks, 123.456, downloadError, std::move(onProgress));
    }
    QCoro::Task<double> measureUpload(ProgressHandler onProgress) override
    {
        return play(QStringLiteral("upload"), upTicks, 45.678, std::nullopt, std::move(onProgress));
    }

    // The tests expect AMS as the data centre, the part of the last value after the dash. It is
    // what names the server when the city is missing.
    ServerInfo server{QStringLiteral("Amsterdam"), QStringLiteral("203.0.113.9"), QStringLiteral("8f2a-AMS")};
    QList<Tick> downTicks{{100, 0.1}, {200, 0.5}, {150, 1.0}};
    // 0.02 and 0.07 lie within the first 8 % of the upload, which doesn't count; 0.08 sits right
    // on the edge and does.
    QList<Tick> upTicks{{50, 0.02}, {80, 0.07}, {100, 0.08}, {200, 0.5}};
    // Empty for a good run. A set error is thrown after the phase has played its samples, not at
    // its start.
    std::optional<SpeedTestError> latencyError;
    std::optional<SpeedTestError> downloadError;
    std::function<void(const QString&)> onPhase;

private:
    void enter(const QString& phase)
    {
        if (onPhase)
            onPhase(phase);
    }
    // The parameters are values, not references, because the body goes on after its caller has
    // returned. The coroutine keeps its own copies, where a reference to a temporary such as the
    // phase's name would be left dangling.
    QCoro::Task<double> play(QString phase, QList<Tick> ticks, double result, std::optional<SpeedTestError> error,
                             ProgressHandler onProgress)
    {
        enter(phase);
        for (const Tick& tick : ticks) {
            // Checked before each report, so a cancelled phase reports no further speed.
            if (cancelled())
                co_return 0.0;
            onProgress(tick.mbps, tick.fraction);
            co_await QCoro::sleepFor(1ms);
        }
        // The cancel may have come in the pause after the last tick, when the loop has no check
        // left to make. Without this one, a cancelled phase could still throw or hand back its
        // full result.
        if (cancelled())
            co_return 0.0;
        if (error)
            throw *error;
        if (phase == u"download")
            setLoadedLatency(false, 48.5); // and none measured for the upload
        addDataUsed(1'000'000);
        co_return result;
    }
};

/// A controller wired to scripted engines and a recording result store.
struct Rig {
    // The controller gets three functions: one names the network, one stores a result and one
    // makes an engine. They read the Rig's switches when they are called, so a test can change
    // these between two runs. They also hold `this`, so a Rig has to stay where it was built.
    explicit Rig(QString kind = QStringLiteral("wifi"))
        : networkKind(std::move(kind)),
          controller(
              [this]() -> QCoro::Task<QString> {
                  // A delay opens the time in which cancel() can arrive before any engine exists.
                  if (checkDelay > 0ms)
                      co_await QCoro::sleepFor(checkDelay);
                  // Fails after the delay, so that a check can be cancelled first and then fail.
                  if (checkFails)
                      throw std::runtime_error("meter service unavailable");
                  co_return networkKind;
              },
              [this](SpeedTestResult result) -> QCoro::Task<SpeedTestResult> {
                  if (storeFails)
                      throw std::runtime_error("No space left on device");
                  // Ids count up from 1. The result handed back thus differs from the one sent in,
                  // which shows whether the controller keeps the stored one.
                  stored << result.withId(stored.size() + 1);
                  co_return SpeedTestResult(stored.last()); // a copy: co_return moves from lvalues
              },
              [this](std::chrono::seconds duration) {
                  auto engine = std::make_unique<ScriptedEngine>(duration);
                  // Runs before the engine is handed over, so errors, ticks and hooks are in place
                  // when the first phase begins.
                  if (prepare)
                      prepare(*engine);
                  ++engines;
                  return engine;
              })
    {
        // changed() comes many times within a phase, so a phase is noted when it differs from the
        // last one. The list then reads as the path the run took.
        QObject::connect(&controller, &SpeedTestController::changed, [this] {
            if (phases.isEmpty() || phases.last() != controller.phase())
                phases << controller.phase();
            if (controller.phase() == Phase::upload)
                uploadViews << qMakePair(controller.progress(), controller.live());
        });
    }

    // Waits for the run to end and gives the text of an exception that left start(), or an empty
    // string. A run that ends in Phase::failed also gives an empty string, so tests check the
    // phase as well.
    QString run(int seconds = 6) { return errorOf(controller.start(seconds)); }

    QString networkKind;
    std::chrono::milliseconds checkDelay{0};
    bool checkFails = false;
    bool storeFails = false;
    std::function<void(ScriptedEngine&)> prepare;
    int engines = 0;
    QList<SpeedTestResult> stored;
    QList<Phase> phases;
    QList<QPair<double, double>> uploadViews; ///< (progress, live) as the upload phase went
    // Declared last, so that the members its functions use are built before it and destroyed after
    // it.
    SpeedTestController controller;
};

// The log is shared by the whole process, so a test notes its length beforehand and gets just the
// lines added since.
QStringList logSince(qsizetype before)
{
    return AppLog::instance().lines().mid(before);
}

} // namespace

class TestSpeedTestController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWholeRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cityKnown");
        QTest::addColumn<QString>("server");
        QTest::newRow("wifi, city reported") << "wifi" << true << "Amsterdam";
        QTest::newRow("mobile, no city: the data centre") << "mobile" << false << "AMS";
    }
    void aWholeRun()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cityKnown);
        QFETCH(QString, server);
        Rig rig(kind);
        rig.prepare = [cityKnown](ScriptedEngine& e) {
            if (!cityKnown)
                e.server.city.reset();
        };
        const qsizetype before = AppLog::instance().lines().size();
        // The ten seconds show in the log's start line; the scripted engine plays the same few
        // ticks whatever the duration.
        QCOMPARE(rig.run(10), QString());

        SpeedTestController& c = rig.controller;
        // The network check runs before the latency phase but must not show up as a phase of its
        // own.
        QCOMPARE(rig.phases, (QList<Phase>{Phase::latency, Phase::download, Phase::upload, Phase::done}));
        QVERIFY(!c.busy());
        QCOMPARE(c.ping(), std::optional(12.5));
        QCOMPARE(c.jitter(), std::optional(1.25));
        QCOMPARE(c.download(), std::optional(123.456));
        QCOMPARE(c.upload(), std::optional(45.678));
        QCOMPARE(c.live(), 0.0);
        QCOMPARE(c.colo(), std::optional(QStringLiteral("AMS")));
        // The first value of a phase unsmoothed, then 0.6 × previous + 0.4 × new.
        QCOMPARE(c.downSeries(), (QList<double>{100, 140, 144}));
        // The first 8 % of the upload neither moves the live speed nor the graph.
        QCOMPARE(c.upSeries(), (QList<double>{100, 140}));
        // Entry 0 is the view as the phase opened. The next two are the ticks at 2 % and 7 %,
        // where the progress moves while the live speed stays at 0. Had those ticks counted, the
        // graph above would begin at 50 instead of 100.
        QCOMPARE(rig.uploadViews.mid(1, 2), (QList<QPair<double, double>>{{0.02, 0.0}, {0.07, 0.0}}));

        QCOMPARE(rig.stored.size(), 1);
        const SpeedTestResult& r = rig.stored.first();
        QCOMPARE(c.lastResult(), std::optional(r));
        QCOMPARE(r.id, std::optional<qint64>(1));
        QCOMPARE(r.net, kind);
        QCOMPARE(r.server, std::optional(server));
        QCOMPARE(r.ip, std::optional(QStringLiteral("203.0.113.9")));
        QCOMPARE(r.dataUsed, 2'004'680);
        QCOMPARE(r.loadedPingDown, std::optional(48.5));
        QCOMPARE(r.loadedPingUp, std::nullopt);
        QVERIFY(qAbs(r.timestamp.secsTo(QDateTime::currentDateTime())) < 5);

        const QString log = logSince(before).join(u'\n');
        QVERIFY2(log.contains(QStringLiteral("Speed test start: %1, 10s per direction").arg(kind)), qPrintable(log));
        // The log rounds, 1.25 to 1.3 and 123.456 to 123.46, while the stored figures stay whole.
        // A latency that wasn't measured is written as --, and the server is given by its data
        // centre even in the row that has a city.
        QVERIFY2(log.contains(QStringLiteral("Speed test done: ping 12.5 ms, jitter 1.3 ms, down 123.46 Mbps, "
                                             "up 45.68 Mbps, server AMS, latency under load 48.5/-- ms")),
                 qPrintable(log));
    }

    // A light test comes from mobile data with the setting on, or from being asked for. On Wi-Fi
    // the setting has no effect.
    void aLightTestOnMobileDataOrWhenAsked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lightOnMobile");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("light");
        QTest::newRow("mobile, set to light") << "mobile" << true << false << true;
        QTest::newRow("mobile, set to full") << "mobile" << false << false << false;
        QTest::newRow("Wi-Fi, set to light: full") << "wifi" << true << false << false;
        QTest::newRow("Wi-Fi, asked for") << "wifi" << false << true << true;
    }
    void aLightTestOnMobileDataOrWhenAsked()
    {
        QFETCH(QString, kind);
        QFETCH(bool, lightOnMobile);
        QFETCH(bool, asked);
        QFETCH(bool, light);
        Rig rig(kind);
        rig.controller.setLightOnMobile([lightOnMobile] { return lightOnMobile; });
        // -1 is neither of the expected limits, so the test also fails if no phase ever began.
        qint64 limit = -1;
        rig.prepare = [&limit](ScriptedEngine& e) {
            // Read when a phase begins, not in `prepare`: the factory is told just the duration,
            // so the controller can set the limit only once it has the engine.
            e.onPhase = [&limit, &e](const QString&) { limit = e.phaseByteLimit(); };
        };
        QCOMPARE(errorOf(rig.controller.start(6, asked)), QString());
        QCOMPARE(rig.stored.size(), 1);
        QCOMPARE(rig.stored.first().light, light);
        QCOMPARE(limit, light ? SpeedTestEngine::kLightPhaseBytes : 0);
    }

    void startWhileBusyDoesNothing()
    {
        Rig rig;
        // Left running on purpose: control comes back here at the first pause, with the controller
        // still busy.
        runDetached(rig.controller.start(6));
        QVERIFY(rig.controller.busy());
        // The second start ends without an error, and the counts below show that it made no engine
        // and stored nothing of its own.
        QCOMPARE(rig.run(), QString());
        QTRY_COMPARE(rig.controller.phase(), Phase::done);
        QCOMPARE(rig.engines, 1);
        QCOMPARE(rig.stored.size(), 1);
    }

    void cancelDuringTheNetworkCheck()
    {
        Rig rig;
        rig.checkDelay = 50ms;
        const qsizetype before = AppLog::instance().lines().size();
        runDetached(rig.controller.start(6));
        QVERIFY(rig.controller.busy());
        rig.controller.cancel();
        // The phase goes back to idle at once, while the check is still pending; busy() is awaited
        // separately below.
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QTRY_VERIFY(!rig.controller.busy());
        // Waits a little longer, so that an engine or a log line from the cancelled run would
        // still be noticed if it came late.
        QTest::qWait(20);
        QCOMPARE(rig.engines, 0);
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QVERIFY(logSince(before).isEmpty());
    }

    void aCancelledCheckThatFailsLeavesNoCancelBehind()
    {
        Rig rig;
        rig.checkDelay = 50ms;
        rig.checkFails = true;
        // Tells three outcomes apart: "(running)" while start() hasn't ended, empty if it ended
        // normally, and the error's text if it threw.
        QString failure = QStringLiteral("(running)");
        // A coroutine doesn't keep a lambda's captures, which live in the lambda object, so
        // everything comes in as parameters. The references are to locals of this test, which
        // waits for the coroutine to finish.
        auto first = [](SpeedTestController& controller, QString& out) -> QCoro::Task<void> {
            try {
                QCoro::Task<void> starting = controller.start(6);
                co_await std::move(starting);
                out.clear();
            } catch (const std::exception& error) {
                out = QString::fromUtf8(error.what());
            }
        };
        runDetached(first(rig.controller, failure));
        rig.controller.cancel();
        // The cancel was asked for while the check was pending, and then the check threw. The
        // request has to be dropped on this way out too, or the next start would take it for its
        // own.
        QTRY_COMPARE(failure, QStringLiteral("meter service unavailable"));
        // The next start runs a whole test.
        rig.checkDelay = 0ms;
        rig.checkFails = false;
        QCOMPARE(rig.run(), QString());
        // One engine in all: the cancelled run didn't get as far as making one.
        QCOMPARE(rig.engines, 1);
        QCOMPARE(rig.controller.phase(), Phase::done);
    }

    void cancelDuringTheUpload()
    {
        Rig rig;
        rig.prepare = [&rig](ScriptedEngine& e) {
            // The hook runs inside the engine just as the upload begins. The zero timer puts the
            // cancel off until the event loop next turns, so it arrives during a pause of the
            // engine, not in the middle of its call.
            e.onPhase = [&rig](const QString& phase) {
                if (phase == u"upload")
                    QTimer::singleShot(0, &rig.controller, [&rig] { rig.controller.cancel(); });
            };
        };
        const qsizetype before = AppLog::instance().lines().size();
        QCOMPARE(rig.run(), QString());
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QVERIFY(!rig.controller.upload());
        QVERIFY(rig.controller.download()); // what the abandoned run measured stays until the next start
        QVERIFY(rig.stored.isEmpty());
        QVERIFY(!rig.controller.lastResult());
        const QStringList log = logSince(before);
        QCOMPARE(log.size(), 1); // the start line only
        QVERIFY(log.first().contains(QStringLiteral("Speed test start")));
        // A fresh start after a cancelled one runs normally.
        rig.prepare = {};
        QCOMPARE(rig.run(), QString());
        QCOMPARE(rig.controller.phase(), Phase::done);
    }

    // The fault is a keyword that failures() turns into a network kind, an engine's error or a
    // failing store. The time-out and the HTTP error share one message, the worker and the store
    // another, and being offline has its own and isn't logged as a failure.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("logged");
        QTest::newRow("offline") << "offline" << QString::fromUtf16(SpeedTestController::kOfflineMessage) << false;
        QTest::newRow("latency time-out")
            << "latency" << QString::fromUtf16(SpeedTestController::kUnreachableMessage) << true;
        QTest::newRow("download HTTP 403")
            << "http" << QString::fromUtf16(SpeedTestController::kUnreachableMessage) << true;
        QTest::newRow("worker exited") << "worker" << QString::fromUtf16(SpeedTestController::kGenericMessage) << true;
        QTest::newRow("storing fails after four good measurements")
            << "store" << QString::fromUtf16(SpeedTestController::kGenericMessage) << true;
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, logged);
        // The kind "none" means offline and ends the run before an engine is made.
        Rig rig(fault == u"offline" ? QStringLiteral("none") : QStringLiteral("ethernet"));
        rig.storeFails = fault == u"store";
        rig.prepare = [fault](ScriptedEngine& e) {
            if (fault == u"latency")
                e.latencyError = SpeedTestError(SpeedTestError::Kind::timeout, QStringLiteral("too slow"));
            if (fault == u"http")
                e.downloadError = SpeedTestError(SpeedTestError::Kind::http, QStringLiteral("HTTP 403"));
            if (fault == u"worker")
                e.downloadError =
                    SpeedTestError(SpeedTestError::Kind::other, QStringLiteral("Speed test worker exited"));
        };
        const qsizetype before = AppLog::instance().lines().size();
        // Nothing is thrown to the caller for these faults; they show in the phase and in error().
        QCOMPARE(rig.run(), QString());
        QCOMPARE(rig.controller.phase(), Phase::failed);
        QCOMPARE(rig.controller.error(), std::optional(message));
        QCOMPARE(rig.controller.live(), 0.0);
        QVERIFY(!rig.controller.lastResult());
        QVERIFY(!rig.controller.busy());
        QCOMPARE(rig.engines, fault == u"offline" ? 0 : 1);
        QCOMPARE(logSince(before).join(u'\n').contains(QStringLiteral("Speed test failed")), logged);
        if (fault == u"store") {
            // The measured upload stays visible although saving failed. lastResult(), checked
            // above, is empty even so, because the result was not stored.
            QVERIFY(rig.controller.upload());
            QVERIFY(logSince(before).join(u'\n').contains(QStringLiteral("No space left on device")));
        }
    }

    // Unlike the faults in failures(), an error from the network check leaves start() itself, and
    // the phase ends at idle, not at failed. A caller has to catch it.
    void aFailedNetworkCheckReachesTheCaller()
    {
        Rig rig;
        rig.checkFails = true;
        QCOMPARE(rig.run(), QStringLiteral("meter service unavailable"));
        QVERIFY(!rig.controller.busy());
        QCOMPARE(rig.controller.phase(), Phase::idle);
        QCOMPARE(rig.engines, 0);
    }

    void againstTheTestServer()
    {
        // The server uses the tests' own certificate authority, which has to be trusted before the
        // first connection. The engine is given the same authority's file further down.
        TestCa::instance().trustInThisProcess();
        TestHttpServer server;
        server.route(QStringLiteral("/__down?bytes=0"), TestRoute{});
        server.serveSpeedTest();
        TempDataHome home;
        const auto store = JsonHistoryStore::open(home.base() + QStringLiteral("/history.json"));
        HistoryController history(*store);
        QUrl base = server.url(QStringLiteral("/"), QStringLiteral("localhost"));
        // Leaves just the scheme, host and port as the base handed to the engine.
        base.setPath({});
        // This constructor takes the history itself instead of a function for storing results.
        // That is why the end of the test looks for the one result both in the history and in the
        // store beneath it.
        SpeedTestController controller(
            history, []() -> QCoro::Task<QString> { co_return QStringLiteral("ethernet"); },
            [base](std::chrono::seconds duration) {
                auto engine = std::make_unique<SpeedTestEngine>(duration, base);
                engine->setCaFile(TestCa::instance().caFile());
                return engine;
            });
        // Three seconds a phase: the figure counts from the 1.5 s ramp on, which a busy machine
        // (CI building beside the tests) may not reach with data in a shorter phase.
        QCOMPARE(errorOf(controller.start(3)), QString());
        QCOMPARE(controller.phase(), Phase::done);
        // Real transfers have no fixed speed, so anything above zero will do. The message gives
        // both speeds and the number of requests, to show how far a failed run came.
        QVERIFY2(*controller.download() > 0 && *controller.upload() > 0,
                 qPrintable(QStringLiteral("down %1, up %2, requests %3")
                                .arg(*controller.download())
                                .arg(*controller.upload())
                                .arg(server.requests.size())));
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.results().first().server, std::optional(QStringLiteral("Amsterdam")));
        QCOMPARE(store->all().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSpeedTestController)
#include "tst_speed_test_controller.moc"
