#pragma once

#include <QHostAddress>
#include <QString>

#include <chrono>

/// The outcome of one timed TCP connect.
struct ConnectOutcome {
    qint64 micros = -1; ///< the connect time; negative on failure
    QString error;      ///< why it failed; empty when it was cancelled
};

/// One TCP connect, timed from the connect call to the moment the socket reports the connection
/// made; nothing is sent, and the socket is closed at once. Blocks the calling thread, so a probe
/// runs it away from the user interface's event loop: the figure then holds no event-loop delay.
/// When `cancelFd` (an eventfd or pipe end) becomes readable the attempt is abandoned and
/// answers a failure with an empty error.
ConnectOutcome timedConnect(const QHostAddress& address, quint16 port, std::chrono::milliseconds timeout,
                            int cancelFd = -1);
