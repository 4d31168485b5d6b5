#pragma once

#include <QString>

/// The keys of "preferences.json", in one place: the settings, the meter at start-up, the
/// speed-test command and the update checker all read the same file.
namespace prefkey {
inline const QString themeMode = QStringLiteral("themeMode");
inline const QString amoled = QStringLiteral("amoled"); ///< retired: removed when found
inline const QString seed = QStringLiteral("seed");
inline const QString meterEnabled = QStringLiteral("meterEnabled");
inline const QString meterBits = QStringLiteral("meterBits");
inline const QString iconMode = QStringLiteral("iconMode");
inline const QString lockScreen = QStringLiteral("lockScreen");
inline const QString notifStyle = QStringLiteral("notifStyle");
inline const QString testSeconds = QStringLiteral("testSeconds");
inline const QString testUnit = QStringLiteral("testUnit");
inline const QString warnOnMobile = QStringLiteral("warnOnMobile");
/// On mobile data, a light test (each direction stops after 25 MB) instead of a full one.
inline const QString lightTestOnMobile = QStringLiteral("speedTest.lightOnMobile");
inline const QString onboarded = QStringLiteral("onboarded");
/// The networks counted as mobile data, or never, whatever their link: {"<network id>":"always"|"never"}.
inline const QString networksCountAsMobile = QStringLiteral("networks.countsAsMobile");

// The data budget: none while budget.allowance is absent.
inline const QString budgetAllowance = QStringLiteral("budget.allowance"); ///< bytes
inline const QString budgetUnit = QStringLiteral("budget.unit");           ///< 0 MB, 1 GB
inline const QString budgetCounts = QStringLiteral("budget.counts");       ///< 0 mobile, 1 all, 2 one network
inline const QString budgetNetwork = QStringLiteral("budget.network");     ///< that network's id
inline const QString budgetResetDay = QStringLiteral("budget.resetDay");   ///< 1–28, 0 for the month's last
// The warnings the current cycle has had.
inline const QString budgetAlertCycle = QStringLiteral("budget.alertCycle"); ///< the cycle's first day
inline const QString budgetAlertMostUsed = QStringLiteral("budget.alertMostUsed");
inline const QString budgetAlertAllUsed = QStringLiteral("budget.alertAllUsed");

// The metrics endpoint for Prometheus: off unless enabled; other computers only when allowed.
inline const QString metricsEnabled = QStringLiteral("metrics.enabled");
inline const QString metricsAddress = QStringLiteral("metrics.address");
inline const QString metricsPort = QStringLiteral("metrics.port");
inline const QString metricsAllowRemote = QStringLiteral("metrics.allowRemote");

inline const QString updateLastChecked = QStringLiteral("update.lastChecked");
inline const QString updateLastFailed = QStringLiteral("update.lastFailed");
inline const QString updateLatestVersion = QStringLiteral("update.latestVersion");
inline const QString updateLatestUrl = QStringLiteral("update.latestUrl");
inline const QString updateLatestBuild = QStringLiteral("update.latestBuild");
inline const QString updateLatestPackage = QStringLiteral("update.latestPackage");
} // namespace prefkey
