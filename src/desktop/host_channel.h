#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

/// The channel of the tray meter and the window ("menu", "setTrayText", …).
inline constexpr char kDesktopChannelName[] = "korvane/desktop";
/// The channel of the host's commands to the window ("command").
inline constexpr char kMeterChannelName[] = "korvane/meter";

/// How the native host answered one call.
struct HostReply {
    enum class Status {
        answered,       ///< the host handled the call; `value` is its answer (may be null)
        notImplemented, ///< the host has no handler for this method
        failed,         ///< the host reported an error; `error` is its message
    };
    Status status = Status::notImplemented;
    QVariant value;
    QString error;

    static HostReply answer(QVariant value = {}) { return {Status::answered, std::move(value), {}}; }
    static HostReply missing() { return {}; }
    static HostReply failure(QString message) { return {Status::failed, {}, std::move(message)}; }
};

/// A named message channel to the native host ("korvane/desktop", "korvane/meter"): a call is a
/// method name and a string-keyed map of plain values, both ways. The window and tray host
/// implements it; tests use a fake.
class HostChannel
{
public:
    /// What the program does with a call from the host. The answer to the host is always none.
    using Handler = std::function<QCoro::Task<void>(const QString& method, const QVariantMap& arguments)>;

    virtual ~HostChannel() = default;

    /// Calls the host. Errors other than the host's own (a broken channel) are thrown.
    virtual QCoro::Task<HostReply> invoke(const QString& method, const QVariantMap& arguments = {}) = 0;
    /// Installs the program's handler for calls from the host (replacing any earlier one).
    virtual void setHandler(Handler handler) = 0;
};

/// The channel when there is no native host: every call goes unanswered, nothing ever calls in.
class NoHostChannel : public HostChannel
{
public:
    QCoro::Task<HostReply> invoke(const QString&, const QVariantMap&) override { co_return HostReply::missing(); }
    void setHandler(Handler) override {}
};
