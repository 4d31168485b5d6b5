#pragma once

#include "desktop/host_channel.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

/// A native host for tests: records every call, answers, fails or lacks a handler per method
/// (no handler unless told otherwise), can hold calls of a method until released, and delivers
/// calls from the host to the program's handler.
class FakeHost : public QObject, public HostChannel
{
    Q_OBJECT
public:
    struct Call {
        QString method;
        QVariantMap arguments;
    };

    QCoro::Task<HostReply> invoke(const QString& method, const QVariantMap& arguments) override
    {
        calls << Call{method, arguments};
        if (onCall)
            onCall(method);
        if (held.contains(method))
            co_await qCoro(this, &FakeHost::released);
        co_return replies.value(method, HostReply::missing());
    }
    void setHandler(Handler handler) override { m_handler = std::move(handler); }

    /// The host calls the program.
    QCoro::Task<void> deliver(const QString& method, const QVariantMap& arguments = {})
    {
        return m_handler(method, arguments);
    }
    bool hasHandler() const { return bool(m_handler); }

    QStringList methods() const
    {
        QStringList names;
        for (const Call& call : calls)
            names << call.method;
        return names;
    }
    QList<QVariantMap> argumentsOf(const QString& method) const
    {
        QList<QVariantMap> found;
        for (const Call& call : calls) {
            if (call.method == method)
                found << call.arguments;
        }
        return found;
    }
    void release() { Q_EMIT released(); }

    QHash<QString, HostReply> replies;
    QSet<QString> held;
    std::function<void(const QString& method)> onCall;
    QList<Call> calls;

Q_SIGNALS:
    void released();

private:
    Handler m_handler;
};
