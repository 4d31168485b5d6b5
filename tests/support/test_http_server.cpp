#include "support/test_http_server.h"

#include <QFile>
#include <QHostInfo>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace {

void runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        qFatal("openssl %s failed: %s", qPrintable(arguments.join(u' ')), openssl.readAllStandardError().constData());
}

QByteArray fileIn(const QString& folder, const char* name)
{
    QFile file(folder + u'/' + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TestCa& TestCa::instance()
{
    static TestCa ca;
    return ca;
}

TestCa::TestCa()
{
    const QString d = m_dir.path();
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    runOpenssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                      QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                  QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                                  QStringLiteral("-subj"), QStringLiteral("/CN=Korvane test CA")});
    runOpenssl(d,
               QStringList{QStringLiteral("req")} + ec +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                               QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
    QFile extensions(d + QStringLiteral("/server.ext"));
    extensions.open(QIODevice::WriteOnly);
    extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1\nbasicConstraints=CA:FALSE\n"
                     "extendedKeyUsage=serverAuth\n");
    extensions.close();
    runOpenssl(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                   QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                   QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                   QStringLiteral("server.ext")});
    ca = QSslCertificate(fileIn(d, "ca.crt"));
    serverCertificate = QSslCertificate(fileIn(d, "server.crt"));
    serverKey = QSslKey(fileIn(d, "server.key"), QSsl::Ec);
}

void TestCa::trustInThisProcess()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(ca);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

namespace {

/// Clients reach the servers as "localhost" (the name the certificate carries). Where that name
/// does not lead to loopback (a root file system without /etc/hosts), every request would fail or
/// wait on a resolver: stop the test at once and say why.
void requireLocalhostOnLoopback()
{
    static const QString problem = [] {
        const QHostInfo info = QHostInfo::fromName(QStringLiteral("localhost"));
        const QList<QHostAddress> addresses = info.addresses();
        if (info.error() != QHostInfo::NoError || addresses.isEmpty())
            return QStringLiteral("the host name localhost does not resolve (%1)").arg(info.errorString());
        for (const QHostAddress& address : addresses) {
            if (!address.isLoopback())
                return QStringLiteral("localhost resolves to %1, not to loopback").arg(address.toString());
        }
        return QString();
    }();
    if (!problem.isEmpty())
        qFatal("Loopback test server unreachable: %s. Add \"127.0.0.1 localhost\" and \"::1 localhost\" to "
               "/etc/hosts.",
               qPrintable(problem));
}

} // namespace

TestHttpServer::TestHttpServer(bool tls, const QHostAddress& address) : m_tls(tls)
{
    requireLocalhostOnLoopback();
    if (!listen(address, 0))
        qFatal("test server cannot listen: %s", qPrintable(errorString()));
}

QUrl TestHttpServer::url(const QString& path, const QString& host) const
{
    QUrl url;
    url.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(host.isEmpty() ? serverAddress().toString() : host);
    url.setPort(serverPort());
    url.setPath(path);
    return url;
}

void TestHttpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket;
    if (m_tls) {
        auto* secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        secure->setLocalCertificate(TestCa::instance().serverCertificate);
        secure->setPrivateKey(TestCa::instance().serverKey);
        secure->startServerEncryption();
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    serve(socket);
}

namespace {

/// A response written while the TLS socket is inside its own read handling may otherwise sit in
/// its buffer until the peer sends something more.
void flushSoon(QTcpSocket* socket)
{
    QMetaObject::invokeMethod(
        socket, [socket] { socket->flush(); }, Qt::QueuedConnection);
}

/// Sends `total` bytes through the socket as it drains, taking them from `piece(offset, n)`;
/// then `finished()`.
void pumpBody(QTcpSocket* socket, qint64 total, std::function<QByteArray(qint64, qint64)> piece,
              std::function<void()> finished)
{
    auto sent = std::make_shared<qint64>(0);
    auto done = std::make_shared<bool>(false);
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    auto pump = [socket, total, sent, done, connections, piece = std::move(piece), finished = std::move(finished)] {
        if (*done || socket->bytesToWrite() > 256 * 1024)
            return;
        if (*sent >= total) {
            auto* secure = qobject_cast<QSslSocket*>(socket);
            if (socket->bytesToWrite() == 0 && (!secure || secure->encryptedBytesToWrite() == 0)) {
                *done = true;
                for (const auto& connection : *connections)
                    QObject::disconnect(connection);
                finished();
            }
            return;
        }
        const qint64 n = std::min<qint64>(64 * 1024, total - *sent);
        socket->write(piece(*sent, n));
        *sent += n;
    };
    *connections << QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    if (auto* secure = qobject_cast<QSslSocket*>(socket))
        *connections << QObject::connect(secure, &QSslSocket::encryptedBytesWritten, socket, pump);
    pump();
}

} // namespace

