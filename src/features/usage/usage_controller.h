#pragma once

#include "core/clock.h"
#include "desktop/usage_export.h"
#include "desktop/usage_store.h"
#include "features/budget/data_budget.h"
#include "features/networks/network_list_model.h"
#include "features/usage/usage_bucket_model.h"
#include "features/usage/usage_query.h"
#include "features/usage/usage_table.h"
#include "widgets/csv_export.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

/// Feeds the Data Usage page: the period shown and how to step through it, the buckets of the
/// stored usage for it, the totals the summary card and the chart draw, the table, and the data
/// budget's cycle. It reloads quietly once a minute while the page is visible, when the window
/// comes back to the front and when the page is shown again, and follows midnight on each
/// refresh. What the user picked (period, filter, view, sorting) lives only in memory.
class UsageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")
    Q_PROPERTY(Period period READ period NOTIFY queryChanged)
    Q_PROPERTY(QString title READ title NOTIFY queryChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY queryChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY queryChanged)
    Q_PROPERTY(bool byMonth READ byMonth NOTIFY queryChanged)
    Q_PROPERTY(bool week READ week NOTIFY queryChanged)
    Q_PROPERTY(QString firstPickableKey READ firstPickableKey NOTIFY queryChanged)
    Q_PROPERTY(QString lastPickableKey READ lastPickableKey NOTIFY queryChanged)
    Q_PROPERTY(QString customStartKey READ customStartKey NOTIFY queryChanged)
    Q_PROPERTY(QString customEndKey READ customEndKey NOTIFY queryChanged)
    Q_PROPERTY(Filter filter READ filter NOTIFY changed)
    Q_PROPERTY(Filter effectiveFilter READ effectiveFilter NOTIFY changed)
    Q_PROPERTY(NetworkListModel* networks READ networks CONSTANT)
    Q_PROPERTY(QString network READ network NOTIFY changed)
    Q_PROPERTY(QString networkName READ networkName NOTIFY changed)
    Q_PROPERTY(QString networkKind READ networkKind NOTIFY changed)
    Q_PROPERTY(View view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(bool showNetworks READ showNetworks NOTIFY changed)
    Q_PROPERTY(double mobileTotal READ mobileTotal NOTIFY changed)
    Q_PROPERTY(double wifiTotal READ wifiTotal NOTIFY changed)
    Q_PROPERTY(double downSum READ downSum NOTIFY changed)
    Q_PROPERTY(double upSum READ upSum NOTIFY changed)
    Q_PROPERTY(double grandTotal READ grandTotal NOTIFY changed)
    Q_PROPERTY(double average READ average NOTIFY changed)
    Q_PROPERTY(QString averageLabel READ averageLabel NOTIFY queryChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(bool headlineSelected READ headlineSelected NOTIFY changed)
    Q_PROPERTY(double barMax READ barMax NOTIFY changed)
    Q_PROPERTY(UsageBucketModel* bars READ bars CONSTANT)
    Q_PROPERTY(UsageTable* table READ table CONSTANT)
    Q_PROPERTY(CsvExport* csvExport READ csvExport CONSTANT)
    Q_PROPERTY(bool hasBudget READ hasBudget NOTIFY budgetChanged)
    Q_PROPERTY(double budgetUsed READ budgetUsed NOTIFY budgetChanged)
    Q_PROPERTY(double budgetAllowance READ budgetAllowance NOTIFY budgetChanged)
    Q_PROPERTY(QString budgetText READ budgetText NOTIFY budgetChanged)
    Q_PROPERTY(QString budgetDaysText READ budgetDaysText NOTIFY budgetChanged)
    Q_PROPERTY(bool showingCycle READ showingCycle NOTIFY queryChanged)

public:
    enum class Period { Week, Month, Year, Custom };
    Q_ENUM(Period)
    enum class Filter { All, Mobile, Wifi };
    Q_ENUM(Filter)
    enum class View { Chart, Table };
    Q_ENUM(View)

    static constexpr int kRefreshMs = 60'000;

    /// What the controller reads: the stored usage of a range of days (only days with a record,
    /// oldest first), the same for one network, each network's total of a range, whether the
    /// machine has mobile links, the data budget (none when not set), and for an export the rows
    /// by day and network of a range (every network's, or one's).
    struct Sources {
        std::function<QCoro::Task<QList<DailyUsage>>(QDate from, QDate to)> usage;
        std::function<QCoro::Task<QList<DailyUsage>>(QString network, QDate from, QDate to)> networkUsage;
        std::function<QCoro::Task<QList<NetworkTotal>>(QDate from, QDate to)> networkTotals;
        std::function<QCoro::Task<bool>()> hasMobileData;
        std::function<std::optional<budget::DataBudget>()> budget;
        Clock clock = systemClock();
        std::function<QCoro::Task<QList<UsageExportRow>>(QString network, QDate from, QDate to)> usageByNetwork = {};
    };

    explicit UsageController(Sources sources, QObject* parent = nullptr);
    ~UsageController() override;

    const UsageQuery& query() const { return m_query; }
    Period period() const { return Period(m_query.period()); }
    QString title() const { return m_query.title(); }
    bool canGoPrevious() const { return m_query.period() != UsagePeriod::custom; }
    bool canGoNext() const { return m_query.canGoNext(); }
    bool byMonth() const { return m_query.groupByMonth(); }
    bool week() const { return m_query.period() == UsagePeriod::week; }
    /// The custom range picker's limits: 1 January five years back, and today.
    QDate firstPickable() const { return QDate(m_query.today().year() - 5, 1, 1); }
    QDate lastPickable() const { return m_query.today(); }
    // The views take days as "yyyy-MM-dd" keys: a JavaScript Date would carry a time zone.
    QString firstPickableKey() const;
    QString lastPickableKey() const;
    /// The custom range to preselect in the picker: only while a custom range is shown.
    QString customStartKey() const;
    QString customEndKey() const;

    Filter filter() const { return Filter(m_filter); }
    /// The period's networks, largest first, with their share of it.
    NetworkListModel* networks() { return &m_networks; }
    /// The network the page is narrowed to, or "".
    QString network() const { return m_network; }
    QString networkName() const { return m_networkName; }
    QString networkKind() const { return m_networkKind; }
    Filter effectiveFilter() const { return Filter(effective()); }
    View view() const { return m_view; }
    void setView(View view);
    bool loading() const { return m_loading; }
    /// The selected bar, or -1.
    int selected() const { return m_selected; }
    const QList<UsageBucket>& buckets() const { return m_buckets; }

    /// The machine has mobile links, or the period has mobile usage.
    bool showNetworks() const { return m_hasMobile || m_mobileTotal > 0; }
    double mobileTotal() const { return double(m_mobileTotal); }
    double wifiTotal() const { return double(m_wifiTotal); }
    double downSum() const { return m_downSum; }
    double upSum() const { return m_upSum; }
    double grandTotal() const { return m_grandTotal; }
    double average() const { return averagePerBucket(m_buckets, effective()); }
    QString averageLabel() const;
    /// The chart card's header line.
    QString headline() const;
    bool headlineSelected() const;
    /// The tallest bar's total, at least 1: what the bars are scaled against.
    double barMax() const { return m_barMax; }
    UsageBucketModel* bars() { return &m_bars; }
    UsageTable* table() { return &m_table; }
    /// "Export…": the period shown (and the network it is narrowed to) by day and network, as CSV.
    CsvExport* csvExport() { return &m_export; }

    bool hasBudget() const { return m_budget.has_value(); }
    double budgetUsed() const { return double(m_budgetUsed); }
    double budgetAllowance() const { return m_budget ? double(m_budget->allowance) : 0; }
    /// "Used 3.2 GB of 10 GB this cycle".
    QString budgetText() const;
    /// "12 days left", "1 day left", "Starts over tomorrow".
    QString budgetDaysText() const;
    /// The period shown is the budget's current cycle.
    bool showingCycle() const;

    /// A period chip: the period that holds today (Custom goes through the range picker).
    Q_INVOKABLE void choosePeriod(UsageController::Period period);
    /// A custom range picked; the ends may come in either order.
    void pickCustom(QDate start, QDate end);
    /// The same with "yyyy-MM-dd" keys from the range picker.
    Q_INVOKABLE void pickCustomKeys(const QString& start, const QString& end);
    /// The budget's current cycle as the period shown.
    Q_INVOKABLE void showCycle();
    Q_INVOKABLE void step(int n);
    /// A kind chip: all, mobile or Wi‑Fi & Ethernet, over every network.
    Q_INVOKABLE void setFilter(UsageController::Filter filter);
    /// A network chosen in the Networks card: the page shows only its traffic; the same network
    /// again (or "") shows every network again.
    Q_INVOKABLE void chooseNetwork(const QString& networkId);
    /// A bar clicked: selects it, or clears the selection when it was selected.
    Q_INVOKABLE void select(int index);
    /// Pull to refresh: a load with its progress shown.
    Q_INVOKABLE void reload();
    /// Follows midnight, then a quiet load.
    Q_INVOKABLE void refresh();
    /// Whether the page is on screen: the refresh timer runs only while it is, and showing the
    /// page again refreshes at once (not on the first report).
    Q_INVOKABLE void setPageVisible(bool visible);
    /// The window came back to the front.
    void resumed();
    /// The budget may have changed in the settings.
    void budgetSettingsChanged();

Q_SIGNALS:
    void changed();
    void queryChanged();
    void viewChanged();
    void budgetChanged();

private:
    QCoro::Task<void> load(bool quiet);
    QCoro::Task<void> askHasMobile();
    void setQuery(UsageQuery query);
    NetFilter effective() const { return showNetworks() ? m_filter : NetFilter::all; }
    void rebuild();

    Sources m_sources;
    /// The usage of a range: every network's, or the one chosen.
    QCoro::Task<QList<DailyUsage>> usageOf(QString network, QDate from, QDate to) const;

    UsageQuery m_query;
    NetFilter m_filter = NetFilter::all;
    QString m_network;
    QString m_networkName; ///< the chosen network's, kept while the period shown has none of it
    QString m_networkKind;
    NetworkListModel m_networks;
    View m_view = View::Chart;
    QList<UsageBucket> m_buckets;
    bool m_loading = true;
    int m_selected = -1;
    quint64 m_generation = 0;
    quint64 m_answered = 0; ///< the generation of the last load that finished
    bool m_hasMobile = false;
    std::optional<bool> m_pageVisible;
    QTimer m_refreshTimer;

    qint64 m_mobileTotal = 0;
    qint64 m_wifiTotal = 0;
    double m_downSum = 0;
    double m_upSum = 0;
    double m_grandTotal = 0;
    double m_barMax = 1;
    UsageBucketModel m_bars;
    UsageTable m_table;
    CsvExport m_export;

    std::optional<budget::DataBudget> m_budget;
    /// The budget the figures shown were counted for: a change of the allowance alone shows too.
    std::optional<budget::DataBudget> m_budgetShown;
    budget::Cycle m_cycle;
    qint64 m_budgetUsed = 0;
};
