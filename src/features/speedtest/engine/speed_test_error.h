#pragma once

#include <QString>
#include <QUrl>

#include <stdexcept>

/// A speed-test failure of one of the kinds the controller tells apart.
class SpeedTestError : public std::runtime_error
{
public:
    enum class Kind { network, tls, http, timeout, other };
    SpeedTestError(Kind kind, const QString& message, QUrl url = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_url(std::move(url))
    {
    }
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QUrl url() const { return m_url; }

private:
    Kind m_kind;
    QString m_message;
    QUrl m_url;
};
