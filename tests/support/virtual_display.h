#pragma once

#include "support/private_bus.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

/// A virtual X display of the test's own (Xvfb), ended with the test. Xvfb picks a free number
/// itself: one in use may show only in another root's /tmp or as an abstract socket.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Starts it; whether it runs.
    bool start()
    {
        endWithTheTest(m_server);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        if (!m_server.waitForStarted())
            return false;
        for (QDeadlineTimer deadline(10000); !m_server.canReadLine() && !deadline.hasExpired();)
            m_server.waitForReadyRead(100);
        const QByteArray number = m_server.readLine().trimmed();
        m_name = QStringLiteral(":") + QString::fromLatin1(number);
        return !number.isEmpty();
    }
    /// Its name, for DISPLAY (":3").
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};
