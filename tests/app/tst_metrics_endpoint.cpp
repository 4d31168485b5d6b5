#include "core/format.h"
#include "support/korvane_process.h"
#include "support/temp_data_home.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

/// A port nobody listens on now.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

/// Sends `request` as it is and answers the whole reply (the server closes after one).
QByteArray exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    return reply + socket.readAll();
}

QByteArray bodyOf(const QByteArray& reply)
{
    return reply.mid(reply.indexOf("\r\n\r\n") + 4);
}

/// The samples of an exposition as the strict OpenMetrics parser reads them; empty (and the
/// test failed) when it refuses the text.
QJsonObject parsed(const QByteArray& text)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KORVANE_OPENMETRICS_PARSER)});
    python.write(text);
    python.closeWriteChannel();
    python.waitForFinished(30000);
    const QByteArray complaint = python.readAllStandardError();
    [&] { QVERIFY2(python.exitCode() == 0, complaint.constData()); }();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

double sample(const QJsonObject& samples, const char* key)
{
    return samples.value(QLatin1String(key)).toDouble(-1);
}

} // namespace

class TestMetricsEndpoint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void servesOpenMetricsFromAHiddenStartAndCountsOnAcrossARestart()
    {
        TempDataHome home;
        const quint16 port = freePort();
        const QString today = dayKey(QDate::currentDate());
        home.write(QStringLiteral("usage.json"),
                   QStringLiteral(R"({"2020-01-01":[1000,100,50,5],"%1":[2000,200,70,7]})").arg(today).toUtf8());
        home.write(QStringLiteral("speed_tests.json"),
                   R"([{"id":1,"ts":1766000000500,"download":94.3,"upload":20.5,"ping":12.5,"jitter":1.25,"net":"wifi",)"
                   R"("server":"Amsterdam","ip":null,"data_used":1000,"loaded_ping_down":48.5}])");
        home.write(QStringLiteral("preferences.json"),
                   QJsonDocument(QJsonObject{{QStringLiteral("metrics.enabled"), true},
                                             {QStringLiteral("metrics.port"), port},
                                             {QStringLiteral("budget.allowance"), 1'000'000},
                                             {QStringLiteral("budget.counts"), 1},
                                             {QStringLiteral("budget.resetDay"), 1}})
                       .toJson());

        QProcess korvane;
        QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        QVERIFY(!primaryStatus().value(QStringLiteral("windowBuilt")).toBool());
        const QByteArray reply = exchange(port, "GET /metrics HTTP/1.1\r\nHost: localhost\r\n\r\n");
        QVERIFY2(reply.startsWith("HTTP/1.1 200 OK\r\n"), reply.constData());
        QVERIFY(reply.contains("\r\nContent-Type: application/openmetrics-text; version=1.0.0; charset=utf-8\r\n"));
        const QJsonObject first = parsed(bodyOf(reply));
        QVERIFY(!first.isEmpty());
        // At least what was stored: the meter may have counted more since.
        QVERIFY(sample(first, "korvane_received_bytes_total{kind=wifi_ethernet}") >= 3000);
        QVERIFY(sample(first, "korvane_sent_bytes_total{kind=mobile}") >= 12);
        QVERIFY(sample(first, "korvane_today_received_bytes{kind=wifi_ethernet}") >= 2000);
        QVERIFY(sample(first, "korvane_receive_rate_bytes_per_second{}") >= 0);
        QVERIFY(sample(first, "korvane_budget_used_bytes{}") >= 2277);
        QCOMPARE(sample(first, "korvane_budget_allowance_bytes{}"), 1'000'000.0);
        QCOMPARE(sample(first, "korvane_speedtest_download_bits_per_second{}"), 94'300'000.0);
        QCOMPARE(sample(first, "korvane_speedtest_ping_seconds{}"), 0.0125);
        QCOMPARE(sample(first, "korvane_speedtest_loaded_latency_seconds{direction=download}"), 0.0485);
        QVERIFY(!first.contains(QStringLiteral("korvane_speedtest_loaded_latency_seconds{direction=upload}")));
        QCOMPARE(sample(first, "korvane_speedtest_timestamp_seconds{}"), 1766000000.5);

        // Only GET (or HEAD) of /metrics; a request past its bound is cut off.
        QVERIFY(exchange(port, "GET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 404 "));
        QVERIFY(exchange(port, "POST /metrics HTTP/1.1\r\nContent-Length: 0\r\n\r\n").startsWith("HTTP/1.1 405 "));
        QVERIFY(exchange(port, "GET /metrics HTTP/1.1\r\nX: " + QByteArray(20'000, 'a')).startsWith("HTTP/1.1 431 "));
        const QByteArray head = exchange(port, "HEAD /metrics HTTP/1.1\r\n\r\n");
        QVERIFY(head.startsWith("HTTP/1.1 200 ") && bodyOf(head).isEmpty());

        // `korvane metrics` beside it prints the same families.
        const KorvaneRun printed = runKorvane({QStringLiteral("metrics")});
        QCOMPARE(printed.exitCode, 0);
        QCOMPARE(parsed(printed.out.toUtf8()).keys(), first.keys());

        // A restart within the day: the counters go on from where they were.
        stopKorvane(korvane);
        QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        const QJsonObject again = parsed(bodyOf(exchange(port, "GET /metrics HTTP/1.1\r\n\r\n")));
        for (const char* counter : {"korvane_received_bytes_total{kind=wifi_ethernet}", "korvane_received_bytes_total{kind=mobile}",
                                    "korvane_sent_bytes_total{kind=wifi_ethernet}", "korvane_sent_bytes_total{kind=mobile}"})
            QVERIFY2(sample(again, counter) >= sample(first, counter), counter);
        stopKorvane(korvane);

        // Without Korvane running, from the files (no live rates then).
        const QJsonObject alone = parsed(runKorvane({QStringLiteral("metrics")}).out.toUtf8());
        QVERIFY(sample(alone, "korvane_received_bytes_total{kind=wifi_ethernet}") >=
                sample(again, "korvane_received_bytes_total{kind=wifi_ethernet}"));
        QVERIFY(!alone.contains(QStringLiteral("korvane_receive_rate_bytes_per_second{}")));
    }

    void offByDefault()
    {
        // Nothing set: nothing listens (a listening endpoint says so in the log).
        TempDataHome home;
        QProcess korvane;
        QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        stopKorvane(korvane);
        const QByteArray log = readAll(QDir(home.dataDir()).filePath(QStringLiteral("app_log.txt")));
        QVERIFY(!log.isEmpty());
        QVERIFY(!log.contains("Metrics for Prometheus"));
    }
};

QTEST_GUILESS_MAIN(TestMetricsEndpoint)
#include "tst_metrics_endpoint.moc"
