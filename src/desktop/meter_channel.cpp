/*
 * Turns typed calls into named requests to the meter and their loose answers back into typed
 * results. The calls go through one private helper, which yields nothing when there is no meter,
 * and each caller picks its own fallback for that. Errors pass on to the caller, except in the few
 * methods that catch them. In the other direction, commands from the host are handed to a receiver
 * that can be set at any time.
 */
#include "desktop/meter_channel.h"

#include "core/format.h"

#include <stdexcept>

namespace {

// Throws when the map cannot be read as a day, so a malformed answer is not mistaken for a day
// without traffic.
DailyUsage usageFrom(const QVariant& value)
{
    const std::optional<DailyUsage> usage = DailyUsage::fromMap(value.toMap());
    if (!usage)
        throw std::invalid_argument("the meter answered a malformed day");
    return *usage;
}

} // namespace

// Both parameters are references, so a caller must await the task in the same expression that
// creates it; temporaries passed in then live until the answer is there.
QCoro::Task<std::optional<QVariant>> MeterChannel::request(const QString& method, const QVariantMap& arguments)
{
    if (!m_meter)
        co_return std::nullopt;
    co_return co_await m_meter->handle(method, arguments);
}

QCoro::Task<bool> MeterChannel::start()
{
    const auto answer = co_await request(QStringLiteral("startMeter"));
    co_return answer && answer->toBool();
}

QCoro::Task<void> MeterChannel::stop()
{
    co_await request(QStringLiteral("stopMeter"));
}

QCoro::Task<void> MeterChannel::setConfig(QVariantMap config)
{
    co_await request(QStringLiteral("setConfig"), config);
}

QCoro::Task<bool> MeterChannel::isRunning()
{
    const auto answer = co_await request(QStringLiteral("isMeterRunning"));
    co_return answer && answer->toBool();
}

QCoro::Task<DailyUsage> MeterChannel::today()
{
    const auto answer = co_await request(QStringLiteral("getToday"));
    // Without an answer the record carries just today's key, taken from the system's local date.
    if (!answer)
        co_return DailyUsage{dayKey(QDate::currentDate())};
    co_return usageFrom(*answer);
}

QCoro::Task<QList<DailyUsage>> MeterChannel::usage(QDate from, QDate to)
{
    const QVariantMap range{{QStringLiteral("from"), dayKey(from)}, {QStringLiteral("to"), dayKey(to)}};
    const auto answer = co_await request(QStringLiteral("getUsage"), range);
    QList<DailyUsage> days;
    if (answer) {
        // One malformed day throws and so fails the whole range, while a missing answer gives an
        // empty list.
        for (const QVariant& day : answer->toList())
            days << usageFrom(day);
    }
    co_return days;
}

QCoro::Task<void> MeterChannel::clearUsage()
{
    co_await request(QStringLiteral("clearUsage"));
}

QCoro::Task<bool> MeterChannel::launchAtLogin()
{
    const auto answer = co_await request(QStringLiteral("getLaunchAtLogin"));
    co_return answer && answer->toBool();
}

QCoro::Task<bool> MeterChannel::setLaunchAtLogin(bool enabled)
{
    const QVariantMap arguments{{QStringLiteral("enabled"), enabled}};
    const auto answer = co_await request(QStringLiteral("setLaunchAtLogin"), arguments);
    co_return answer && answer->toBool();
}

// These three turn any error into their fallback. (The result is set in the handler and returned
// after it: g++ 12 mishandles co_return inside a handler.)

QCoro::Task<QVariantMap> MeterChannel::deviceInfo()
{
    QVariantMap info;
    try {
        if (const auto answer = co_await request(QStringLiteral("getDeviceInfo")))
            info = answer->toMap();
    } catch (...) {
        info.clear();
    }
    co_return info;
}

QCoro::Task<QString> MeterChannel::nativeLogs()
{
    QString logs;
    try {
        if (const auto answer = co_await request(QStringLiteral("getNativeLogs")))
            logs = answer->toString();
    } catch (...) {
        logs.clear();
    }
    co_return logs;
}

// Only a missing answer becomes "other"; an error from the request is thrown on to the caller.
QCoro::Task<QString> MeterChannel::networkType()
{
    const auto answer = co_await request(QStringLiteral("getNetworkType"));
    co_return answer ? answer->toString() : QStringLiteral("other");
}

QCoro::Task<bool> MeterChannel::hasMobileData()
{
    if (m_hasMobileData)
        co_return *m_hasMobileData;
    bool mobile = false;
    try {
        const auto answer = co_await request(QStringLiteral("hasMobileData"));
        mobile = answer && answer->toBool();
    } catch (...) {
        mobile = false;
    }
    // A missing or failed answer is stored as false too, so later calls do not ask again.
    if (!m_hasMobileData) // a call that overlapped may have answered first: keep that one
        m_hasMobileData = mobile;
    co_return *m_hasMobileData;
}

// `text` is copied into the arguments before the first wait, and not read through the reference
// after that.
QCoro::Task<bool> MeterChannel::shareText(const QString& text, std::optional<QRectF> anchor)
{
    QVariantMap arguments{{QStringLiteral("text"), text},
                          {QStringLiteral("subject"), QStringLiteral("Korvane")},
                          {QStringLiteral("title"), QStringLiteral("Share Korvane")}};
    // The rectangle travels as left, top, width, height: one at (10, 20) sized 30 by 40 becomes
    // [10, 20, 30, 40]. Without an anchor the key is left out.
    if (anchor) {
        arguments.insert(QStringLiteral("anchor"),
                         QVariantList{anchor->left(), anchor->top(), anchor->width(), anchor->height()});
    }
    const auto answer = co_await request(QStringLiteral("shareText"), arguments);
    co_return answer && answer->toBool();
}

QCoro::Task<void> MeterChannel::checkForUpdates()
{
    co_await request(QStringLiteral("checkForUpdates"));
}

void MeterChannel::listenToNative(HostChannel& meterChannel)
{
    // Sets the flag and reads its old value in one step, so a later call does nothing even with a
    // different channel.
    if (std::exchange(m_listening, true))
        return;
    // The handler keeps `this`, so this object must outlive the channel's use of it. The receiver
    // is looked up at each command, and a command arriving while none is set is dropped.
    meterChannel.setHandler([this](const QString& method, const QVariantMap& arguments) -> QCoro::Task<void> {
        if (method == u"command" && m_receiver) {
            // The argument is read as a double and cut to an int: 2.7 gives 2, and a missing one
            // gives 0.
            m_receiver(arguments.value(QStringLiteral("name")).toString(),
                       int(arguments.value(QStringLiteral("arg"), 0).toDouble()));
        }
        // Makes the lambda a coroutine, so it returns a task although it waits for nothing.
        co_return;
    });
}
