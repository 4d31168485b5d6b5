#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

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
