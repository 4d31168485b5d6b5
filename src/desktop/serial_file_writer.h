#pragma once

#include "core/atomic_file.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

/// Saves one file through the atomic writer from the UI thread, one write at a time, and only
/// when its content changed. A save asked for while another is writing waits for it; a save
/// reports success only once everything marked before it was asked for is on disk; a failed
/// write marks the content for the next save.
class SerialFileWriter
{
public:
    explicit SerialFileWriter(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }
    bool isDirty() const { return m_dirty; }
    void markDirty() { m_dirty = true; }
    /// Writes what `encode` gives (called once the writer is free) when something is marked.
    QCoro::Task<WriteResult> save(std::function<QByteArray()> encode);

private:
    QString m_path;
    bool m_dirty = false;
    std::optional<QFuture<WriteResult>> m_writing;
};
