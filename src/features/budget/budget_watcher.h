#pragma once

#include "core/clock.h"
#include "desktop/usage_store.h"
#include "features/budget/data_budget.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

class PreferencesStore;

namespace budget {

/// The current cycle's use of the data budget.
struct CycleUse {
    qint64 used = 0;
    qint64 allowance = 0;
    qint64 left() const { return std::max<qint64>(0, allowance - used); }
};

/// How a warning reaches the user (a desktop notification, or the tray icon's message).
class Notifier
{
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString& title, const QString& body) = 0;
};

/// Keeps an eye on the data budget for the whole life of the process, window shown or not: the
/// current cycle's use against the allowance for the tray's row, and the 80 % and 100 %
/// warnings, each once per cycle, remembered across restarts. The only owner of which warnings
/// were given: it saves them whenever they change. Only use crossing a threshold warns; a
/// changed allowance, count or reset day settles which warnings count as given without
/// warning (a crossing that happened before the edit still warns, under the budget it crossed).
class BudgetWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckMs = 10'000;

    struct Sources {
        std::function<std::optional<DataBudget>()> budget;
        /// The stored days from one day to another, both included.
        std::function<QList<DailyUsage>(QDate from, QDate to)> usage;
        /// One network's days from one day to another (for a budget that counts one network).
        std::function<QList<DailyUsage>(const QString& network, QDate from, QDate to)> networkUsage;
        PreferencesStore* preferences = nullptr; ///< where the warnings given are kept
        Notifier* notifier = nullptr;
        /// Shows the tray's budget row, or removes it (none).
        std::function<void(const std::optional<QString>& row)> showRow;
        Clock clock = systemClock();
    };

    explicit BudgetWatcher(Sources sources, QObject* parent = nullptr);

    /// Looks now (the budget or the usage changed), and then every 10 s.
    void check();

    /// The current cycle's use against the allowance, read now; none without a budget.
    std::optional<CycleUse> currentUse() const;

    /// Which warnings the current cycle has had.
    const AlertState& alertState() const { return m_state; }

    /// "Budget: 3.2 GB of 10 GB (32 %)".
    static QString rowText(qint64 used, qint64 allowance);
    /// The warning for a threshold: its title and its text.
    static std::pair<QString, QString> warningText(Threshold threshold, qint64 used, qint64 allowance,
                                                   const Cycle& cycle, QDate today);

private:
    Sources m_sources;
    /// Whether two budgets count and limit the same use (none and none are the same).
    static bool sameLimits(const std::optional<DataBudget>& a, const std::optional<DataBudget>& b);
    /// The bytes of the current cycle that count against `plan`.
    qint64 usedIn(const DataBudget& plan) const;
    /// Warns of the thresholds of `plan` that `used` bytes crossed since the last look.
    void warnOfCrossings(const DataBudget& plan, qint64 used);
    void keep(const AlertState& state);

    AlertState m_state;
    std::optional<DataBudget> m_seenBudget; ///< the budget of the last look
    QTimer m_timer;
};

} // namespace budget
