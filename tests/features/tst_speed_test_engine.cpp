/*
 * Runs the latency measurement, the background load probe and the timed connect against servers on
 * loopback, in one process. The engine tests register a route for the warm-up request, point an
 * engine at that server and run the measurement in a nested event loop, so that server and client
 * take turns on the same thread. Most go through a helper that turns thrown errors into plain
 * values to compare. Byte counts are checked exactly: 600 for the warm-up and 240 for a completed
 * connect.
 */
#include "features/speedtest/engine/load_probe.h"
#include "features/speedtest/engine/speed_test_engine.h"
#include "features/speedtest/engine/tcp_connect_timer.h"
#include "support/await_error.h"
#include "support/loopback_listener.h"
#include "support/test_http_server.h"

#include <QtTest>

#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Includes the query, because the route is registered under the whole request target.
const QString kWarmUp = QStringLiteral("/__down?bytes=0");

TestRoute warmUpRoute()
{
    TestRoute route;
    // The probe test reads these back through the engine: the part of cf-ray after the dash
    // becomes the colo, AMS.
    route.headers = {{"cf-ray", "8f2a1b3c4d5e6f70-AMS"}, {"cf-meta-city", "Amsterdam"}, {"cf-meta-ip", "203.0.113.9"}};
    return route;
}

/// Runs a probe to its end; answers the result, or the error's kind and message.
struct Outcome {
    // With neither result nor kind set, some other exception ended the run and message holds its
    // text.
    std::optional<LatencyResult> result;
    std::optional<SpeedTestError::Kind> kind;
    QString message;
};

// Blocks until the measurement has finished, so the references handed to the coroutine stay valid
// throughout. Pass samples to record every progress callback, or leave it null to ignore them.
Outcome probe(SpeedTestEngine& engine, QList<QPair<double, double>>* samples = nullptr)
{
    Outcome outcome;
    // State comes in as parameters rather than captures: a coroutine frame keeps its parameters,
    // but not the captures of the lambda that started it.
    auto run = [](SpeedTestEngine& e, Outcome& out, QList<QPair<double, double>>* seen) -> QCoro::Task<void> {
        try {
            out.result = co_await e.measureLatency([seen](double progress, double ms) {
                if (seen)
                    *seen << qMakePair(progress, ms);
            });
        } catch (const SpeedTestError& error) {
            out.kind = error.kind();
            out.message = error.message();
        } catch (const std::exception& error) { // anything else fails the test instead of hanging it
            out.message = QString::fromUtf8(error.what());
        }
    };
    // Spins an event loop while waiting; without one the test server on this thread could not
    // answer.
    QCoro::waitFor(run(engine, outcome, samples));
    return outcome;
}

QUrl baseOf(const TestHttpServer& server)
{
    // Clearing the path leaves scheme, host and port.
    QUrl base = server.url(QStringLiteral("/"), QStringLiteral("localhost"));
    base.setPath({});
    return base;
}

/// A listener on loopback whose accept queue is full: further connection requests go unanswered.
class StalledListener
{
public:
    StalledListener()
    {
        // A failed QVERIFY would merely return from the constructor and let the test go on.
        if (!m_listener.ok())
            qFatal("no stalled listener");
        for (int i = 0; i < 3; ++i)
            m_fillers.push_back(m_listener.connectClient(true));
        // Gives the filler connections time to reach the queue before a test connects.
        QTest::qWait(100);
    }
    ~StalledListener()
    {
        // The fillers stay open for the object's whole life, since they are what keeps the queue
        // full.
        for (const int fd : m_fillers)
            ::close(fd);
    }
    quint16 port() const { return m_listener.port(); }

private:
    LoopbackListener m_listener{0};
    std::vector<int> m_fillers;
};

} // namespace

class TestSpeedTestEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first test, so the engines accept the test server's certificate.
    void initTestCase() { TestCa::instance().trustInThisProcess(); }

    void probeAgainstTheTestServer()
    {
        TestHttpServer server;
        server.route(kWarmUp, warmUpRoute());
        SpeedTestEngine engine(std::chrono::seconds(6), baseOf(server));
        QList<QPair<double, double>> samples;
        const Outcome outcome = probe(engine, &samples);
        QVERIFY2(outcome.result, qPrintable(outcome.message));
        // The progress value counts samples: 1/16 after the first and 16/16 after the last.
        QCOMPARE(samples.size(), 16);
        QCOMPARE(samples.first().first, 1.0 / 16);
        QCOMPARE(samples.last().first, 1.0);
        QVERIFY(outcome.result->ping > 0 && outcome.result->ping < 100);
        // 600 for the warm-up plus 17 connects of 240: the 16 samples and one that is not reported
        // as a sample.
        QCOMPARE(engine.dataUsed(), 4680);
        QCOMPARE(engine.server().colo, std::optional(QStringLiteral("AMS")));
        QCOMPARE(engine.server().city, std::optional(QStringLiteral("Amsterdam")));
        QCOMPARE(engine.server().ip, std::optional(QStringLiteral("203.0.113.9")));
        QCOMPARE(server.requests.constFirst().headers.value("user-agent"), QByteArray(SpeedTestEngine::kUserAgent));
    }

    void loadProbeSamplesAndStopsAtOnce()
    {
        TestHttpServer server;
        LoadProbe probe(QHostAddress::LocalHost, server.serverPort(), std::chrono::seconds(3));
        QTest::qWait(600); // connects at 0, 250 and 500 ms
        const std::vector<LoadProbe::Sample> samples = probe.stop();
        QCOMPARE(samples.size(), 3u);
        // Only lower bounds, as a busy machine may start a connect late but must not start it
        // early.
        QVERIFY(samples[1].at >= std::chrono::milliseconds(250) && samples[2].at >= std::chrono::milliseconds(500));
        QVERIFY(samples[0].ms > 0 && samples[0].ms < 100);
        // The first stop() handed over the samples, so a second one has none left.
        QVERIFY(probe.stop().empty());
    }

    void loadProbeAbandonsAStalledConnect()
    {
        const StalledListener stalled;
        QElapsedTimer timer;
        timer.start();
        LoadProbe probe(QHostAddress::LocalHost, stalled.port(), std::chrono::seconds(5));
        QTest::qWait(300);
        // Read just before stop(), so that the limit below covers stop() alone and not the 300 ms
        // wait.
        const qint64 beforeStop = timer.elapsed();
        QVERIFY(probe.stop().empty());
        QVERIFY2(timer.elapsed() - beforeStop < 100, qPrintable(QString::number(timer.elapsed() - beforeStop)));
    }

    void aSignalDoesNotEndAConnect()
    {
        // A signal interrupting the wait is not the connection made.
        struct sigaction quiet {}, before {};
        // The handler does nothing but must exist: the default action of SIGUSR1 would end the
        // test process.
        quiet.sa_handler = [](int) {};
        sigemptyset(&quiet.sa_mask);
        quiet.sa_flags = 0; // no SA_RESTART: poll answers EINTR
        QCOMPARE(::sigaction(SIGUSR1, &quiet, &before), 0);
        const StalledListener stalled;
        ConnectOutcome outcome;
        // The connect blocks, so it gets its own thread, which the signal can then be aimed at.
        // Its 400 ms limit leaves time for the signal after 100 ms to arrive in the middle of the
        // wait.
        std::thread connecting(
            [&outcome, port = stalled.port()] { outcome = timedConnect(QHostAddress::LocalHost, port, 400ms); });
        QTest::qWait(100);
        ::pthread_kill(connecting.native_handle(), SIGUSR1);
        // Outcome may be read only after this. The checks also wait until the old handler is back,
        // because a failed one returns at once, and destroying an unjoined thread would terminate
        // the process.
        connecting.join();
        ::sigaction(SIGUSR1, &before, nullptr);
        QCOMPARE(outcome.micros, -1);
        QCOMPARE(outcome.error, QStringLiteral("Connection timed out"));
    }

    void refusedPortFailsTheWarmUp()
    {
        quint16 port;
        {
            // The inner scope destroys the server, which leaves a port number nobody listens on.
            TestHttpServer gone;
            port = gone.serverPort();
        }
        QUrl base(QStringLiteral("https://localhost"));
        base.setPort(port);
        SpeedTestEngine engine(std::chrono::seconds(6), base);
        const Outcome outcome = probe(engine);
        QCOMPARE(outcome.kind, std::optional(SpeedTestError::Kind::network));
        QCOMPARE(engine.dataUsed(), 0);
    }

    void fourthFailedConnectEndsTheProbe()
    {
        TestHttpServer server;
        TestRoute route = warmUpRoute();
        route.onServed = [&server] {
            server.close();
        }; // every connect after the warm-up is refused
        server.route(kWarmUp, route);
        SpeedTestEngine engine(std::chrono::seconds(6), baseOf(server));
        const Outcome outcome = probe(engine);
        QCOMPARE(outcome.kind, std::optional(SpeedTestError::Kind::network));
        QCOMPARE(engine.dataUsed(), 600); // the warm-up only: failed connects move nothing
    }

    void stalledWarmUpTimesOut()
    {
        TestHttpServer server;
        TestRoute route = warmUpRoute();
        route.stallBeforeResponse = true;
        server.route(kWarmUp, route);
        ProbeLimits limits;
        // Short, so that the stalled response runs into the limit quickly.
        limits.warmUpStep = std::chrono::milliseconds(300);
        SpeedTestEngine engine(std::chrono::seconds(6), baseOf(server), limits);
        QCOMPARE(probe(engine).kind, std::optional(SpeedTestError::Kind::timeout));
    }

    void cancelDuringTheWarmUp()
    {
        TestHttpServer server;
        TestRoute route = warmUpRoute();
        route.stallBeforeResponse = true;
        server.route(kWarmUp, route);
        SpeedTestEngine engine(std::chrono::seconds(6), baseOf(server));
        // Fires inside the event loop that probe() runs. With the engine as context object, the
        // timer is dropped if the engine goes first.
        QTimer::singleShot(200, &engine, [&engine] { engine.cancel(); });
        const Outcome outcome = probe(engine);
        QVERIFY(!outcome.result); // the request fails; the caller ignores it, the engine being cancelled
        QVERIFY(engine.cancelled());
    }

    void cancelAfterTheFirstSampleStopsEarly()
    {
        TestHttpServer server;
        TestRoute route = warmUpRoute();
        server.route(kWarmUp, route);
        SpeedTestEngine engine(std::chrono::seconds(6), baseOf(server));
        // Bypasses probe(), whose callback can only record, since here the callback itself has to
        // cancel. Cancelling between samples yields a value, unlike cancelling during the warm-up.
        const Settled<LatencyResult> settled =
            settle(engine.measureLatency([&engine](double, double) { engine.cancel(); }));
        QVERIFY2(settled.value, qPrintable(settled.error));
        const std::optional<LatencyResult>& result = settled.value;
        QVERIFY(engine.cancelled());
        QVERIFY(result && result->ping > 0); // over the one sample it has; the caller discards it
        QCOMPARE(result->jitter, 0.0);
        QCOMPARE(engine.dataUsed(), 600 + 2 * 240); // the warm-up, its connect and one sample
    }
};

QTEST_GUILESS_MAIN(TestSpeedTestEngine)
#include "tst_speed_test_engine.moc"
