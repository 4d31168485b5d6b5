#include "features/settings/settings_page.h"

#include "core/app_config.h"
#include "core/app_log.h"
#include "widgets/brand.h"

#include <QColor>
#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <cmath>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;

} // namespace

QVariantMap SettingsPage::swatchLayoutFor(double width)
{
    const SwatchLayout layout = swatchLayout(width);
    return {{QStringLiteral("spacing"), layout.spacing}, {QStringLiteral("width"), layout.width}};
}

SettingsPage::SettingsPage(SettingsController& settings, SettingsPort& port, QObject* parent)
    : QObject(parent), m_settings(settings), m_port(port), m_launchAtLogin(port.launchAtLogin())
{
    connect(&m_settings, &SettingsController::changed, this, &SettingsPage::changed);
}

int SettingsPage::presetIndex() const
{
    for (size_t n = 0; n < AccentSwatches::kPresets.size(); ++n) {
        if (AccentSwatches::kPresets[n].argb == m_settings.seed())
            return int(n);
    }
    return -1;
}

double SettingsPage::budgetAmount() const
{
    const auto& plan = m_settings.dataBudget();
    if (!plan)
        return 0;
    return double(plan->allowance) / double(plan->unit == budget::AllowanceUnit::gb ? kGiB : kMiB);
}

SettingsPage::BudgetUnit SettingsPage::budgetUnit() const
{
    const auto& plan = m_settings.dataBudget();
    return plan && plan->unit == budget::AllowanceUnit::mb ? BudgetUnit::MB : BudgetUnit::GB;
}

SettingsPage::BudgetCounts SettingsPage::budgetCounts() const
{
    const auto& plan = m_settings.dataBudget();
    if (!plan)
        return BudgetCounts::Mobile;
    switch (plan->counts) {
    case budget::Counts::all:
        return BudgetCounts::All;
    case budget::Counts::network:
        return BudgetCounts::Network;
    case budget::Counts::mobile:
        break;
    }
    return BudgetCounts::Mobile;
}

QString SettingsPage::budgetNetwork() const
{
    const auto& plan = m_settings.dataBudget();
    return plan && plan->counts == budget::Counts::network ? plan->network : QString();
}

QVariantList SettingsPage::budgetNetworkChoices() const
{
    const QString counted = budgetNetwork();
    QVariantList choices;
    const auto choice = [](const QString& id, const QString& label) {
        return QVariantMap{{QStringLiteral("value"), QStringLiteral("network:") + id}, {QStringLiteral("label"), label}};
    };
    for (const NetworkListModel::Row& row : m_networks.rows())
        choices.append(choice(row.networkId, row.name));
    if (!counted.isEmpty() && !m_networks.find(counted))
        //: The network the data budget counts, which was forgotten since
        choices.append(choice(counted, tr("A forgotten network")));
    return choices;
}

int SettingsPage::budgetResetDay() const
{
    const auto& plan = m_settings.dataBudget();
    if (!plan)
        return 1;
    return plan->reset.lastDay ? 0 : plan->reset.day;
}

QColor SettingsPage::onFillFor(uint argb)
{
    return QColor::fromRgba(fillFor(argb | 0xFF000000u).second);
}

QVariantList SettingsPage::presets() const
{
    QVariantList list;
    for (const AccentSwatches::Preset& preset : AccentSwatches::kPresets)
        list.append(QVariantMap{{QStringLiteral("color"), QColor::fromRgba(preset.argb)},
                                {QStringLiteral("argb"), uint(preset.argb)},
                                {QStringLiteral("name"), QCoreApplication::translate("AccentSwatches", preset.name)}});
    return list;
}

QString SettingsPage::website() const
{
    return appconfig::productWebsite();
}

void SettingsPage::setThemeMode(int mode)
{
    if (mode >= 0 && mode <= int(ThemeMode::dark))
        m_settings.setThemeMode(ThemeMode(mode));
}

void SettingsPage::setSeed(uint argb)
{
    m_settings.setSeed(argb | 0xFF000000u); // an accent is always opaque
}

void SettingsPage::setMeterBits(bool on)
{
    m_settings.setMeterBits(on);
}

void SettingsPage::setIconMode(int mode)
{
    if (mode >= 0 && mode <= int(IconMode::upload))
        m_settings.setIconMode(IconMode(mode));
}

