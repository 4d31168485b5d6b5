#pragma once

#include "features/metrics/metrics_text.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

/// Serves GET /metrics in the OpenMetrics text format, and nothing else: read-only, one request
/// a connection, the request at most 8 KiB and in within 5 s, at most 16 connections at once
/// (the oldest waiting one gives way). The snapshot is taken when a scrape comes, never on the
/// meter's tick. UI-thread object.
class MetricsServer : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxRequestBytes = 8 * 1024;
    static constexpr qsizetype kMaxClients = 16;
    static constexpr int kRequestTimeoutMs = 5000;

    explicit MetricsServer(std::function<MetricsSnapshot()> snapshot, QObject* parent = nullptr);

    /// Listens on `address`:`port` (stops listening first); false, with the reason in error(),
    /// when it cannot.
    bool listen(const QHostAddress& address, quint16 port);
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString error() const { return m_error; }

private:
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket);
    static void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& contentType,
                      const QByteArray& body, bool withBody = true, const QByteArray& extraHeaders = {});

    std::function<MetricsSnapshot()> m_snapshot;
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients;
    QString m_error;
};
