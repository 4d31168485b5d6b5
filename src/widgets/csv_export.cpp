#include "widgets/csv_export.h"

#include "core/app_log.h"
#include "core/atomic_file.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPointer>

CsvExport::CsvExport(std::function<QString()> suggestedName, Content content, QObject* parent)
    : QObject(parent), m_suggestedName(std::move(suggestedName)), m_content(std::move(content))
{
}

QUrl CsvExport::suggestedFile() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(suggestedName()));
}

void CsvExport::save(const QUrl& file)
{
    // Returns at the coroutine's first suspension; the outcome arrives only through finished().
    runDetached(saveTo(file));
}

QCoro::Task<void> CsvExport::saveTo(QUrl file)
{
    if (!file.isLocalFile()) {
        //: %1 is the address the save dialog gave, of a place that is not a local file
        Q_EMIT finished(false, tr("Couldn’t export: %1 is not a file on this computer").arg(file.toDisplayString()));
        co_return;
    }
    const QString path = file.toLocalFile();
    const QString name = QFileInfo(path).fileName();
    m_saving = true;
    Q_EMIT savingChanged();
    QPointer<CsvExport> self(this);
    WriteResult written;
    try {
        // Tasks and futures are made before they are awaited: g++ 12 mishandles temporaries in co_await.
        QCoro::Task<QByteArray> making = m_content();
        const QByteArray content = co_await std::move(making);
        if (!self)
            co_return;
        QFuture<WriteResult> writing = writeFileAtomicallyAsync(path, content);
        written = co_await std::move(writing);
    } catch (const std::exception& error) {
        written = WriteResult::failure(QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT savingChanged();
    if (!written)
        AppLog::instance().w(QStringLiteral("Export to %1 failed: %2").arg(path, written.error));
    QString message;
    if (written)
        //: %1 is the name of the file saved
        message = tr("Saved %1").arg(name);
    else
        //: %1 is a file's name, %2 the reason it could not be written
        message = tr("Couldn’t save %1: %2").arg(name, written.error);
    Q_EMIT finished(written.ok, message);
}
