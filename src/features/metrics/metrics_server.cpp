#include "features/metrics/metrics_server.h"

#include <QTcpSocket>
#include <QTimer>

MetricsServer::MetricsServer(std::function<MetricsSnapshot()> snapshot, QObject* parent)
    : QObject(parent), m_snapshot(std::move(snapshot))
{
    m_server.setMaxPendingConnections(int(kMaxClients));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool MetricsServer::listen(const QHostAddress& address, quint16 port)
{
    close();
    if (m_server.listen(address, port)) {
        m_error.clear();
        return true;
    }
    m_error = m_server.errorString();
    return false;
}

void MetricsServer::close()
{
    m_server.close();
    for (const QPointer<QTcpSocket>& client : std::as_const(m_clients)) {
        if (client)
            client->abort();
    }
    m_clients.clear();
}

void MetricsServer::serve(QTcpSocket* socket)
{
    socket->setParent(this);
    socket->setReadBufferSize(kMaxRequestBytes + 1); // what waits beyond it stays in the kernel
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Connections already answered are closing by themselves: only waiting ones count.
    m_clients.removeIf([](const QPointer<QTcpSocket>& client) {
        return !client || client->state() != QAbstractSocket::ConnectedState || client->property("answered").toBool();
    });
    while (m_clients.size() >= kMaxClients) {
        if (QTcpSocket* oldest = m_clients.takeFirst())
            oldest->abort();
    }
    m_clients.append(socket);
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
        if (!socket->property("answered").toBool())
            socket->abort();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
}

void MetricsServer::answer(QTcpSocket* socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll(); // nothing more is read from a connection once answered
        return;
    }
    // The request's head ends with an empty line; a body, which no scrape has, is not read.
    QByteArray head = socket->property("head").toByteArray() + socket->read(kMaxRequestBytes + 1);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxRequestBytes)
            return reply(socket, "431 Request Header Fields Too Large", "text/plain; charset=utf-8",
                         "Request too large\n");
        socket->setProperty("head", head);
        return;
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return reply(socket, "400 Bad Request", "text/plain; charset=utf-8", "Bad request\n");
    const QByteArray& method = requestLine.at(0);
    const QByteArray& target = requestLine.at(1);
    const QByteArray path = target.contains('?') ? target.left(target.indexOf('?')) : target;
    if (path != "/metrics")
        return reply(socket, "404 Not Found", "text/plain; charset=utf-8", "Only /metrics is served here\n");
    if (method != "GET" && method != "HEAD")
        return reply(socket, "405 Method Not Allowed", "text/plain; charset=utf-8", "Only GET and HEAD\n", true,
                     "Allow: GET, HEAD\r\n");
    reply(socket, "200 OK", kOpenMetricsContentType, openMetricsText(m_snapshot()), method == "GET");
}

void MetricsServer::reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& contentType,
                          const QByteArray& body, bool withBody, const QByteArray& extraHeaders)
{
    socket->setProperty("answered", true);
    socket->setProperty("head", QVariant());
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
                  "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
                  "Cache-Control: no-store\r\n" + extraHeaders + "\r\n" + (withBody ? body : QByteArray()));
    socket->disconnectFromHost();
}
