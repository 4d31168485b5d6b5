#pragma once

#include "core/settings_types.h"
#include "desktop/desktop_meter.h"

#include <QDateTime>
#include <QStringList>

#include <chrono>
#include <optional>

/// The settings a report names, as the settings controller holds them.
struct ReportSettings {
    ThemeMode themeMode = ThemeMode::system;
    quint32 accent = 0;
    NotifStyle notifStyle = NotifStyle::classic;
    IconMode iconMode = IconMode::total;
    int testSeconds = 10;
    bool meterBits = false;
    TestUnit testUnit = TestUnit::mbps;
};

/// What a report is made of, gathered by whoever collects it.
struct ReportFacts {
    std::optional<DeviceInfo> device; ///< none when the meter could not say
    QString networkType;
    QString nativeLog; ///< the meter's log as one text
    QString currentVersion; ///< the update checker's, used when the device gives none
    ReportSettings settings;
    QStringList appLog;
    std::chrono::system_clock::time_point reportedAt;
};

/// A bug report: a short summary of the program, the machine and the settings, then both logs.
struct BugReport {
    QStringList summary;
    QStringList appLog;
    QStringList nativeLog; ///< without lines that are blank

    static BugReport make(const ReportFacts& facts);
    /// The report as the clipboard gets it: headings, the summary and both logs.
    QString fullText() const;
    /// The e-mail body with the last `recentLines` app-log lines (none for 0).
    QString emailBody(int recentLines) const;
};

/// "2025-03-01T14:05:09.123456", or "…09.123" when the microseconds past the millisecond are
/// zero: local time, no zone.
QString reportedStamp(std::chrono::system_clock::time_point at);

/// "mailto:" + the address + the subject and body percent-encoded as URI components.
QString mailUri(const QString& address, const QString& subject, const QString& body);
/// The bug-report draft: the recent app log goes 40, 30, 20, 10, 0 lines until the address is
/// at most 6000 characters; the last one made is used even if still longer.
QString emailUri(const BugReport& report, const QString& address);
QString featureUri(const QString& address);
/// What "Share with friends" hands on.
QString shareText(const QString& productWebsite);
