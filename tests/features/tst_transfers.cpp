#include "features/speedtest/engine/speed_test_engine.h"
#include "features/speedtest/engine/transfer_thread.h"
#include "support/await_error.h"
#include "support/loopback_listener.h"
#include "support/test_http_server.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

QUrl baseOf(const TestHttpServer& server)
{
    // The name localhost, not the numeric address, also ends up in connection errors, and the
    // "refused port" row of faults() looks for it there. The path is then emptied, so a request
    // path such as /__up follows the port directly.
    QUrl base = server.url(QStringLiteral("/"), QStringLiteral("localhost"));
    base.setPath({});
    return base;
}

std::unique_ptr<SpeedTestEngine> engineFor(const TestHttpServer& server, std::chrono::seconds duration)
{
    // The address, port included, is read from the server here. A test that closes the server must
    // do so after this call.
    auto engine = std::make_unique<SpeedTestEngine>(duration, baseOf(server));
    engine->setCaFile(TestCa::instance().caFile());
    return engine;
}

struct Tick {
    double mbps;
    double progress;
};

// Runs one phase to its end and returns its speed or its error. The callback keeps the raw ticks
// pointer and a copy of onTick, so the list must live until the phase is over; since settle()
// waits here, a local list in the test is enough. onTick runs after the tick has been stored, and
// may act on the engine, as cancelDuringAPhase does.
Settled<double> measure(SpeedTestEngine& engine, bool upload, QList<Tick>* ticks = nullptr,
                        std::function<void()> onTick = {})
{
    auto handler = [ticks, onTick](double mbps, double progress) {
        if (ticks)
            ticks->append({mbps, progress});
        if (onTick)
            onTick();
    };
    return settle(upload ? engine.measureUpload(handler) : engine.measureDownload(handler));
}

// Settings for driving a worker directly, with the same count of six that downloadPhase expects of
// the engine's loops.
TransferStart startFor(const TestHttpServer& server, bool upload, std::chrono::milliseconds duration)
{
    return {upload, duration, 6, baseOf(server), TestCa::instance().caFile()};
}

/// A worker thread, or none (said why) when it could not start.
std::unique_ptr<TransferThread> spawn(bool exitOnStart = false)
{
    Settled<std::unique_ptr<TransferThread>> spawned = settle(TransferThread::spawn({}, exitOnStart));
    if (!spawned.value) {
        // QVERIFY returns without a value, so it can't be used in a function that returns a
        // pointer. The reason is printed here, and each caller checks the pointer itself.
        qWarning("the transfer worker did not start: %s", qPrintable(spawned.error));
        return nullptr;
    }
    // The pointer inside the result can't be copied, so ownership is moved out to the caller.
    return std::move(*spawned.value);
}

} // namespace

