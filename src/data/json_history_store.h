#pragma once

#include "core/clock.h"
#include "data/speed_test_result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

/// The speed-test history in "speed_tests.json": one compact JSON array of rows, oldest first.
/// Rows are kept as generic JSON objects, so keys this version does not know survive every
/// rewrite. Every change rewrites the whole file through the atomic writer, one rewrite at a time
/// in the order asked for; a damaged file is set aside and the history starts empty.
class JsonHistoryStore
{
public:
    static constexpr char kFileName[] = "speed_tests.json";

    enum class OnDamage { setAside, leaveAlone };

    /// Opens the history in `file`; never fails.
    static std::unique_ptr<JsonHistoryStore> open(const QString& file, OnDamage onDamage = OnDamage::setAside,
                                                  const Clock& clock = systemClock());

    /// Stores a result under a new id (one more than the largest) and answers the stored copy.
    /// Throws when a row's id is not a number (nothing changes) or when the rewrite fails (the
    /// row stays in memory for the next rewrite).
    QCoro::Task<SpeedTestResult> insert(SpeedTestResult result);
    /// Removes every row with that id; the file is rewritten even when none has it.
    QCoro::Task<void> remove(qint64 id);
    QCoro::Task<void> clear();
    /// Every result, newest first; throws for a row with a missing or wrongly typed value.
    QList<SpeedTestResult> all() const;

    /// The rows as stored, oldest first.
    const std::vector<nlohmann::ordered_json>& rows() const { return m_rows; }
    QString file() const { return m_file; }
    /// Why the file could not be read (it then counted as damaged), or empty.
    QString loadError() const { return m_loadError; }

private:
    explicit JsonHistoryStore(QString file) : m_file(std::move(file)) {}
    QCoro::Task<void> save();

    QString m_file;
    std::vector<nlohmann::ordered_json> m_rows;
    QString m_loadError;
};