void SettingsPage::setTestUnit(int unit)
{
    if (unit >= 0 && unit <= int(TestUnit::mbs))
        m_settings.setTestUnit(TestUnit(unit));
}

void SettingsPage::setTestSeconds(int seconds)
{
    if (seconds == 6 || seconds == 10 || seconds == 15)
        m_settings.setTestSeconds(seconds);
}

void SettingsPage::setWarnOnMobile(bool on)
{
    m_settings.setWarnOnMobile(on);
}

QString SettingsPage::setMetrics(bool on, const QString& address, int port, bool allowRemote)
{
    MetricsSettings metrics{on, address.trimmed(), port, allowRemote};
    // Taking back the permission takes the endpoint back to this computer at once.
    if (!allowRemote && m_settings.metrics().allowRemote && !QHostAddress(metrics.address).isLoopback())
        metrics.address = QStringLiteral("127.0.0.1");
    if (const QString problem = metrics.problem(); on && !problem.isEmpty())
        return problem;
    if (!on && !metrics.problem().isEmpty()) {
        // Switched off with fields that do not hold: the last good place stays stored.
        metrics = m_settings.metrics();
        metrics.enabled = false;
    }
    m_settings.setMetrics(metrics);
    return {};
}

void SettingsPage::setLaunchAtLogin(bool on)
{
    runDetached(applyLaunchAtLogin(on));
}

QCoro::Task<void> SettingsPage::applyLaunchAtLogin(bool on)
{
    QPointer<SettingsPage> self(this);
    const bool now = co_await m_port.setLaunchAtLogin(on);
    if (!self)
        co_return;
    m_launchAtLogin = now;
    Q_EMIT launchAtLoginChanged();
}

void SettingsPage::refreshLaunchAtLogin()
{
    const bool now = m_port.launchAtLogin();
    if (now == m_launchAtLogin)
        return;
    m_launchAtLogin = now;
    Q_EMIT launchAtLoginChanged();
}

bool SettingsPage::setBudget(double amount, BudgetUnit unit, BudgetCounts counts, int resetDay)
{
    const double bytes = amount * double(unit == BudgetUnit::GB ? kGiB : kMiB);
    if (!std::isfinite(bytes) || bytes < 1 || bytes > double(budget::kMaxAllowance) || resetDay < 0 || resetDay > 28)
        return false;
    budget::DataBudget plan;
    plan.allowance = qint64(std::llround(bytes));
    plan.unit = unit == BudgetUnit::GB ? budget::AllowanceUnit::gb : budget::AllowanceUnit::mb;
    plan.counts = counts == BudgetCounts::All ? budget::Counts::all : budget::Counts::mobile;
    if (counts == BudgetCounts::Network) {
        // The page's fields carry no network: it stays the one counted.
        plan.network = budgetNetwork();
        plan.counts = plan.network.isEmpty() ? budget::Counts::mobile : budget::Counts::network;
    }
    plan.reset = resetDay == 0 ? budget::ResetDay::monthEnd() : budget::ResetDay{resetDay, false};
    if (plan != m_settings.dataBudget())
        m_settings.setDataBudget(plan);
    return true;
}

void SettingsPage::removeBudget()
{
    if (m_settings.dataBudget())
        m_settings.setDataBudget(std::nullopt);
}

void SettingsPage::changeBudget(const std::function<void(budget::DataBudget&)>& change)
{
    std::optional<budget::DataBudget> plan = m_settings.dataBudget();
    if (!plan)
        return;
    change(*plan);
    if (plan != m_settings.dataBudget())
        m_settings.setDataBudget(plan);
}

void SettingsPage::setBudgetUnit(BudgetUnit unit)
{
    changeBudget([unit](budget::DataBudget& plan) {
        plan.unit = unit == BudgetUnit::GB ? budget::AllowanceUnit::gb : budget::AllowanceUnit::mb;
    });
}

void SettingsPage::setBudgetCounts(BudgetCounts counts)
{
    if (counts == BudgetCounts::Network)
        return; // which network: setBudgetNetwork
    changeBudget([counts](budget::DataBudget& plan) {
        plan.counts = counts == BudgetCounts::All ? budget::Counts::all : budget::Counts::mobile;
        plan.network.clear();
    });
}

void SettingsPage::setBudgetNetwork(const QString& networkId)
{
    if (networkId.isEmpty())
        return;
    changeBudget([&networkId](budget::DataBudget& plan) {
        plan.counts = budget::Counts::network;
        plan.network = networkId;
    });
}

