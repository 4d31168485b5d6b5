// The loopback speed-test server that the engine's tests and benchmarks share.

#include "support/test_http_server.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

namespace {

struct Answer {
    int status = 0;
    qint64 bodyBytes = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray ray;
};

Answer fetch(QNetworkAccessManager& network, const QUrl& url, const QByteArray& upload = {})
{
    QNetworkRequest request(url);
    request.setTransferTimeout(1500);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    QNetworkReply* reply = upload.isNull() ? network.get(request) : network.post(request, upload);
    Answer answer;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { answer.bodyBytes += reply->readAll().size(); });
    QCoro::waitFor(qCoro(reply).waitForFinished());
    answer.bodyBytes += reply->readAll().size();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    answer.ray = reply->rawHeader("cf-ray");
    reply->deleteLater();
    return answer;
}

QUrl down(const TestHttpServer& server, qint64 bytes)
{
    QUrl url = server.url(QStringLiteral("/__down"), QStringLiteral("localhost"));
    url.setQuery(QStringLiteral("bytes=%1").arg(bytes));
    return url;
}

} // namespace

class TestSpeedTestServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestCa::instance().trustInThisProcess(); }

    void downloadsAndUploadsOverOneConnection()
    {
        TestHttpServer server;
        server.serveSpeedTest();
        QNetworkAccessManager network;
        const Answer first = fetch(network, down(server, 1'000'000));
        QCOMPARE(first.status, 200);
        QCOMPARE(first.bodyBytes, 1'000'000);
        QCOMPARE(first.ray, QByteArray("8f2a1b3c4d5e6f70-AMS"));
        const Answer upload = fetch(network, server.url(QStringLiteral("/__up"), QStringLiteral("localhost")),
                                    QByteArray(3 * 1024 * 1024, 'u'));
        QCOMPARE(upload.status, 200);
        QCOMPARE(server.uploadedBytes(), 3 * 1024 * 1024);
        QCOMPARE(fetch(network, down(server, 0)).status, 200);
        QCOMPARE(server.requests.size(), 3);
    }

    void faults_data()
    {
        QTest::addColumn<SpeedTestFaults>("faults");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("failed");
        QTest::newRow("403 everywhere") << SpeedTestFaults{.status = 403} << 403 << true;
        QTest::newRow("503 on every second") << SpeedTestFaults{.failEvery = 2} << 503 << true;
        QTest::newRow("reset mid-body") << SpeedTestFaults{.resetAfter = 100'000} << 200 << true;
        QTest::newRow("short body") << SpeedTestFaults{.shortBy = 1000} << 200 << true;
        QTest::newRow("stall") << SpeedTestFaults{.stall = true} << 0 << true;
    }
    void faults()
    {
        QFETCH(SpeedTestFaults, faults);
        QFETCH(int, status);
        QFETCH(bool, failed);
        TestHttpServer server;
        server.serveSpeedTest(faults);
        QNetworkAccessManager network;
        Answer answer = fetch(network, down(server, 500'000));
        if (faults.failEvery == 2) {
            QCOMPARE(answer.status, 200);
            answer = fetch(network, down(server, 500'000));
        }
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.error != QNetworkReply::NoError, failed);
        QVERIFY(answer.bodyBytes < 500'000);
    }
};

QTEST_GUILESS_MAIN(TestSpeedTestServer)
#include "tst_speed_test_server.moc"
