#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

/// Keeps one window process per user and data directory: the first holds a lock file in the
/// data directory for its whole life and answers requests on a local socket that only the same
/// user can reach; a later launch finds the lock taken and hands its request to the first.
/// A lock left by a process that no longer runs is taken over.
///
/// Requests are one JSON object per line with a "request" name; the answer is one JSON object
/// per line, {"ok": true, …} or {"ok": false, "error": "…"}.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<QJsonObject(const QJsonObject& request)>;
    using AsyncHandler = std::function<QCoro::Task<QJsonObject>(QJsonObject request)>;

    explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Takes the lock and starts listening. False when another process holds the lock (or the
    /// lock cannot be made; `error()` then says why).
    bool acquire();
    QString error() const { return m_error; }
    /// What went wrong without stopping the start: the data folder could not be made.
    QString warning() const { return m_warning; }

    /// Answers requests named `name` (on the UI thread). Unknown names get an error answer.
    void handle(const QString& name, Handler handler);
    /// The same for an answer that takes waiting for; an error it throws is the answer's error.
    void handleAsync(const QString& name, AsyncHandler handler);

    /// Sends one request to the running instance for `dataDir` and waits for its answer.
    static std::optional<QJsonObject> send(const QString& dataDir, const QJsonObject& request, int timeoutMs = 3000);

    /// Where the socket for `dataDir` lives: in $XDG_RUNTIME_DIR when there is one.
    static QString socketPath(const QString& dataDir);
    /// The request a line holds: a JSON object, or none.
    static std::optional<QJsonObject> requestOf(const QByteArray& line);
    /// Where the lock lives when the data folder cannot be made: beside the socket.
    static QString runtimeLockPath(const QString& dataDir);

private:
    void serve(QLocalSocket* socket);
    static void answer(QLocalSocket* socket, const QJsonObject& answer);
    static QCoro::Task<void> answerLater(QPointer<QLocalSocket> socket, AsyncHandler handler, QJsonObject request);

    QString m_dataDir;
    QString m_error;
    QString m_warning;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    QHash<QString, AsyncHandler> m_handlers;
    QList<QPointer<QLocalSocket>> m_clients;
};