void SettingsPage::setBudgetResetDay(int day)
{
    if (day < 0 || day > 28)
        return;
    changeBudget([day](budget::DataBudget& plan) {
        plan.reset = day == 0 ? budget::ResetDay::monthEnd() : budget::ResetDay{day, false};
    });
}

void SettingsPage::clearHistory()
{
    runDetached(runClearHistory());
}

void SettingsPage::resetUsage()
{
    runDetached(runResetUsage());
}

void SettingsPage::refreshNetworks()
{
    QList<NetworkListModel::Row> rows = NetworkListModel::rowsFor(
        m_port.networksThisMonth(), [this](const QString& id) { return m_settings.countsAsMobile(id); });
    if (rows == m_networks.rows())
        return;
    m_networks.setRows(std::move(rows));
    Q_EMIT changed(); // the budget's choices list them
}

void SettingsPage::setCountsAsMobile(const QString& networkId, NetworkListModel::MobileChoice choice)
{
    m_settings.setCountsAsMobile(networkId, NetworkListModel::countsOf(choice));
    refreshNetworks();
}

void SettingsPage::forgetNetwork(const QString& networkId)
{
    runDetached(runForgetNetwork(networkId));
}

QCoro::Task<void> SettingsPage::runForgetNetwork(QString networkId)
{
    QPointer<SettingsPage> self(this);
    m_settings.setCountsAsMobile(networkId, CountsAsMobile::automatic);
    co_await m_port.forgetNetwork(networkId);
    if (!self)
        co_return;
    refreshNetworks();
    Q_EMIT done();
}

void SettingsPage::mergeNetwork(const QString& fromId, const QString& intoId)
{
    runDetached(runMergeNetwork(fromId, intoId));
}

QVariantList SettingsPage::mergeChoices(const QString& fromId) const
{
    QVariantList choices;
    for (const NetworkListModel::Row& row : m_networks.rows()) {
        if (row.networkId != fromId)
            choices.append(QVariantMap{{QStringLiteral("value"), row.networkId}, {QStringLiteral("label"), row.name}});
    }
    return choices;
}

void SettingsPage::undoMerge()
{
    runDetached(runUndoMerge());
}

QCoro::Task<void> SettingsPage::runMergeNetwork(QString fromId, QString intoId)
{
    QPointer<SettingsPage> self(this);
    const NetworkListModel::Row* into = m_networks.find(intoId);
    const QString intoName = into ? into->name : QString();
    MergeUndo undo{fromId, intoId, m_settings.countsAsMobile(fromId), budgetNetwork() == fromId};
    undo.token = co_await m_port.mergeNetwork(fromId, intoId);
    if (!self)
        co_return;
    if (undo.token == 0) {
        // Either entry went meanwhile (forgotten, merged already): the list shows what is.
        AppLog::instance().w(QStringLiteral("Settings: networks not merged, one of them is gone"));
        refreshNetworks();
        co_return;
    }
    m_settings.setCountsAsMobile(fromId, CountsAsMobile::automatic);
    if (undo.budgeted)
        setBudgetNetwork(intoId);
    m_merge = undo;
    refreshNetworks();
    Q_EMIT networksMerged(intoName);
}

QCoro::Task<void> SettingsPage::runUndoMerge()
{
    QPointer<SettingsPage> self(this);
    const std::optional<MergeUndo> undo = std::exchange(m_merge, std::nullopt);
    if (!undo)
        co_return;
    // The meter refuses a merge that is not its last (another one came while this one saved).
    const bool undone = co_await m_port.undoMerge(undo->token);
    if (!self)
        co_return;
    if (undone) {
        m_settings.setCountsAsMobile(undo->fromId, undo->choice);
        if (undo->budgeted && budgetNetwork() == undo->intoId)
            setBudgetNetwork(undo->fromId);
    }
    refreshNetworks();
}

QCoro::Task<void> SettingsPage::runClearHistory()
{
    QPointer<SettingsPage> self(this);
    co_await m_port.clearHistory();
    if (self)
        Q_EMIT done();
}

QCoro::Task<void> SettingsPage::runResetUsage()
{
    QPointer<SettingsPage> self(this);
    co_await m_port.clearUsage();
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    if (!self)
        co_return;
    m_port.refreshUsage();
    refreshNetworks();
    Q_EMIT done();
}
