#include "desktop/serial_file_writer.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>

QCoro::Task<WriteResult> SerialFileWriter::save(std::function<QByteArray()> encode)
{
    // Wait out a save that is writing; another may have started meanwhile, so look again.
    while (m_writing && m_writing->isRunning()) {
        QFuture<WriteResult> running = *m_writing;
        co_await running;
    }
    if (m_writing && !m_writing->result())
        m_dirty = true; // the last write failed: what it carried must be written again
    if (!m_dirty)
        co_return WriteResult{};

    const QByteArray text = encode();
    m_dirty = false;
    QDir().mkpath(QFileInfo(m_path).path());
    QFuture<WriteResult> write = writeFileAtomicallyAsync(m_path, text);
    m_writing = write;
    const WriteResult result = co_await write;
    if (!result)
        m_dirty = true;
    co_return result;
}
