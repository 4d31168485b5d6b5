#include "core/http_request.h"

#include <QNetworkReply>

QNetworkRequest httpRequest(const QUrl& url, const QByteArray& userAgent, BodyEncoding encoding)
{
    QNetworkRequest request(url);
    request.setRawHeader("user-agent", userAgent);
    if (encoding == BodyEncoding::identity)
        request.setRawHeader("accept-encoding", "identity");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

ReplyDeadline::ReplyDeadline(QNetworkReply* reply, std::chrono::milliseconds first, std::function<void()> onExpired)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, reply, [this, reply, onExpired = std::move(onExpired)] {
        m_expired = true;
        if (onExpired)
            onExpired();
        else
            reply->abort();
    });
    m_timer.start(first);
}
