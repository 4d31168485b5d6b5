#include "core/app_log.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QStringDecoder>
#include <QThread>

#include "core/date_pattern.h"

namespace {

constexpr auto kStampPattern = u"MM-dd HH:mm:ss.SSS";
const QString kLogFileName = QStringLiteral("app_log.txt");
const QString kToolkitLabel = QStringLiteral("Qt error");

QtMessageHandler previousHandler = nullptr;
thread_local bool insideHandler = false;

QString textOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void messageHook(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!insideHandler) {
        insideHandler = true;
        AppLog& log = AppLog::instance();
        auto record = [&log, type, message, category = QString::fromLatin1(context.category ? context.category : "")] {
            if (type == QtDebugMsg || type == QtInfoMsg)
                log.i(message);
            else
                log.e(kToolkitLabel + QStringLiteral(" (") + category + u')', message);
        };
        if (QThread::currentThread() == log.thread())
            record();
        else
            QMetaObject::invokeMethod(&log, record, Qt::QueuedConnection);
        insideHandler = false;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

AppLog& AppLog::instance()
{
    // Lives until the process ends; deliberately never destroyed so late messages still land.
    static AppLog* log = new AppLog;
    return *log;
}

AppLog::AppLog(Clock clock, QObject* parent) : QObject(parent), m_clock(std::move(clock))
{
    m_writeTimer.setSingleShot(true);
    connect(&m_writeTimer, &QTimer::timeout, this, &AppLog::write);
}

AppLog::~AppLog() = default;

void AppLog::init(const QString& dataDir)
{
    if (!QDir().mkpath(dataDir))
        return;
    const QString path = QDir(dataDir).filePath(kLogFileName);
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return;
        // A damaged byte in an old log must not silence this run's log: decode leniently.
        QString text = QString::fromUtf8(file.readAll());
        if (file.error() != QFileDevice::NoError)
            return;
        if (text.endsWith(u'\n'))
            text.chop(1);
        QStringList previous = text.isEmpty() ? QStringList{} : text.split(u'\n');
        if (previous.size() > kCarriedOverLines)
            previous = previous.mid(previous.size() - kCarriedOverLines);
        for (QString& line : previous) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            append(std::move(line));
        }
        append(QString::fromUtf16(kPreviousSessionMarker));
    }
    m_filePath = path;
}

void AppLog::installHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(messageHook);
}

void AppLog::i(const QString& message)
{
    log(u'I', message);
    scheduleWrite(kWriteDelayMs);
}

void AppLog::w(const QString& message)
{
    log(u'W', message);
    scheduleWrite(kWriteDelayMs);
}

void AppLog::e(const QString& message, const QString& error, const QString& stack)
{
    log(u'E', message + QStringLiteral(": ") + error);
    if (!stack.isEmpty()) {
        const QStringList pieces = stack.split(u'\n');
        for (qsizetype n = 0; n < pieces.size() && n < kMaxStackLines; ++n) {
            if (!pieces[n].trimmed().isEmpty())
                append(QStringLiteral("    ") + pieces[n]);
        }
    }
    scheduleWrite(0);
}

void AppLog::uncaught(std::exception_ptr error)
{
    e(QStringLiteral("Uncaught error"), textOf(error));
}

QStringList AppLog::lines() const
{
    return QStringList(m_buffer.begin(), m_buffer.end());
}

void AppLog::flushNow()
{
    if (m_writeTimer.isActive()) {
        m_writeTimer.stop();
        write();
    }
}

void AppLog::log(QChar level, const QString& message)
{
    for (const QString& piece : message.split(u'\n'))
        append(formatDatePattern(m_clock(), kStampPattern) + u' ' + level + u' ' + piece);
}

void AppLog::append(QString line)
{
    if (line.size() > kMaxLineLength) {
        line.truncate(kMaxLineLength);
        line += u'…';
    }
    m_buffer.push_back(std::move(line));
    while (m_buffer.size() > size_t(kMaxLines))
        m_buffer.pop_front();
}

void AppLog::scheduleWrite(int delayMs)
{
    if (m_filePath.isEmpty())
        return;
    m_writeTimer.start(delayMs);
}

void AppLog::write()
{
    QString text;
    for (const QString& line : m_buffer) {
        text += line;
        text += u'\n';
    }
    // A failed write is forgotten: the next one carries the whole buffer again.
    writeFileAtomicallyAsync(m_filePath, text.toUtf8());
}

void runDetached(QCoro::Task<void> task)
{
    (void)[](QCoro::Task<void> inner)->QCoro::Task<void>
    {
        try {
            co_await std::move(inner);
        } catch (...) {
            AppLog::instance().uncaught(std::current_exception());
        }
    }
    (std::move(task));
}
