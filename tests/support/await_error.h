#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>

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
