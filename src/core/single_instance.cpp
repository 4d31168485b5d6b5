#include "core/single_instance.h"

#include "core/app_log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxRequestBytes = 1 << 20;
/// Connections served at once; a peer holding more loses its oldest ones, never the listener.
constexpr qsizetype kMaxClients = 32;
/// How long a connection may take to send its request line.
constexpr int kRequestTimeoutMs = 5000;

QJsonObject failure(const QString& why)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}};
}

/// Only processes of the same user may talk to the instance.
bool peerIsThisUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == ::getuid();
}

QByteArray line(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent)
    : QObject(parent), m_dataDir(QDir(dataDir).absolutePath())
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString& dataDir)
{
    // Named after the data directory, so separate data directories (tests) never meet.
    const QByteArray id =
        QCryptographicHash::hash(QFile::encodeName(QDir(dataDir).absolutePath()), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/korvane-") + QString::fromLatin1(id) + QStringLiteral(".sock");
    return QDir::tempPath() + QStringLiteral("/korvane-%1-").arg(::getuid()) + QString::fromLatin1(id) +
           QStringLiteral(".sock");
}

QString SingleInstance::runtimeLockPath(const QString& dataDir)
{
    QString path = socketPath(dataDir);
    path.chop(int(std::char_traits<char>::length(".sock")));
    return path + QStringLiteral(".lock");
}

bool SingleInstance::acquire()
{
    QString lockPath = m_dataDir + QStringLiteral("/korvane.lock");
    if (!QDir().mkpath(m_dataDir)) {
        // Korvane still runs, keeping settings, usage and history in memory; the lock moves
        // next to the socket, where a second launch without the folder looks for it too.
        m_warning = QStringLiteral("Couldn’t create the data folder ") + m_dataDir +
                    QStringLiteral(": nothing will be saved this session");
        lockPath = runtimeLockPath(m_dataDir);
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(0); // a live holder keeps its lock however long it runs
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError)
            //: %1: the file's path.
            m_error = tr("Couldn’t create the lock file %1").arg(lockPath);
        m_lock.reset();
        return false;
    }
    // We hold the lock, so a socket file left behind belongs to a process that is gone.
    const QString path = socketPath(m_dataDir);
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(path))
        //: %1: the path of the socket other launches of Korvane talk to; %2: why.
        m_error = tr("Couldn’t listen on %1: %2").arg(path, m_server.errorString());
    return true;
}

void SingleInstance::handle(const QString& name, Handler handler)
{
    handleAsync(name, [handler = std::move(handler)](QJsonObject request) -> QCoro::Task<QJsonObject> {
        co_return handler(request);
    });
}

void SingleInstance::handleAsync(const QString& name, AsyncHandler handler)
{
    m_handlers.insert(name, std::move(handler));
}

void SingleInstance::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(*socket)) {
        socket->abort();
        return;
    }
    // Connections already answered are closing by themselves: only waiting ones count.
    m_clients.removeIf([](const QPointer<QLocalSocket>& client) {
        return !client || client->state() != QLocalSocket::ConnectedState;
    });
    while (m_clients.size() >= kMaxClients) {
        if (QLocalSocket* oldest = m_clients.takeFirst())
            oldest->abort();
    }
    m_clients.append(socket);
    // Only the request has to come in time: an answer may take longer (a save to disk).
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
        if (socket->state() == QLocalSocket::ConnectedState && !socket->canReadLine() &&
            !socket->property("requestRead").toBool())
            socket->abort();
    });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequestBytes)
                socket->abort();
            return;
        }
        socket->setProperty("requestRead", true);
        const std::optional<QJsonObject> request = requestOf(socket->readLine());
        if (!request)
            return answer(socket, failure(QStringLiteral("not a request")));
        const auto handler = m_handlers.constFind(request->value(QStringLiteral("request")).toString());
        if (handler == m_handlers.constEnd())
            return answer(socket, failure(QStringLiteral("unknown request")));
        runDetached(answerLater(socket, *handler, *request));
    });
}

std::optional<QJsonObject> SingleInstance::requestOf(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

void SingleInstance::answer(QLocalSocket* socket, const QJsonObject& answer)
{
    socket->write(line(answer));
    socket->disconnectFromServer();
}

QCoro::Task<void> SingleInstance::answerLater(QPointer<QLocalSocket> socket, AsyncHandler handler, QJsonObject request)
{
    QJsonObject reply;
    try {
        QCoro::Task<QJsonObject> answering = handler(std::move(request));
        reply = co_await std::move(answering);
    } catch (const std::exception& error) {
        reply = failure(QString::fromUtf8(error.what()));
    }
    if (socket) // the asker may have gone meanwhile
        answer(socket, reply);
}

std::optional<QJsonObject> SingleInstance::send(const QString& dataDir, const QJsonObject& request, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    // The running instance may be starting up and not listening yet: keep trying a little while.
    while (true) {
        socket.connectToServer(socketPath(dataDir));
        if (socket.waitForConnected(qMax(1, timeoutMs - int(clock.elapsed()))))
            break;
        if (clock.elapsed() >= timeoutMs)
            return std::nullopt;
        QThread::msleep(50);
    }
    socket.write(line(request));
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    while (!socket.canReadLine()) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return std::nullopt;
    }
    const QJsonDocument answer = QJsonDocument::fromJson(socket.readLine());
    if (!answer.isObject())
        return std::nullopt;
    return answer.object();
}
