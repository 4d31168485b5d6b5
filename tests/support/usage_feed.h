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
            [this]() -> QCoro::Task<bool> { co_return m_hasMobile; },
            [this] { return m_budget; },
            [this] { return m_now; }});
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

    std::unique_ptr<UsageController> m_usage;
    std::map<QDate, DailyUsage> m_days;
    std::optional<budget::DataBudget> m_budget;
    QDateTime m_now;
    bool m_hold = false;
    bool m_hasMobile = false;
    int m_nextId = 0;
    QList<int> m_pending;
    QSet<int> m_released;
};
