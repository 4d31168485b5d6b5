#pragma once

#include "data/json_history_store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

/// The stored speed-test results as the program sees them: newest first, kept in step with the
/// history store, replaced (never changed in place) and announced after every change.
class HistoryController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(double avgDownload READ avgDownload NOTIFY changed)
    Q_PROPERTY(double avgUpload READ avgUpload NOTIFY changed)
    Q_PROPERTY(double avgPing READ avgPing NOTIFY changed)

public:
    /// Starts loading at once; a history that cannot be listed is logged as an uncaught error.
    explicit HistoryController(JsonHistoryStore& store, QObject* parent = nullptr);

    QCoro::Task<void> load();
    /// Stores a new result; answers the stored copy with its id.
    QCoro::Task<SpeedTestResult> add(SpeedTestResult result);
    /// Removes a stored result (one without an id: nothing happens); the list changes first.
    QCoro::Task<void> remove(SpeedTestResult result);
    /// Stores a removed result again, under a new id, in its time order.
    QCoro::Task<void> restore(SpeedTestResult result);
    QCoro::Task<void> clear();

    const QList<SpeedTestResult>& results() const { return m_results; }
    bool loaded() const { return m_loaded; }
    int count() const { return int(m_results.size()); }
    double avgDownload() const { return average(&SpeedTestResult::download); }
    double avgUpload() const { return average(&SpeedTestResult::upload); }
    double avgPing() const { return average(&SpeedTestResult::ping); }

Q_SIGNALS:
    void changed();

private:
    double average(double SpeedTestResult::*field) const;

    JsonHistoryStore& m_store;
    QList<SpeedTestResult> m_results;
    bool m_loaded = false;
};
