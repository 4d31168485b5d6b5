#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkReply;

/// How a body is taken: decompressed by Qt, or byte for byte as it crosses the network (what is
/// counted, hashed or measured).
enum class BodyEncoding { any, identity };

/// A request as Korvane sends it: its own User-Agent and HTTP/1.1 (a multiplexed HTTP/2 stream
/// would share its connection with the counting). Certificates are verified, always.
QNetworkRequest httpRequest(const QUrl& url, const QByteArray& userAgent, BodyEncoding encoding = BodyEncoding::any);

/// The time-out Qt 6.4 lacks on a reply: a deadline that starts at once (the connect), that the
/// caller moves at each step (request sent, response head, each piece of the body), and that
/// aborts the reply when it runs out, unless `onExpired` is given to do something else. Lives
/// on the caller's stack while it waits for the reply.
class ReplyDeadline
{
public:
    ReplyDeadline(QNetworkReply* reply, std::chrono::milliseconds first, std::function<void()> onExpired = {});
    ReplyDeadline(const ReplyDeadline&) = delete;
    ReplyDeadline& operator=(const ReplyDeadline&) = delete;

    void restart(std::chrono::milliseconds next) { m_timer.start(next); }
    void stop() { m_timer.stop(); }
    bool expired() const { return m_expired; }

private:
    QTimer m_timer;
    bool m_expired = false;
};
