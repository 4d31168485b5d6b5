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
inline const QString onboarded = QStringLiteral("onboarded");

inline const QString updateLastChecked = QStringLiteral("update.lastChecked");
inline const QString updateLastFailed = QStringLiteral("update.lastFailed");
inline const QString updateLatestVersion = QStringLiteral("update.latestVersion");
inline const QString updateLatestUrl = QStringLiteral("update.latestUrl");
inline const QString updateLatestBuild = QStringLiteral("update.latestBuild");
inline const QString updateLatestPackage = QStringLiteral("update.latestPackage");
} // namespace prefkey