void TestHttpServer::serve(QTcpSocket* socket)
{
    struct State {
        QByteArray buffer;
        qint64 bodyLeft = 0;
        Request pending;
    };
    auto state = std::make_shared<State>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto process = [this, socket, state] {
        state->buffer += socket->readAll();
        while (true) {
            if (state->bodyLeft > 0) {
                const qint64 taken = std::min<qint64>(state->bodyLeft, state->buffer.size());
                state->buffer.remove(0, taken);
                state->bodyLeft -= taken;
                m_uploaded += taken;
                if (m_uploadObserver && taken > 0)
                    m_uploadObserver(m_uploaded);
                if (state->bodyLeft > 0)
                    return;
                respond(socket, state->pending);
                continue;
            }
            const qsizetype end = state->buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = state->buffer.left(end).split('\n');
            state->buffer.remove(0, end + 4);
            Request request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = QString::fromUtf8(first.value(1));
            for (qsizetype n = 1; n < lines.size(); ++n) {
                const qsizetype colon = lines[n].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[n].left(colon).trimmed().toLower(), lines[n].mid(colon + 1).trimmed());
            }
            requests << request;
            const qint64 length = request.headers.value("content-length").toLongLong();
            if (length > 0) {
                state->bodyLeft = length;
                state->pending = request;
                continue;
            }
            respond(socket, request);
        }
    };
    connect(socket, &QTcpSocket::readyRead, socket, process);
    // Qt's TLS socket now and then leaves decrypted bytes unannounced (no readyRead) or a written
    // response in its buffer until the peer sends more, and the peer is waiting for the answer:
    // looking every 20 ms keeps such a connection moving.
    auto* watch = new QTimer(socket);
    connect(watch, &QTimer::timeout, socket, [socket, process] {
        if (socket->bytesAvailable() > 0)
            process();
        socket->flush();
    });
    watch->start(20);
}

void TestHttpServer::respond(QTcpSocket* socket, const Request& request)
{
    if (m_speedTestOn && (request.path.startsWith(QStringLiteral("/__down")) || request.path == u"/__up"))
        return respondSpeedTest(socket, request);

    const TestRoute route = m_routes.value(request.path, TestRoute{404, "not here"});
    if (route.stallBeforeResponse)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
    if (route.sendLength || route.announcedLength >= 0)
        head += "Content-Length: " +
                QByteArray::number(route.announcedLength >= 0 ? route.announcedLength : route.body.size()) + "\r\n";
    for (const auto& [name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    flushSoon(socket);
    if (route.onServed)
        route.onServed();
    if (route.stallAfterHeaders)
        return;
    const qint64 limit =
        route.closeAfter >= 0 ? std::min<qint64>(route.closeAfter, route.body.size()) : route.body.size();
    pumpBody(
        socket, limit, [body = route.body](qint64 offset, qint64 n) { return body.mid(offset, n); },
        [socket] { socket->disconnectFromHost(); });
}

void TestHttpServer::respondSpeedTest(QTcpSocket* socket, const Request& request)
{
    const SpeedTestFaults& faults = m_speedTest;
    if (faults.stall)
        return;
    ++m_speedTestRequests;
    int status = faults.status;
    if (faults.failEvery > 0 && m_speedTestRequests % faults.failEvery == 0)
        status = faults.failStatus;
    qint64 size = 0;
    if (request.path.startsWith(QStringLiteral("/__down")) && status == 200) {
        const QString query = request.path.section(u'?', 1);
        for (const QString& pair : query.split(u'&')) {
            if (pair.startsWith(QStringLiteral("bytes=")))
                size = pair.mid(6).toLongLong();
        }
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) +
                      " Status\r\n"
                      "Content-Length: " +
                      QByteArray::number(size) +
                      "\r\n"
                      "cf-ray: 8f2a1b3c4d5e6f70-AMS\r\ncf-meta-city: Amsterdam\r\ncf-meta-ip: 203.0.113.9\r\n"
                      "Connection: keep-alive\r\n\r\n";
    socket->write(head);
    flushSoon(socket);
    if (size == 0)
        return;
    qint64 toSend = size - faults.shortBy;
    const bool reset = faults.resetAfter >= 0 && faults.resetAfter < toSend;
    if (reset)
        toSend = faults.resetAfter;
    static const QByteArray zeros(64 * 1024, '\0');
    pumpBody(
        socket, toSend, [](qint64, qint64 n) { return zeros.left(n); },
        [socket, reset, shortened = faults.shortBy > 0] {
            // Not from inside the socket's own signal: the TLS backend cannot take that.
            if (reset)
                QMetaObject::invokeMethod(
                    socket, [socket] { socket->abort(); }, Qt::QueuedConnection);
            else if (shortened)
                socket->disconnectFromHost();
        });
}
