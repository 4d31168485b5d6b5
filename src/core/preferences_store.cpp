#include "core/preferences_store.h"

#include "core/app_dirs.h"
#include "core/app_log.h"
#include "core/json_numbers.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QStringDecoder>

#include <cmath>

namespace {

enum class ReadOutcome { missing, unreadable, notJson, notObject, object };

struct ReadResult {
    ReadOutcome outcome;
    QJsonObject object;
};

ReadResult readPreferences(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {ReadOutcome::missing, {}};
    if (!file.open(QIODevice::ReadOnly))
        return {ReadOutcome::unreadable, {}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ReadOutcome::unreadable, {}};
    // Text that is not UTF-8 counts as unreadable, not as damaged JSON: it is left alone.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    if (utf8.hasError())
        return {ReadOutcome::unreadable, {}};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {ReadOutcome::notJson, {}};
    if (!document.isObject())
        return {ReadOutcome::notObject, {}};
    return {ReadOutcome::object, document.object()};
}

} // namespace

PreferencesStore::PreferencesStore(const QString& dataDir, QObject* parent)
    : QObject(parent), m_path(QDir(dataDir).filePath(QString::fromLatin1(kFileName)))
{
    ReadResult read = readPreferences(m_path);
    if (read.outcome == ReadOutcome::object)
        m_values = std::move(read.object);
    // Left in place at start-up (it may be readable again later, or by hand), but never to be
    // written over: the first save moves it aside.
    m_keptUnreadable = read.outcome == ReadOutcome::unreadable;
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const
{
    return wholeNumber(m_values.value(key));
}

std::optional<QString> PreferencesStore::getString(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<bool> PreferencesStore::setBool(const QString& key, bool value)
{
    m_values.insert(key, value);
    return save();
}

QCoro::Task<bool> PreferencesStore::setInt(const QString& key, qint64 value)
{
    m_values.insert(key, value);
    return save();
}

QCoro::Task<bool> PreferencesStore::setString(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    return save();
}

QCoro::Task<bool> PreferencesStore::remove(const QString& key)
{
    m_values.remove(key);
    return save();
}

QCoro::Task<bool> PreferencesStore::save()
{
    QDir().mkpath(QFileInfo(m_path).path());
    if (std::exchange(m_keptUnreadable, false)) {
        AppLog::instance().w(QStringLiteral("Preferences: the unreadable %1 is set aside before the first save")
                                 .arg(QString::fromLatin1(kFileName)));
        setAsideDamaged(m_path);
    }
    // The content is taken now, so saves queued together land in the order of the changes.
    QFuture<WriteResult> write =
        writeFileAtomicallyAsync(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    QPointer<PreferencesStore> self(this);
    const WriteResult result = co_await write;
    if (!result && self)
        Q_EMIT self->saveFailed(result.error);
    co_return result.ok;
}

bool setAsideDamagedPreferences(const QString& dataDir, const Clock& clock)
{
    const QString path = QDir(dataDir).filePath(QString::fromLatin1(PreferencesStore::kFileName));
    const ReadOutcome outcome = readPreferences(path).outcome;
    if (outcome != ReadOutcome::notJson && outcome != ReadOutcome::notObject)
        return false;
    setAsideDamaged(path, clock);
    return true;
}
