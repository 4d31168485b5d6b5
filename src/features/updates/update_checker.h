#pragma once

#include "core/app_log.h"
#include "core/clock.h"
#include "core/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

/// One downloadable AppImage of a release.
struct UpdatePackage {
    QString url;
    qint64 size = 0;
    QString sha256;    ///< lower-case hexadecimal
    QString signature; ///< base64 Ed25519 signature

    QJsonObject toJson() const;
    /// Only an object whose "url", "sha256" and "signature" are texts and "size" an integer.
    static std::optional<UpdatePackage> fromJson(const QJsonValue& value);
    bool operator==(const UpdatePackage&) const = default;
};

/// One release, as read from the feed or remembered in the preferences.
struct ReleaseInfo {
    QString version; ///< normalised
    QString url;     ///< the download page
    std::optional<qint64> build;
    std::optional<UpdatePackage> package;

    /// The release for `arch` in a feed object; none when the feed names no Linux release.
    /// Throws std::runtime_error when the feed has the wrong shape.
    static std::optional<ReleaseInfo> fromWebsite(const QJsonObject& feed, const QString& arch);
    bool operator==(const ReleaseInfo&) const = default;
};

/// A self-update failure with the one message the user sees.
class UpdateFailure : public std::runtime_error
{
public:
    explicit UpdateFailure(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

/// Replaces the running program with a release (the AppImage self-update). `install` reports
/// the fraction received so far and, on success, ends the program; it fails by throwing.
class SelfInstaller
{
public:
    virtual ~SelfInstaller() = default;
    virtual QCoro::Task<void> install(ReleaseInfo release, std::function<void(double)> onProgress) = 0;
};

/// "V1.4.2-beta+7 " → "1.4.2".
QString normalizeVersion(const QString& text);
/// −1, 0 or 1 comparing the first three numeric parts (a part that is not a number counts as 0).
int compareVersions(const QString& a, const QString& b);

/// Where and how the release feed is fetched.
struct FeedSource {
    QUrl website; ///< the product website; the feed is its "/version.json"
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds responseTimeout{15'000};
};

/// Fetches and reads the release feed. Throws std::runtime_error on any failure.
QCoro::Task<std::optional<ReleaseInfo>> fetchFromWebsite(const QString& arch, FeedSource source = {});

/// Whether a newer release exists: checks the release feed at most once a week (not again
/// within a day after a failure), remembers the latest release in the preferences, and starts
/// the self-update when the program may replace itself. Off under Flatpak and Snap.
class UpdateChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int status READ statusIndex NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString installError READ installErrorText NOTIFY changed)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(QString latestName READ latestName NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled CONSTANT)

public:
    enum class Status { idle, checking, available, upToDate, error, installing };
    Q_ENUM(Status)

    struct Options {
        bool storePackage = false; ///< running from Flatpak or Snap: checks are off
        QString currentVersion;    ///< the running version ("" when unknown)
        std::optional<qint64> currentBuild;
        std::shared_ptr<SelfInstaller> installer;
        FeedSource feed;
        Clock clock = systemClock();
        AppLog* log = nullptr; ///< none: the process-wide log
    };
    /// The options of the running program: distribution from the environment, version and
    /// build from the build settings, the product website from the build settings.
    static Options defaultOptions();

    UpdateChecker(PreferencesStore& preferences, Options options, QObject* parent = nullptr);

    QCoro::Task<void> init();
    /// Starts or joins the one running check; a user check (not silent) shows its outcome.
    QCoro::Task<void> check(bool silent = false);
    QCoro::Task<void> checkIfDue();
    /// `init`, then `checkIfDue`: what start-up runs.
    QCoro::Task<void> start();
    /// The page to open in the browser, or none (the self-install runs, or nothing is newer).
    QCoro::Task<std::optional<QString>> startUpdate();

    bool enabled() const { return m_enabled; }
    Status status() const { return m_status; }
    double progress() const { return m_progress; }
    std::optional<QString> installError() const { return m_installError; }
    std::optional<ReleaseInfo> latest() const { return m_latest; }
    std::optional<QDateTime> lastChecked() const { return m_lastChecked; }
    std::optional<QDateTime> lastFailed() const { return m_lastFailed; }
    QString currentVersion() const { return m_currentVersion; }
    bool hasInstaller() const { return bool(m_installer); }
    bool userWaiting() const { return m_userWaiting; }

    bool updateAvailable() const;
    bool isDue() const;
    QString currentName() const;
    QString latestName() const;

Q_SIGNALS:
    void changed();
    /// The running check ended (callers that joined it wait for this).
    void checkEnded();

private:
    QCoro::Task<void> runCheck(bool silent);
    QCoro::Task<void> selfInstall();
    QCoro::Task<void> remember(const std::optional<ReleaseInfo>& release);
    int statusIndex() const { return int(m_status); }
    QString installErrorText() const { return m_installError.value_or(QString()); }
    AppLog& log() const;

    PreferencesStore& m_preferences;
    Options m_options;
    bool m_enabled;
    QString m_currentVersion;
    std::optional<qint64> m_currentBuild;
    std::shared_ptr<SelfInstaller> m_installer;
    double m_progress = 0;
    std::optional<QString> m_installError;
    std::optional<ReleaseInfo> m_latest;
    std::optional<QDateTime> m_lastChecked;
    std::optional<QDateTime> m_lastFailed;
    Status m_status = Status::idle;
    bool m_userWaiting = false;
    bool m_initDone = false;
    bool m_checkRunning = false;
};

/// Whether the process runs from a Flatpak or Snap package (FLATPAK_ID or SNAP set at all).
bool linuxStorePackage();
