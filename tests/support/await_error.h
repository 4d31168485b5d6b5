#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

/// Waits for a task that may throw and answers the error's text, or "" when it succeeded.
/// (QCoro's waitFor never returns for a task that throws, so the error is caught inside a
/// coroutine of its own.)
inline QString errorOf(QCoro::Task<void> task)
{
    QString message = QStringLiteral("(not finished)");
    auto watch = [](QCoro::Task<void> inner, QString& out) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
            out.clear();
        } catch (const std::exception& error) {
            out = QString::fromUtf8(error.what());
        }
    };
    QCoro::waitFor(watch(std::move(task), message));
    return message;
}

/// A task's value, or the text of what it threw.
template <typename T> struct Settled {
    std::optional<T> value;
    QString error;
};

/// Waits for a task that answers a value or throws (see errorOf).
template <typename T> Settled<T> settle(QCoro::Task<T> task)
{
    Settled<T> settled;
    auto watch = [](QCoro::Task<T> inner, Settled<T>& out) -> QCoro::Task<void> {
        try {
            out.value = co_await std::move(inner);
        } catch (const std::exception& error) {
            out.error = QString::fromUtf8(error.what());
        }
    };
    QCoro::waitFor(watch(std::move(task), settled));
    return settled;
}

/// Waits for a task and answers its value; what it throws is thrown again here, where Qt Test
/// reports it as a failure of the test function instead of waiting for ever.
template <typename T> T awaited(QCoro::Task<T> task)
{
    Settled<T> settled = settle(std::move(task));
    if (!settled.value)
        throw std::runtime_error(settled.error.toStdString());
    return std::move(*settled.value);
}

inline void awaited(QCoro::Task<void> task)
{
    const QString error = errorOf(std::move(task));
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}
