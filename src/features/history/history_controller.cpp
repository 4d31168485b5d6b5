/*
 * Keeps a list of results in memory beside the store and signals after each replacement. Adding
 * and restoring wait for the store first, because the list needs the id that the insert gives;
 * removing and clearing change the list first and then wait.
 */
#include "features/history/history_controller.h"

#include "core/app_log.h"

HistoryController::HistoryController(JsonHistoryStore& store, QObject* parent) : QObject(parent), m_store(store)
{
    runDetached(load());
}

QCoro::Task<void> HistoryController::load()
{
    // Nothing here suspends and QCoro tasks start at once, so the list is filled before the
    // constructor returns.
    m_results = m_store.all();
    m_loaded = true;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<SpeedTestResult> HistoryController::add(SpeedTestResult result)
{
    const SpeedTestResult saved = co_await m_store.insert(std::move(result));
    QList<SpeedTestResult> results{saved};
    // Read after the wait, so changes made during the insert are kept. The new result goes in
    // front without sorting.
    results += m_results;
    m_results = std::move(results);
    Q_EMIT changed();
    co_return saved;
}

QCoro::Task<void> HistoryController::remove(SpeedTestResult result)
{
    if (!result.id)
        co_return;
    const qint64 id = *result.id;
    QList<SpeedTestResult> results = m_results;
    results.removeIf([id](const SpeedTestResult& r) { return r.id == id; });
    m_results = std::move(results);
    Q_EMIT changed(); // before the file is rewritten
    co_await m_store.remove(id);
}

QCoro::Task<void> HistoryController::restore(SpeedTestResult result)
{
    const SpeedTestResult saved = co_await m_store.insert(std::move(result));
    QList<SpeedTestResult> results = m_results;
    results << saved;
    // The sort is stable, so a restored result comes after others with the same timestamp.
    std::stable_sort(results.begin(), results.end(),
                     [](const SpeedTestResult& a, const SpeedTestResult& b) { return a.timestamp > b.timestamp; });
    m_results = std::move(results);
    Q_EMIT changed();
}

QCoro::Task<void> HistoryController::clear()
{
    m_results = {};
    Q_EMIT changed();
    co_await m_store.clear();
}

double HistoryController::average(double SpeedTestResult::*field) const
{
    if (m_results.isEmpty())
        return 0;
    double sum = 0;
    for (const SpeedTestResult& result : m_results)
        sum += result.*field;
    return sum / double(m_results.size());
}
