#include "support/test_http_server.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>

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

TestHttpServer::TestHttpServer(bool tls, const QHostAddress& address) : m_tls(tls)
{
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

void TestHttpServer::serve(QTcpSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0 || buffer->isEmpty())
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        buffer->clear();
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
        if (route.onServed)
            route.onServed();
        if (route.stallAfterHeaders)
            return;
        auto sent = std::make_shared<qint64>(0);
        const qint64 limit =
            route.closeAfter >= 0 ? std::min<qint64>(route.closeAfter, route.body.size()) : route.body.size();
        auto pump = [socket, sent, limit, body = route.body] {
            if (socket->bytesToWrite() > 256 * 1024)
                return;
            if (*sent >= limit) {
                if (socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
                return;
            }
            const qint64 piece = std::min<qint64>(64 * 1024, limit - *sent);
            socket->write(body.constData() + *sent, piece);
            *sent += piece;
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        if (auto* secure = qobject_cast<QSslSocket*>(socket))
            connect(secure, &QSslSocket::encryptedBytesWritten, socket, pump);
        pump();
    });
}
