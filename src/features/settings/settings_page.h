#pragma once

#include "features/networks/network_list_model.h"
#include "features/settings/accent_swatches.h"
#include "features/settings/settings_controller.h"
#include "features/settings/settings_port.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// Feeds the Settings page: every preference as a number the page draws, the accent swatches,
/// the data budget in the units it is entered in, and the page's actions.
class SettingsPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")
    Q_PROPERTY(int themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(uint seed READ seed NOTIFY changed)
    Q_PROPERTY(int presetIndex READ presetIndex NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(bool meterEnabled READ meterEnabled NOTIFY changed)
    Q_PROPERTY(bool meterBits READ meterBits NOTIFY changed)
    Q_PROPERTY(int iconMode READ iconMode NOTIFY changed)
    Q_PROPERTY(int testUnit READ testUnit NOTIFY changed)
    Q_PROPERTY(int testSeconds READ testSeconds NOTIFY changed)
    Q_PROPERTY(bool warnOnMobile READ warnOnMobile NOTIFY changed)
    Q_PROPERTY(bool lightTestOnMobile READ lightTestOnMobile NOTIFY changed)
    Q_PROPERTY(bool metricsOn READ metricsOn NOTIFY changed)
    Q_PROPERTY(QString metricsAddress READ metricsAddress NOTIFY changed)
    Q_PROPERTY(int metricsPort READ metricsPort NOTIFY changed)
    Q_PROPERTY(bool metricsAllowRemote READ metricsAllowRemote NOTIFY changed)
    Q_PROPERTY(QString metricsUrl READ metricsUrl NOTIFY changed)
    Q_PROPERTY(QString metricsFailure READ metricsFailure NOTIFY changed)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool trayShown READ trayShown NOTIFY changed)
    Q_PROPERTY(bool budgetOn READ budgetOn NOTIFY changed)
    Q_PROPERTY(double budgetAmount READ budgetAmount NOTIFY changed)
    Q_PROPERTY(BudgetUnit budgetUnit READ budgetUnit NOTIFY changed)
    Q_PROPERTY(BudgetCounts budgetCounts READ budgetCounts NOTIFY changed)
    Q_PROPERTY(QString budgetNetwork READ budgetNetwork NOTIFY changed)
    Q_PROPERTY(QVariantList budgetNetworkChoices READ budgetNetworkChoices NOTIFY changed)
    Q_PROPERTY(int budgetResetDay READ budgetResetDay NOTIFY changed)
    Q_PROPERTY(NetworkListModel* networks READ networks CONSTANT)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(QString website READ website CONSTANT)

public:
    enum class BudgetUnit { MB, GB };
    Q_ENUM(BudgetUnit)
    enum class BudgetCounts { Mobile, All, Network };
    Q_ENUM(BudgetCounts)

    /// The swatch arithmetic under the page's own name (see AccentSwatches).
    using SwatchLayout = AccentSwatches::SwatchLayout;
    static SwatchLayout swatchLayout(double width, int swatches = 10)
    {
        return AccentSwatches::swatchLayout(width, swatches);
    }

    SettingsPage(SettingsController& settings, SettingsPort& port, QObject* parent = nullptr);

    int themeMode() const { return int(m_settings.themeMode()); }
    uint seed() const { return m_settings.seed(); }
    /// The preset the accent is, or -1 (then the custom swatch shows it).
    int presetIndex() const;
    QColor accentColor() const { return QColor::fromRgba(seed()); }
    /// What text or a tick on a fill of that colour is drawn in (the theme's rule).
    Q_INVOKABLE static QColor onFillFor(uint argb);
    bool meterEnabled() const { return m_settings.meterEnabled(); }
    bool meterBits() const { return m_settings.meterBits(); }
    int iconMode() const { return int(m_settings.iconMode()); }
    int testUnit() const { return int(m_settings.testUnit()); }
    int testSeconds() const { return m_settings.testSeconds(); }
    bool warnOnMobile() const { return m_settings.warnOnMobile(); }
    bool lightTestOnMobile() const { return m_settings.lightTestOnMobile(); }
    bool metricsOn() const { return m_settings.metrics().enabled; }
    QString metricsAddress() const { return m_settings.metrics().address; }
    int metricsPort() const { return m_settings.metrics().port; }
    bool metricsAllowRemote() const { return m_settings.metrics().allowRemote; }
    QString metricsUrl() const { return m_settings.metrics().url(); }
    QString metricsFailure() const { return m_port.metricsFailure(); }
    bool launchAtLogin() const { return m_launchAtLogin; }
    bool trayShown() const { return m_port.trayShown(); }
    bool budgetOn() const { return m_settings.dataBudget().has_value(); }
    /// The allowance in its unit (binary: a GB is 1024 MB, as every figure is shown).
    double budgetAmount() const;
    BudgetUnit budgetUnit() const;
    BudgetCounts budgetCounts() const;
    /// The network the budget counts, or "".
    QString budgetNetwork() const;
    /// "What counts" choices for one network each: {value: "network:<id>", label: its name}; the
    /// budget's own network stays listed after it was forgotten.
    QVariantList budgetNetworkChoices() const;
    /// 1–28, or 0 for the month's last day.
    int budgetResetDay() const;
    QVariantList presets() const;
    QString website() const;
    /// The known networks with this month's total and what counts as mobile data.
    NetworkListModel* networks() { return &m_networks; }

    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setSeed(uint argb);
    Q_INVOKABLE void setMeterBits(bool on);
    Q_INVOKABLE void setIconMode(int mode);
    Q_INVOKABLE void setTestUnit(int unit);
    Q_INVOKABLE void setTestSeconds(int seconds);
    Q_INVOKABLE void setWarnOnMobile(bool on);
    Q_INVOKABLE void setLightTestOnMobile(bool on) { m_settings.setLightTestOnMobile(on); }
    /// The metrics endpoint switched on or off and where it listens; answers why it cannot listen
    /// there ("" when stored). Switching off is always stored.
    Q_INVOKABLE QString setMetrics(bool on, const QString& address, int port, bool allowRemote);
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    /// Reads the start-at-login entry again (the page comes back, the meter was switched).
    Q_INVOKABLE void refreshLaunchAtLogin();
    /// The data budget from the page's fields; false (nothing stored) when the amount is not a
    /// positive number within 1 PB or the reset day is not 0–28.
    Q_INVOKABLE bool setBudget(double amount, SettingsPage::BudgetUnit unit, SettingsPage::BudgetCounts counts,
                               int resetDay);
    Q_INVOKABLE void removeBudget();
    /// Shows the allowance in another unit: the same bytes (10 GB becomes 10,240 MB).
    Q_INVOKABLE void setBudgetUnit(SettingsPage::BudgetUnit unit);
    /// Mobile data or all traffic (a network is chosen with setBudgetNetwork).
    Q_INVOKABLE void setBudgetCounts(SettingsPage::BudgetCounts counts);
    /// The budget counts this network's traffic only.
    Q_INVOKABLE void setBudgetNetwork(const QString& networkId);
    /// 1–28, or 0 for the month's last day.
    Q_INVOKABLE void setBudgetResetDay(int day);
    /// Reads the networks and their month's totals again (the page is shown).
    Q_INVOKABLE void refreshNetworks();
    Q_INVOKABLE void setCountsAsMobile(const QString& networkId, NetworkListModel::MobileChoice choice);
    /// Drops a network's own figures and its choice; "Done" once saved.
    Q_INVOKABLE void forgetNetwork(const QString& networkId);
    /// Merges the entry `fromId` into `intoId`, two entries of one network: its figures are added,
    /// `intoId`'s choice stays and `fromId`'s goes, a budget that counted `fromId` counts `intoId`;
    /// `networksMerged` once saved. `undoMerge` puts all of it back.
    Q_INVOKABLE void mergeNetwork(const QString& fromId, const QString& intoId);
    Q_INVOKABLE void undoMerge();
    /// The networks `fromId` can be merged into: {value: its id, label: its name}, as listed.
    Q_INVOKABLE QVariantList mergeChoices(const QString& fromId) const;
    Q_INVOKABLE void clearHistory();
    /// Forgets all usage; after 300 ms the live page's figures are read again.
    Q_INVOKABLE void resetUsage();
    Q_INVOKABLE static QVariantMap swatchLayoutFor(double width);

Q_SIGNALS:
    void changed();
    void launchAtLoginChanged();
    /// A destructive action finished ("Done").
    void done();
    /// A merge was saved, into the network called `intoName`.
    void networksMerged(const QString& intoName);

private:
    /// Changes the stored budget, if there is one, through `change`.
    void changeBudget(const std::function<void(budget::DataBudget&)>& change);
    QCoro::Task<void> applyLaunchAtLogin(bool on);
    QCoro::Task<void> runClearHistory();
    QCoro::Task<void> runResetUsage();
    QCoro::Task<void> runForgetNetwork(QString networkId);
    QCoro::Task<void> runMergeNetwork(QString fromId, QString intoId);
    QCoro::Task<void> runUndoMerge();

    /// What a merge changed beside the figures, for its undo.
    struct MergeUndo {
        QString fromId;
        QString intoId;
        CountsAsMobile choice; ///< the merged entry's
        bool budgeted;         ///< the budget counted the merged entry
        quint64 token = 0;     ///< the meter's for this merge
    };

    SettingsController& m_settings;
    SettingsPort& m_port;
    bool m_launchAtLogin = false;
    NetworkListModel m_networks;
    std::optional<MergeUndo> m_merge;
};
