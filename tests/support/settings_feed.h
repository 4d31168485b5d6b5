#pragma once

#include "features/settings/settings_page.h"
#include "features/settings/update_section.h"
#include "support/fake_support_port.h"
#include "support/fake_meter_service.h"
#include "support/temp_data_home.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>

#include <memory>

/// A port that records what the settings page asks and answers from memory.
class FakeSettingsPort : public SettingsPort
{
public:
    bool launchAtLogin() const override { return m_launchAtLogin; }
    QCoro::Task<bool> setLaunchAtLogin(bool enabled) override
    {
        calls << QStringLiteral("setLaunchAtLogin %1").arg(enabled);
        m_launchAtLogin = enabled;
        co_return enabled;
    }
    bool trayShown() const override { return tray; }
    QCoro::Task<void> clearHistory() override
    {
        calls << QStringLiteral("clearHistory");
        co_return;
    }
    QCoro::Task<void> clearUsage() override
    {
        calls << QStringLiteral("clearUsage");
        co_return;
    }
    void refreshUsage() override { calls << QStringLiteral("refreshUsage"); }
    QList<NetworkTotal> networksThisMonth() const override { return networks; }
    QString metricsFailure() const override { return metricsProblem; }
    QCoro::Task<void> forgetNetwork(QString networkId) override
    {
        calls << QStringLiteral("forgetNetwork ") + networkId;
        networks.removeIf([&networkId](const NetworkTotal& total) { return total.network.id == networkId; });
        co_return;
    }

    QCoro::Task<quint64> mergeNetwork(QString fromId, QString intoId) override
    {
        calls << QStringLiteral("mergeNetwork %1 %2").arg(fromId, intoId);
        const auto from = std::find_if(networks.begin(), networks.end(),
                                       [&](const NetworkTotal& total) { return total.network.id == fromId; });
        const auto into = std::find_if(networks.begin(), networks.end(),
                                       [&](const NetworkTotal& total) { return total.network.id == intoId; });
        if (from == networks.end() || into == networks.end() || from == into)
            co_return quint64(0);
        m_merged = std::pair{*from, *into};
        into->rx += from->rx;
        into->tx += from->tx;
        networks.erase(from);
        co_return ++m_merges;
    }
    QCoro::Task<bool> undoMerge(quint64 token) override
    {
        calls << QStringLiteral("undoMerge %1").arg(token);
        if (!m_merged || token != m_merges)
            co_return false;
        const auto [from, into] = *std::exchange(m_merged, std::nullopt);
        for (NetworkTotal& total : networks) {
            if (total.network.id == into.network.id)
                total = into;
        }
        networks.append(from);
        co_return true;
    }

    QStringList calls;
    QList<NetworkTotal> networks;
    bool tray = true;
    QString metricsProblem;

private:
    bool m_launchAtLogin = false;
    std::optional<std::pair<NetworkTotal, NetworkTotal>> m_merged; ///< what was merged, and into what as it was
    quint64 m_merges = 0;
};

/// The settings page over preferences in a temporary data folder, a recording meter and a
/// recording port; for C++ tests and, registered by the runner, Qt Quick tests.
class SettingsFeed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SettingsPage* page READ page CONSTANT)
    Q_PROPERTY(UpdateSection* updates READ updates CONSTANT)
    Q_PROPERTY(SupportController* support READ support CONSTANT)
    Q_PROPERTY(QStringList opened READ opened)
    Q_PROPERTY(QStringList calls READ calls)
    Q_PROPERTY(int changes READ changes)
    Q_PROPERTY(QString preferencesText READ preferencesText)

public:
    explicit SettingsFeed(QObject* parent = nullptr) : QObject(parent)
    {
        QObject::connect(&settings, &SettingsController::changed, this, [this] { ++m_changes; });
        runDetached(m_updater.init()); // the running version, as start-up reads it
    }

    SettingsPage* page() { return &m_page; }
    UpdateSection* updates() { return &m_updateSection; }
    SupportController* support() { return &m_support; }
    QStringList opened() const { return supportPort.opened; }
    QStringList calls() const { return port.calls; }
    int changes() const { return m_changes; }
    QString preferencesText() const { return QString::fromUtf8(readAll(preferences.filePath())); }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    /// Sets the meter's preference as the tray switch would (through the controller).
    Q_INVOKABLE void setMeterEnabled(bool on) { (void)settings.setMeterEnabled(on); }
    /// A network the port lists, with this month's bytes received.
    /// A network with this month's bytes, and what its link carried for other devices.
    Q_INVOKABLE void addNetwork(const QString& id, const QString& name, const QString& type, double bytes,
                                double shared = 0)
    {
        port.networks.append({KnownNetwork{id, name, type}, qint64(bytes), 0, qint64(shared), 0});
    }
    Q_INVOKABLE QVariantMap mobileChoices() const
    {
        QVariantMap choices;
        for (auto it = meter.mobileChoices.begin(); it != meter.mobileChoices.end(); ++it)
            choices.insert(it.key(), int(it.value()));
        return choices;
    }

    TempDataHome home;
    PreferencesStore preferences{home.dataDir()};
    FakeMeterService meter;
    SettingsController settings{preferences, meter};
    FakeSettingsPort port;
    FakeSupportPort supportPort;

private:
    static UpdateChecker::Options storeOptions()
    {
        UpdateChecker::Options options;
        options.storePackage = true; // no checks: only the version card
        options.currentVersion = QStringLiteral("1.5.0");
        return options;
    }

    SettingsPage m_page{settings, port};
    UpdateChecker m_updater{preferences, storeOptions()};
    UpdateSection m_updateSection{m_updater};
    SupportController m_support{supportPort};
    int m_changes = 0;
};