class TestTransfers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void downloadPhase()
    {
        TestHttpServer server;
        server.serveSpeedTest();
        auto engine = engineFor(server, 2s);
        QList<Tick> ticks;
        const Settled<double> result = measure(*engine, false, &ticks);
        QVERIFY2(result.value, qPrintable(result.error));
        QVERIFY(*result.value > 0);
        // 150 ms ticks over 2 s; the first one's window holds only itself.
        QVERIFY2(ticks.size() >= 5 && ticks.size() <= 14, qPrintable(QString::number(ticks.size())));
        QCOMPARE(ticks.first().mbps, 0.0);
        // Live speeds while the bytes flow; not necessarily at the last tick: a loaded machine
        // may hold the test's own server (on this thread) still for all of the last second.
        QVERIFY(std::any_of(ticks.cbegin(), ticks.cend(), [](const Tick& tick) { return tick.mbps > 0; }));
        QVERIFY(ticks.last().progress > 0.9 && ticks.last().progress <= 1.0);
        QVERIFY(engine->dataUsed() > 0);
        QCOMPARE(engine->server().colo, std::optional(QStringLiteral("AMS")));
        QCOMPARE(engine->server().city, std::optional(QStringLiteral("Amsterdam")));
        for (const TestHttpServer::Request& request : server.requests) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.path, QStringLiteral("/__down?bytes=50000000"));
            QCOMPARE(request.headers.value("user-agent"), QByteArray(SpeedTestEngine::kUserAgent));
            QVERIFY(!request.headers.contains("accept-encoding"));
        }
        // Six loops; a 50 MB body that finishes in time is followed by another request at once.
        QVERIFY(server.requests.size() >= 6);
        QVERIFY(!engine->loadedDownloadLatency()); // no idle ping, so no server address to probe
    }

    void latencyUnderLoadAfterTheIdlePing()
    {
        TestHttpServer server;
        server.route(QStringLiteral("/__down?bytes=0"), TestRoute{});
        server.serveSpeedTest();
        auto engine = engineFor(server, 2s);
        const Settled<LatencyResult> idle = settle(engine->measureLatency({}));
        QVERIFY2(idle.value, qPrintable(idle.error));
        // Taken after the idle ping, so the comparison at the end covers only what the two loaded
        // phases used.
        const qint64 beforeDownload = engine->dataUsed();
        QVERIFY(measure(*engine, false).value);
        QVERIFY(engine->loadedDownloadLatency() && *engine->loadedDownloadLatency() > 0);
        // The two directions are kept apart: a download must not fill in the upload's latency.
        QVERIFY(!engine->loadedUploadLatency());
        QVERIFY(measure(*engine, true).value);
        QVERIFY(engine->loadedUploadLatency() && *engine->loadedUploadLatency() > 0);
        // The probe's connects count in the data used: 240 bytes each, about four a second.
        QVERIFY(engine->dataUsed() > beforeDownload);
    }

    void uploadsCountWhatTheServerAcknowledged()
    {
        // A server that takes connections and never reads: its small receive buffers are all it
        // can acknowledge, however much the client hands to its connections.
        const LoopbackListener listener(16, 32 * 1024);
        QVERIFY(listener.ok());
        int receiveBuffer = 0;
        socklen_t size = sizeof receiveBuffer;
        // The kernel may change the size it was asked for, so the limit below uses the value read
        // back. Linux doubles it: a request for 32 KiB reads back as 65536, and six connections
        // can then acknowledge at most 393216 bytes.
        QCOMPARE(::getsockopt(listener.fd(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, &size), 0);

        const auto thread = spawn();
        QVERIFY(thread);
        QList<qint64> counts;
        // Plain http on purpose: a TLS handshake needs answers, and a listener that never reads
        // would hold the connections there before any body was sent. Without TLS no CA file is
        // needed either.
        const TransferStart start{true, 1s, 6, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(listener.port())),
                                  {}};
        const Settled<TransferTotals> totals =
            settle(thread->run(start, [&counts](std::chrono::microseconds, qint64 bytes) { counts << bytes; }));
        QVERIFY2(totals.value, qPrintable(totals.error));
        QVERIFY2(totals.value->bytes <= 6 * qint64(receiveBuffer),
                 qPrintable(QStringLiteral("%1 counted, %2 moved, receive buffers of %3")
                                .arg(totals.value->bytes)
                                .arg(totals.value->moved)
                                .arg(receiveBuffer)));
        QVERIFY(totals.value->moved > totals.value->bytes); // what waits in the send queues
        QVERIFY(!counts.isEmpty());
        // Each report carries a running total, not the bytes since the last one, so the values may
        // repeat but never fall, and the last can't exceed the final count.
        QVERIFY(std::is_sorted(counts.begin(), counts.end()));
        QVERIFY(counts.last() <= totals.value->bytes);
    }

    void aLightPhaseEndsAfterItsBytes_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("download") << false;
        QTest::newRow("upload") << true;
    }
    void aLightPhaseEndsAfterItsBytes()
    {
        // Over loopback 4 MB go in well under the phase's 20 s: the bytes end it, not the time.
        QFETCH(bool, upload);
        TestHttpServer server;
        server.serveSpeedTest();
        auto engine = engineFor(server, 20s);
        constexpr qint64 kLimit = 4 * 1024 * 1024;
        engine->setPhaseByteLimit(kLimit);
        QElapsedTimer clock;
        clock.start();
        const Settled<double> result = measure(*engine, upload);
        QVERIFY2(result.value, qPrintable(result.error));
        QVERIFY(*result.value > 0);
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
        // A download asks for its bytes and no more, however late a loaded machine reads them;
        // of an upload, what was in flight when the limit was reached may still go: a little over.
        if (upload)
            QVERIFY2(engine->dataUsed() >= kLimit && engine->dataUsed() < 3 * kLimit,
                     qPrintable(QString::number(engine->dataUsed())));
        else
            QCOMPARE(engine->dataUsed(), kLimit);
    }

    void uploadPhase()
    {
        TestHttpServer server;
        server.serveSpeedTest();
        auto engine = engineFor(server, 2s);
        const Settled<double> result = measure(*engine, true);
        QVERIFY2(result.value, qPrintable(result.error));
        QVERIFY(*result.value > 0);
        // Counted when handed to the connection: at least what the server has read.
        QVERIFY(engine->dataUsed() >= server.uploadedBytes());
        QVERIFY(server.uploadedBytes() > 0);
        // Collects the sizes the requests announced, not what arrived: an upload cut off at the
        // end of the phase still counts with its full length.
        QList<qint64> sizes;
        for (const TestHttpServer::Request& request : server.requests) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.path, QStringLiteral("/__up"));
            QCOMPARE(request.headers.value("content-type"), QByteArray("application/octet-stream"));
            sizes << request.headers.value("content-length").toLongLong();
        }
        // Each of the six loops starts at 512 KiB; a loop whose first answer came quickly may send
        // its second request before a slower loop's first reaches the server, so the order of
        // arrival says nothing.
        QVERIFY2(sizes.count(512 * 1024) >= 6, qPrintable(QString::number(sizes.count(512 * 1024))));
        // The count above has already shown that the list isn't empty, so the smallest element can
        // be read.
        QCOMPARE(*std::min_element(sizes.cbegin(), sizes.cend()), 512 * 1024);
        // Quick answers double the next request of the loop, never past 64 MiB.
        QVERIFY(sizes.contains(1024 * 1024));
        // Doubling from 512 KiB gives only powers of two, which share no bit with the number below
        // them: 1048576 & 1048575 is 0. Seven doublings reach the ceiling of 64 MiB.
        for (const qint64 size : sizes)
            QVERIFY(size <= 64 * 1024 * 1024 && (size & (size - 1)) == 0);
    }

    void faults_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<SpeedTestFaults>("faults");
        QTest::addColumn<bool>("refused");  // nothing listens on the port
        QTest::addColumn<QString>("error"); // "" when the phase succeeds
        QTest::addColumn<bool>("positive");
        QTest::newRow("403 on every download")
            << false << SpeedTestFaults{.status = 403} << false << "HTTP 403" << false;
        QTest::newRow("403 on every upload") << true << SpeedTestFaults{.status = 403} << false << "HTTP 403" << false;
        QTest::newRow("503 on some downloads") << false << SpeedTestFaults{.failEvery = 3} << false << "" << true;
        QTest::newRow("503 on some uploads") << true << SpeedTestFaults{.failEvery = 3} << false << "" << true;
        QTest::newRow("resets mid-body") << false << SpeedTestFaults{.resetAfter = 3'000'000} << false << "" << true;
        QTest::newRow("short bodies") << false << SpeedTestFaults{.shortBy = 1000} << false << "" << true;
        // Connected, then nothing: no figure rather than 0 Mbps.
        QTest::newRow("stalled server") << false << SpeedTestFaults{.stall = true} << false
                                        << "No download data arrived in time" << false;
        QTest::newRow("refused port") << false << SpeedTestFaults{} << true << "Failed to connect to localhost"
                                      << false;
    }
    void faults()
    {
        QFETCH(bool, upload);
        QFETCH(SpeedTestFaults, faults);
        QFETCH(bool, refused);
        QFETCH(QString, error);
        QFETCH(bool, positive);
        TestHttpServer server;
        server.serveSpeedTest(faults);
        auto engine = engineFor(server, 1s);
        if (refused)
            server.close();
        QElapsedTimer clock;
        clock.start();
        const Settled<double> result = measure(*engine, upload);
        if (!error.isEmpty()) {
            QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
            // A server that answers only with failures is not a connection still opening: its
            // reason comes after the phase's second, not after the wait for a slow connection.
            if (!faults.stall)
                QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
            return;
        }
        QVERIFY2(result.value, qPrintable(result.error));
        QCOMPARE(*result.value > 0, positive);
    }

    // Uses the worker directly, because the engine's result is one speed and the failure count,
    // the last error and the exact elapsed time are in the totals.
    void failuresInsideThePhaseAreCounted()
    {
        TestHttpServer server;
        server.serveSpeedTest({.failEvery = 2});
        const auto thread = spawn();
        QVERIFY(thread);
        const Settled<TransferTotals> totals = settle(thread->run(startFor(server, false, 1s), {}));
        QVERIFY2(totals.value, qPrintable(totals.error));
        QVERIFY(totals.value->failures > 0);
        QCOMPARE(totals.value->error->message(), QStringLiteral("HTTP 503"));
        QVERIFY(!totals.value->httpError); // some requests got their 200
        QVERIFY(totals.value->bytes > 0);
        // Failed requests must not shorten the phase: it lasts its full second and ends within 200
        // ms after it.
        QVERIFY(totals.value->elapsed >= 1s && totals.value->elapsed < 1200ms);
    }

    void cancelDuringAPhase()
    {
        TestHttpServer server;
        server.serveSpeedTest();
        auto engine = engineFor(server, 10s);
        int ticks = 0;
        QElapsedTimer timer;
        timer.start();
        const Settled<double> result = measure(*engine, false, nullptr, [&] {
            // Equality makes the cancel happen once, at about 450 ms with ticks every 150 ms, even
            // if more ticks follow.
            if (++ticks == 3)
                engine->cancel();
        });
        // Cancelling is not a failure: the result is a value of 0, with no error.
        QCOMPARE(result.value, std::optional(0.0));
        QVERIFY(timer.elapsed() < 8000); // of a 10 s phase
        // The phase still reported what it moved.
        QVERIFY(engine->dataUsed() > 0);
        const qint64 used = engine->dataUsed();
        // Cancelling lasts beyond the phase it interrupts: the next phase returns 0 and uses no
        // data.
        QCOMPARE(measure(*engine, true).value, std::optional(0.0));
        QCOMPARE(engine->dataUsed(), used);
    }

    void runAfterStopSendsNothing()
    {
        TestHttpServer server;
        server.serveSpeedTest();
        const auto thread = spawn();
        QVERIFY(thread);
        thread->stop();
        // A stopped worker still answers run(), with empty totals instead of an error, so a caller
        // that waits for the result isn't left hanging.
        const Settled<TransferTotals> totals = settle(thread->run(startFor(server, false, 1s), {}));
        QVERIFY(totals.value);
        QCOMPARE(totals.value->bytes, 0);
        QCOMPARE(totals.value->elapsed, 0us);
        // Keeps the event loop running a little longer, so that a request sent late would still
        // reach the server and be seen.
        QTest::qWait(100);
        QVERIFY(server.requests.isEmpty());
    }

    void workerEndingByItself()
    {
        TestHttpServer server;
        server.serveSpeedTest();
        // Starting succeeds even with this flag; the worker ends once it is given a run.
        const auto thread = spawn(true);
        QVERIFY(thread);
        // The two messages tell two moments apart: the first run loses its worker while waiting
        // for it, the second finds it already gone.
        QCOMPARE(settle(thread->run(startFor(server, false, 1s), {})).error,
                 QStringLiteral("Speed test worker exited"));
        QCOMPARE(settle(thread->run(startFor(server, false, 1s), {})).error,
                 QStringLiteral("Speed test worker has exited"));
    }
};

QTEST_GUILESS_MAIN(TestTransfers)
#include "tst_transfers.moc"
