#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

/// A certificate authority made for this test run, and a server certificate it signed for
/// localhost, 127.0.0.1 and ::1. `trustInThisProcess` adds the authority to Qt's default TLS
/// configuration, the way a user would install a CA: production code keeps verifying.
class TestCa
{
public:
    static TestCa& instance();
    void trustInThisProcess();
    /// The authority's certificate as a PEM file, for clients that take a file.
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.crt")); }

    QSslCertificate ca;
    QSslCertificate serverCertificate;
    QSslKey serverKey;

private:
    TestCa();
    QTemporaryDir m_dir;
};

/// What the server does for one path.
struct TestRoute {
    int status = 200;
    QByteArray body;
    bool sendLength = true;           ///< send Content-Length (else the body ends when the connection closes)
    qint64 announcedLength = -1;      ///< a Content-Length other than the body's size
    qint64 closeAfter = -1;           ///< close the connection after this many body bytes
    bool stallBeforeResponse = false; ///< read the request, then never answer
    bool stallAfterHeaders = false;   ///< send the headers, then nothing
    QList<QPair<QByteArray, QByteArray>> headers = {}; ///< extra response headers
    std::function<void()> onServed = {};               ///< called once the response is on its way
};

/// How the speed-test endpoints misbehave, for fault tests.
struct SpeedTestFaults {
    int status = 200;  ///< the status of every answer
    int failEvery = 0; ///< when > 0, every failEvery-th request answers `failStatus`
    int failStatus = 503;
    bool stall = false;     ///< read requests, never answer
    qint64 resetAfter = -1; ///< abort the connection after this many body bytes of a download
    qint64 shortBy = 0;     ///< announce the full size, send this many bytes less, then close
};
Q_DECLARE_METATYPE(SpeedTestFaults)

/// A small HTTP/1.1 server on loopback (TLS with the test CA, or plain), serving fixed routes
/// and recording each request's headers. The body goes out in 64 KiB pieces as the socket drains.
class TestHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit TestHttpServer(bool tls = true, const QHostAddress& address = QHostAddress::LocalHost);

    void route(const QString& path, TestRoute route) { m_routes.insert(path, std::move(route)); }
    /// Serves the speed-test service's endpoints with keep-alive: GET "/__down?bytes=N" answers N
    /// bytes, POST "/__up" reads the whole body and then answers; both carry cf-ray, cf-meta-city
    /// and cf-meta-ip.
    void serveSpeedTest(SpeedTestFaults faults = {})
    {
        m_speedTest = faults;
        m_speedTestOn = true;
    }
    /// Upload bytes received so far.
    qint64 uploadedBytes() const { return m_uploaded; }
    /// Hears the upload bytes received so far each time more are read.
    void setUploadObserver(std::function<void(qint64 total)> observer) { m_uploadObserver = std::move(observer); }
    /// The address of `path` on this server, with the given host name (default: the bound address).
    QUrl url(const QString& path, const QString& host = {}) const;

    struct Request {
        QByteArray method;
        QString path;
        QHash<QByteArray, QByteArray> headers; ///< names in lower case
    };
    QList<Request> requests;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Request& request);
    void respondSpeedTest(QTcpSocket* socket, const Request& request);
    bool m_tls;
    bool m_speedTestOn = false;
    SpeedTestFaults m_speedTest;
    int m_speedTestRequests = 0;
    qint64 m_uploaded = 0;
    std::function<void(qint64)> m_uploadObserver;
    QHash<QString, TestRoute> m_routes;
};
