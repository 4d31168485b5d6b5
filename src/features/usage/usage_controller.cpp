#include "features/usage/usage_controller.h"

#include "core/app_log.h"
#include "core/format.h"
#include "core/kept_call.h"
#include "features/usage/usage_figures.h"

#include <QPointer>

namespace {

// choosePeriod() and setFilter() convert between these enums with a plain cast, so their numbers
// must agree; these checks stop the build when the compared values drift apart.
static_assert(int(UsageController::Period::Custom) == int(UsagePeriod::custom));
static_assert(int(UsageController::Filter::Wifi) == int(NetFilter::wifi));

} // namespace

// The query takes its clock from m_sources because sources has been moved from by then.
UsageController::UsageController(Sources sources, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)),
      m_query(UsageQuery::initial(m_sources.clock)),
      m_export(
          [this] {
              const DateRange range = m_query.range();
              return QStringLiteral("korvane-usage-%1-to-%2.csv").arg(dayKey(range.start), dayKey(range.end));
          },
          [this]() -> QCoro::Task<QByteArray> {
              // Nothing of `this` is read after the first suspension: the page may be gone by then.
              const DateRange range = m_query.range();
              QList<UsageExportRow> rows;
              if (m_sources.usageByNetwork)
                  rows = co_await callKept(m_sources.usageByNetwork, m_network, range.start, range.end);
              co_return usageCsv(rows);
          })
{
    // The timer is only set up here; setPageVisible() starts it. rebuild() gives the models and
    // sums a consistent empty state before the first load answers.
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &UsageController::refresh);
    m_budget = m_sources.budget ? m_sources.budget() : std::nullopt;
    rebuild();
    runDetached(load(false));
    if (m_sources.hasMobileData)
        runDetached(askHasMobile());
}

UsageController::~UsageController() = default;

