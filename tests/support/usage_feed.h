#pragma once

#include "features/usage/usage_controller.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QSet>

#include <map>
#include <memory>

/// A usage controller over stored days the test writes, on a clock the test sets, whose answers
/// the test may hold back and release one by one (to see late answers of superseded loads).
/// Usable from C++ and, registered by the test runner, from QML.
class UsageFeed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UsageController* usage READ usage NOTIFY usageChanged)
    Q_PROPERTY(bool holdAnswers MEMBER m_hold)
    Q_PROPERTY(bool hasMobile MEMBER m_hasMobile)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(int requests READ requests NOTIFY pendingChanged)

public:
    using QObject::QObject;

    UsageController* usage() const { return m_usage.get(); }
    int pending() const { return int(m_pending.size()); }
    int requests() const { return m_nextId; }

    /// A new controller whose clock reads noon of `day` ("yyyy-MM-dd"); no budget.
    Q_INVOKABLE void start(const QString& day) { start(day, std::nullopt); }
    void start(const QString& day, std::optional<budget::DataBudget> plan)
    {
        setToday(day);
        m_budget = plan;
        m_usage = std::make_unique<UsageController>(UsageController::Sources{
            [this](QDate from, QDate to) { return answer(from, to); },
            [this](QString network, QDate from, QDate to) -> QCoro::Task<QList<DailyUsage>> {
                co_return networkDays(network, from, to);
            },
            [this](QDate from, QDate to) -> QCoro::Task<QList<NetworkTotal>> { co_return networkTotals(from, to); },
            [this]() -> QCoro::Task<bool> { co_return m_hasMobile; },
            [this] { return m_budget; },
            [this] { return m_now; },
            [this](QString network, QDate from, QDate to) -> QCoro::Task<QList<UsageExportRow>> {
                co_return exportRows(network, from, to);
            }});
        Q_EMIT usageChanged();
    }
    Q_INVOKABLE void setToday(const QString& day)
    {
        m_now = QDateTime(QDate::fromString(day, Qt::ISODate), QTime(12, 0));
    }
    Q_INVOKABLE void setDay(const QString& day, double mobileRx, double mobileTx, double wifiRx, double wifiTx)
    {
        m_days[QDate::fromString(day, Qt::ISODate)] = {day, qint64(wifiRx), qint64(wifiTx), qint64(mobileRx),
                                                       qint64(mobileTx)};
    }
    Q_INVOKABLE void clearDays() { m_days.clear(); }
    /// A network's bytes on a day; they count on its kind's side ("mobile", else Wi‑Fi & Ethernet).
    /// The day's totals are the test's to set with setDay.
    Q_INVOKABLE void setNetworkDay(const QString& day, const QString& id, const QString& name, const QString& type,
                                   double rx, double tx)
    {
        m_networks[id] = KnownNetwork{id, name, type};
        m_networkDays[{QDate::fromString(day, Qt::ISODate), id}] = {qint64(rx), qint64(tx)};
    }
    /// Answers the held request that came `index`-th among those still held.
    Q_INVOKABLE void release(int index)
    {
        if (index < 0 || index >= m_pending.size())
            return;
        m_released.insert(m_pending.takeAt(index));
        Q_EMIT pendingChanged();
        Q_EMIT releasedOne();
    }
    void setBudget(std::optional<budget::DataBudget> plan) { m_budget = plan; }

Q_SIGNALS:
    void usageChanged();
    void pendingChanged();
    void releasedOne();

private:
    QCoro::Task<QList<DailyUsage>> answer(QDate from, QDate to)
    {
        const int id = m_nextId++;
        if (m_hold) {
            m_pending.append(id);
            Q_EMIT pendingChanged();
            while (!m_released.contains(id))
                co_await qCoro(this, &UsageFeed::releasedOne);
        } else {
            Q_EMIT pendingChanged();
        }
        QList<DailyUsage> days;
        for (auto it = m_days.lower_bound(from); it != m_days.end() && it->first <= to; ++it)
            days.append(it->second);
        co_return days;
    }

    QList<DailyUsage> networkDays(const QString& network, QDate from, QDate to) const
    {
        const bool mobile = m_networks.count(network) && m_networks.at(network).type == u"mobile";
        QList<DailyUsage> days;
        for (const auto& [key, bytes] : m_networkDays) {
            if (key.second != network || key.first < from || key.first > to)
                continue;
            DailyUsage day{key.first.toString(Qt::ISODate)};
            (mobile ? day.mobileRx : day.wifiRx) = bytes.first;
            (mobile ? day.mobileTx : day.wifiTx) = bytes.second;
            days.append(day);
        }
        return days;
    }
    /// Each network's days (no rest: the test's days hold only what its networks hold).
    QList<UsageExportRow> exportRows(const QString& network, QDate from, QDate to) const
    {
        QList<UsageExportRow> rows;
        for (const auto& [key, bytes] : m_networkDays) {
            if ((!network.isEmpty() && key.second != network) || key.first < from || key.first > to)
                continue;
            const KnownNetwork& known = m_networks.at(key.second);
            rows.append({key.first.toString(Qt::ISODate), known, known.type == u"mobile", bytes.first, bytes.second});
        }
        return rows;
    }
    QList<NetworkTotal> networkTotals(QDate from, QDate to) const
    {
        QList<NetworkTotal> totals;
        for (const auto& [id, network] : m_networks) {
            NetworkTotal total{network};
            for (const DailyUsage& day : networkDays(id, from, to)) {
                total.rx += day.wifiRx + day.mobileRx;
                total.tx += day.wifiTx + day.mobileTx;
            }
            if (total.total() > 0)
                totals.append(total);
        }
        std::stable_sort(totals.begin(), totals.end(),
                         [](const NetworkTotal& a, const NetworkTotal& b) { return a.total() > b.total(); });
        return totals;
    }

    std::unique_ptr<UsageController> m_usage;
    std::map<QDate, DailyUsage> m_days;
    std::map<QString, KnownNetwork> m_networks;
    std::map<std::pair<QDate, QString>, std::pair<qint64, qint64>> m_networkDays;
    std::optional<budget::DataBudget> m_budget;
    QDateTime m_now;
    bool m_hold = false;
    bool m_hasMobile = false;
    int m_nextId = 0;
    QList<int> m_pending;
    QSet<int> m_released;
};
