#pragma once

#include "core/app_log.h"
#include "core/clock.h"
#include "core/preferences_store.h"
#include "features/updates/release_feed.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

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
