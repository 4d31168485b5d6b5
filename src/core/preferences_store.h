#pragma once

#include "core/atomic_file.h"
#include "core/clock.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

/// The persisted preferences: one JSON object in "preferences.json" in the data directory, with
/// typed values (booleans, integers, texts). Loaded once when opened; every change rewrites the
/// whole file through the atomic writer, changes being written in the order they were made.
/// A missing or unreadable file gives an empty store: every preference takes its default, and
/// an unreadable file is moved aside (kept) before the first change is written.
class PreferencesStore : public QObject
{
    Q_OBJECT
public:
    static constexpr char kFileName[] = "preferences.json";

    explicit PreferencesStore(const QString& dataDir, QObject* parent = nullptr);

    QString filePath() const { return m_path; }

    /// The value of `key` when it is present and of that type; absent otherwise.
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    bool contains(const QString& key) const { return m_values.contains(key); }

    /// Each change takes effect in memory at once and starts a save; the task finishes with
    /// whether that save reached the disk. Callers may drop it.
    QCoro::Task<bool> setBool(const QString& key, bool value);
    QCoro::Task<bool> setInt(const QString& key, qint64 value);
    QCoro::Task<bool> setString(const QString& key, const QString& value);
    QCoro::Task<bool> remove(const QString& key);

Q_SIGNALS:
    /// A save failed; the value stays in memory and the next change writes everything again.
    void saveFailed(const QString& error);

private:
    QCoro::Task<bool> save();

    QString m_path;
    QJsonObject m_values;
    bool m_keptUnreadable = false; ///< a file that could not be read is still at m_path
};

/// The start-up check of the preferences file in `dataDir`: a file that is not valid JSON, or
/// whose value is not a JSON object, is set aside (true). A missing file, one that cannot be
/// read or decoded as UTF-8, or a JSON object is left where it is (false).
bool setAsideDamagedPreferences(const QString& dataDir, const Clock& clock = systemClock());