void UsageController::setView(View view)
{
    if (view == m_view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

QString UsageController::averageLabel() const
{
    //: In the summary card's legend: the mean data used per month (or per day) of the period.
    return m_query.groupByMonth() ? tr("Monthly average") : tr("Daily average");
}

// m_selected is -1 when no bar is picked. The range test must hold before headline() uses it as an
// index.
bool UsageController::headlineSelected() const
{
    return m_selected >= 0 && m_selected < m_buckets.size() && m_grandTotal > 0;
}

QString UsageController::headline() const
{
    if (m_grandTotal <= 0)
        return tr("No usage recorded in this period");
    if (!headlineSelected())
        //: Above the usage chart, while no bar (a day or a month) is selected.
        return tr("Click a bar for details");
    return headlineOf(m_buckets[m_selected], effective());
}

QString UsageController::budgetText() const
{
    if (!m_budget)
        return {};
    //: The data budget: %1 the data used so far in the budget's cycle (a month, from its reset
    //: day), %2 the allowance ("Used 3.2 GB of 10 GB this cycle").
    return tr("Used %1 of %2 this cycle").arg(formatBytes(double(m_budgetUsed)), formatBytes(double(m_budget->allowance)));
}

QString UsageController::budgetDaysText() const
{
    if (!m_budget)
        return {};
    const qint64 left = m_cycle.daysLeft(m_query.today());
    if (left <= 1)
        //: The data budget's cycle ends today: its count starts from nothing tomorrow.
        return tr("Starts over tomorrow");
    //: The days left in the data budget's cycle (2 or more).
    return tr("%n days left", nullptr, int(left));
}

// Only the start is compared: showCycle() ends its range today while the cycle is still running,
// so the end need not be the cycle's last day.
bool UsageController::showingCycle() const
{
    return m_budget && m_query.period() == UsagePeriod::custom && m_query.custom()
           && m_query.custom()->start == m_cycle.first;
}

QString UsageController::firstPickableKey() const
{
    return dayKey(firstPickable());
}

QString UsageController::lastPickableKey() const
{
    return dayKey(lastPickable());
}

QString UsageController::customStartKey() const
{
    return m_query.period() == UsagePeriod::custom ? dayKey(m_query.range().start) : QString();
}

QString UsageController::customEndKey() const
{
    return m_query.period() == UsagePeriod::custom ? dayKey(m_query.range().end) : QString();
}

void UsageController::pickCustomKeys(const QString& start, const QString& end)
{
    // Text that is not an ISO date gives an invalid QDate, which pickCustom() logs and ignores.
    pickCustom(QDate::fromString(start, Qt::ISODate), QDate::fromString(end, Qt::ISODate));
}

void UsageController::choosePeriod(Period period)
{
    if (period == Period::Custom)
        return; // the view opens the range picker, which calls pickCustom
    setQuery(m_query.withPeriod(UsagePeriod(period)));
}

void UsageController::pickCustom(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid()) {
        AppLog::instance().w(QStringLiteral("Usage: a custom range with an invalid day was ignored"));
        return;
    }
    if (end < start)
        std::swap(start, end);
    // The picker's limits hold whatever asks: no future days, nothing before its first day.
    start = std::max(start, firstPickable());
    end = std::min(end, lastPickable());
    // Limiting the days can turn the range round: one wholly in the future keeps its start but has
    // its end pulled back to the last pickable day. Such a range has no day to show and is
    // dropped.
    if (end < start)
        return;
    setQuery(m_query.withCustom({start, end}));
}

void UsageController::showCycle()
{
    if (!m_budget)
        return;
    // Worked out anew because m_cycle dates from the last load, and a new cycle may have begun
    // since.
    m_cycle = budget::cycleContaining(m_query.today(), m_budget->reset);
    pickCustom(m_cycle.first, std::min(m_cycle.last, m_query.today()));
}

void UsageController::step(int n)
{
    if (n > 0 && !m_query.canGoNext())
        return;
    if (n < 0 && !canGoPrevious())
        return;
    setQuery(m_query.step(n));
}

void UsageController::setFilter(Filter filter)
{
    // While one network is chosen the buckets hold only its traffic, so going back to a filter
    // needs a load, even for the filter already set.
    if (!m_network.isEmpty()) {
        m_network.clear();
        m_filter = NetFilter(filter);
        runDetached(load(false));
        return;
    }
    if (NetFilter(filter) == m_filter)
        return;
    m_filter = NetFilter(filter);
    rebuild(); // the buckets hold every counter: nothing to load
}

void UsageController::chooseNetwork(const QString& networkId)
{
    // Choosing the same network again clears the choice. The name and kind are copied out of the
    // row because the load started below replaces the rows.
    m_network = networkId == m_network ? QString() : networkId;
    const NetworkListModel::Row* row = m_networks.find(m_network);
    m_networkName = row ? row->name : QString();
    m_networkKind = row ? row->kind : QString();
    if (!m_network.isEmpty() && !row)
        m_network.clear(); // not one of the period's networks
    m_filter = NetFilter::all;
    runDetached(load(false));
}

// The network is taken by value: load() passes the member m_network, which may change or be gone
// while this coroutine is suspended. A missing source gives an empty list.
QCoro::Task<QList<DailyUsage>> UsageController::usageOf(QString network, QDate from, QDate to) const
{
    // Nothing of `this` is read after the first suspension: the page may be gone by then.
    if (network.isEmpty()) {
        if (m_sources.usage)
            co_return co_await callKept(m_sources.usage, from, to);
    } else if (m_sources.networkUsage) {
        co_return co_await callKept(m_sources.networkUsage, std::move(network), from, to);
    }
    co_return QList<DailyUsage>();
}

void UsageController::select(int index)
{
    if (index < 0 || index >= m_buckets.size())
        return;
    m_selected = m_selected == index ? -1 : index;
    Q_EMIT changed();
}

void UsageController::reload()
{
    runDetached(load(false));
}

void UsageController::refresh()
{
    // When the day has changed the period may move with it, and queryChanged() announces that
    // before the new figures arrive.
    const UsageQuery rolled = m_query.rolledTo(m_sources.clock());
    if (!(rolled == m_query)) {
        m_query = rolled;
        Q_EMIT queryChanged();
    }
    runDetached(load(true));
}

void UsageController::setPageVisible(bool visible)
{
    // m_pageVisible is empty until the first call, and an empty optional equals neither true nor
    // false, so the first call is handled whichever value it brings.
    if (m_pageVisible == visible)
        return;
    const bool first = !m_pageVisible.has_value();
    m_pageVisible = visible;
    m_refreshTimer.stop();
    if (!visible)
        return;
    m_refreshTimer.start();
    // The figures were read when the process started or the page was last seen, which may be
    // hours ago: the page shows today's at once, unless the first load is still on its way.
    if (!first || m_answered == m_generation)
        refresh();
}

void UsageController::resumed()
{
    // Until the page has reported its visibility it counts as visible.
    if (m_pageVisible.value_or(true))
        refresh();
}

void UsageController::budgetSettingsChanged()
{
    std::optional<budget::DataBudget> now = m_sources.budget ? m_sources.budget() : std::nullopt;
    if (now == m_budget)
        return;
    // The new plan takes effect at once, but its figures are announced only when the load finds
    // that it differs from m_budgetShown.
    m_budget = std::move(now);
    runDetached(load(true));
}

void UsageController::setQuery(UsageQuery query)
{
    m_query = std::move(query);
    Q_EMIT queryChanged();
    runDetached(load(false));
}

QCoro::Task<void> UsageController::load(bool quiet)
{
    // Example: load 5 is waiting when a new period starts load 6; when 5 resumes, 5 != 6 and it
    // leaves without touching the page. The same test follows the awaits below, with self checked
    // first because m_generation belongs to the object.
    const quint64 generation = ++m_generation;
    if (!quiet && !m_loading) {
        m_loading = true;
        Q_EMIT changed();
    }
    // A copy, so that records, cycle and buckets belong to the same period and day even if m_query
    // changes during an await.
    const UsageQuery query = m_query;
    const DateRange range = query.range();
    QPointer<UsageController> self(this);
    const QList<DailyUsage> records = co_await usageOf(m_network, range.start, range.end);
    if (!self || generation != m_generation)
        co_return; // a newer load owns the page now
    QList<NetworkTotal> networks;
    if (m_sources.networkTotals)
        networks = co_await callKept(m_sources.networkTotals, range.start, range.end);
    if (!self || generation != m_generation)
        co_return;

    // The budget's cycle so far, when one is set.
    qint64 used = 0;
    budget::Cycle cycle;
    const std::optional<budget::DataBudget> plan = m_budget;
    // An empty name makes usageOf() read the usage of all networks; countedBytes() then picks what
    // the plan counts.
    const QString budgetNetwork = plan && plan->counts == budget::Counts::network ? plan->network : QString();
    if (plan) {
        cycle = budget::cycleContaining(query.today(), plan->reset);
        const QList<DailyUsage> days = co_await usageOf(budgetNetwork, cycle.first, std::min(cycle.last, query.today()));
        if (!self || generation != m_generation)
            co_return;
        used = budget::countedBytes(days, plan->counts);
    }

    // Equal to m_generation only when no newer load has started; setPageVisible() uses this to
    // tell whether a load is still on its way.
    m_answered = generation;
    QList<UsageBucket> buckets = bucketize(records, query);
    // A quiet refresh of the same period keeps the bar the user picked.
    if (!(quiet && buckets.size() == m_buckets.size()))
        m_selected = -1;
    // Replaced only after the test above, which needs the old count.
    m_buckets = std::move(buckets);
    m_networks.setRows(NetworkListModel::rowsFor(networks, {}));
    // Also cleared by a quiet load: it may have overtaken a visible one, which then leaves without
    // clearing the flag itself.
    m_loading = false;
    // The comparison uses m_budgetShown because budgetSettingsChanged() has already updated
    // m_budget. A changed plan is thus announced even when the bytes used stay the same.
    if (plan != m_budgetShown || used != m_budgetUsed || cycle != m_cycle) {
        m_budgetShown = plan;
        m_cycle = cycle;
        m_budgetUsed = used;
        Q_EMIT budgetChanged();
        Q_EMIT queryChanged(); // whether the period is the cycle
    }
    rebuild();
}

QCoro::Task<void> UsageController::askHasMobile()
{
    QPointer<UsageController> self(this);
    const bool hasMobile = co_await callKept(m_sources.hasMobileData);
    // self is tested first, as the object may be gone after the await. An unchanged answer needs
    // no rebuild.
    if (self && hasMobile != m_hasMobile) {
        m_hasMobile = hasMobile;
        rebuild();
    }
}

void UsageController::rebuild()
{
    // The kinds' totals first: whether the networks show decides the filter in effect.
    m_mobileTotal = sumsOf(m_buckets, NetFilter::mobile).total;
    m_wifiTotal = sumsOf(m_buckets, NetFilter::wifi).total;
    const NetFilter filter = effective();
    const UsageSums sums = sumsOf(m_buckets, filter);
    m_downSum = double(sums.down);
    m_upSum = double(sums.up);
    m_grandTotal = double(sums.total);
    m_barMax = double(sums.tallest);
    m_bars.setRows(barsOf(m_buckets, filter, showNetworks(), week()));
    m_table.show({m_buckets, filter, showNetworks(), m_query.today()});
    Q_EMIT changed();
}
