#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

/// The outcome of a save: ok, or the reason it failed.
struct WriteResult {
    bool ok = true;
    QString error;

    static WriteResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

/// Replaces the file at `path` with `content` so that a crash or a full disk at any moment leaves
/// either the old file or the new one, never a mixture: writes `path.tmp`, flushes and fsyncs it,
/// renames it over `path` and fsyncs the directory. A new file keeps the permissions of the one it
/// replaces. On failure the old file is untouched, the temporary file removed and the reason
/// returned. Blocking: call it off the UI thread (see writeFileAtomicallyAsync).
WriteResult writeFileAtomically(const QString& path, const QByteArray& content);

/// Runs writeFileAtomically on the program's one file-writing thread. Saves run one after another
/// in the order they were asked for, so two saves of one file never interleave and the last one
/// asked for is the one that stays.
QFuture<WriteResult> writeFileAtomicallyAsync(const QString& path, const QByteArray& content);

/// Writes all of `size` bytes to the descriptor, going on after short writes and interruptions.
bool writeAllToFd(int fd, const char* data, qsizetype size);

/// Blocks until every save asked for so far has finished (used on the way out, and by tests).
void waitForPendingWrites();
