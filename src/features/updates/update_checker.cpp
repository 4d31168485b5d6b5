/*
 * Keeps track of the latest known release, restored from the preferences and refreshed from the
 * feed, and leads the user from there to an install or the download page. start runs init and then
 * a silent check if one is due; check lets a single runCheck work at a time and makes other
 * callers wait for its end. startUpdate checks once more before it hands the release to the
 * installer. The status, progress and error members are the shared state, and changed tells the
 * views to read them again.
 */
#include "features/updates/update_checker.h"

#include "core/app_config.h"
#include "core/preference_keys.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QPointer>

#include <cmath>

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
const QString kArch = QStringLiteral("x86_64");

} // namespace

bool linuxStorePackage()
{
    return qEnvironmentVariableIsSet("FLATPAK_ID") || qEnvironmentVariableIsSet("SNAP");
}

// The installer stays unset here: without one, startUpdate only returns the download page.
UpdateChecker::Options UpdateChecker::defaultOptions()
{
    Options options;
    options.storePackage = linuxStorePackage();
    options.currentVersion = appconfig::version();
    options.currentBuild = appconfig::buildNumber();
    options.feed.website = QUrl(appconfig::productWebsite());
    return options;
}

// Members are initialised in the order the class declares them, so m_options must stay declared
// before m_enabled and m_installer, which read it. The parameter has been moved from by then.
UpdateChecker::UpdateChecker(PreferencesStore& preferences, Options options, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_options(std::move(options)), m_enabled(!m_options.storePackage),
      m_installer(m_options.installer)
{
    const auto time = [](std::optional<qint64> ms) {
        return ms ? std::optional(QDateTime::fromMSecsSinceEpoch(*ms)) : std::nullopt;
    };
    m_lastChecked = time(preferences.getInt(prefkey::updateLastChecked));
    m_lastFailed = time(preferences.getInt(prefkey::updateLastFailed));
    const std::optional<QString> version = preferences.getString(prefkey::updateLatestVersion);
    const std::optional<QString> url = preferences.getString(prefkey::updateLatestUrl);
    if (version && url) {
        ReleaseInfo release{*version, *url, preferences.getInt(prefkey::updateLatestBuild), std::nullopt};
        if (const std::optional<QString> package = preferences.getString(prefkey::updateLatestPackage)) {
            // Text that does not parse to an object becomes a null value, so only the package is
            // dropped and the remembered version still counts.
            const QJsonDocument document = QJsonDocument::fromJson(package->toUtf8());
            release.package =
                UpdatePackage::fromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue());
        }
        m_latest = release;
    }
}

QCoro::Task<void> UpdateChecker::init()
{
    // Both start and runCheck call this, so the flag lets only the first call through. A release
    // remembered from an earlier run is thus on offer before any request is made.
    if (std::exchange(m_initDone, true))
        co_return;
    // The running version and build come with the program (build settings).
    if (m_currentVersion.isEmpty()) {
        m_currentVersion = m_options.currentVersion;
        if (!m_currentBuild)
            m_currentBuild = m_options.currentBuild;
    }
    if (updateAvailable())
        m_status = Status::available;
    Q_EMIT changed();
}

// Build numbers decide alone when both are known: build 10 against 12 is an update even if both
// are version 1.4.2. Otherwise the versions are compared, and an unknown running version gives
// false instead of counting as 0.
bool UpdateChecker::updateAvailable() const
{
    if (!m_enabled || !m_latest)
        return false;
    if (m_latest->build && m_currentBuild)
        return *m_currentBuild < *m_latest->build;
    if (m_currentVersion.isEmpty())
        return false;
    return compareVersions(m_latest->version, m_currentVersion) > 0;
}

// Both waits must be over: with a success 8 days ago and a failure 5 hours ago no check is due
// until the failure is a day old. A time never recorded counts as long ago, while one later than
// now gives a negative difference and counts as recent.
bool UpdateChecker::isDue() const
{
    if (!m_enabled)
        return false;
    const QDateTime now = m_options.clock();
    const bool failureOld = !m_lastFailed || m_lastFailed->msecsTo(now) >= kDayMs;
    const bool successOld = !m_lastChecked || m_lastChecked->msecsTo(now) >= 7 * kDayMs;
    return failureOld && successOld;
}

// Uses the same condition as latestName, so both names gain their build number together, as in
// "1.4.2 (build 10)" beside "1.4.2 (build 12)".
QString UpdateChecker::currentName() const
{
    if (m_latest && m_latest->build && m_currentBuild && m_latest->version == m_currentVersion)
        //: A version and its build number, where two builds of one version differ
        return tr("%1 (build %2)").arg(m_currentVersion).arg(*m_currentBuild);
    return m_currentVersion;
}

QString UpdateChecker::latestName() const
{
    if (!m_latest)
        return {};
    if (m_latest->build && m_currentBuild && m_latest->version == m_currentVersion)
        //: A version and its build number, where two builds of one version differ
        return tr("%1 (build %2)").arg(m_latest->version).arg(*m_latest->build);
    return m_latest->version;
}

AppLog& UpdateChecker::log() const
{
    return m_options.log ? *m_options.log : AppLog::instance();
}

QCoro::Task<void> UpdateChecker::check(bool silent)
{
    if (!m_enabled || m_status == Status::installing)
        co_return;
    if (m_checkRunning) {
        // A user who joins a silent check turns it into a visible one. runCheck reads
        // m_userWaiting again after the fetch, so a failure then shows as an error.
        if (!silent && m_status != Status::checking) {
            m_status = Status::checking;
            Q_EMIT changed();
            m_userWaiting = true;
        }
        co_await qCoro(this, &UpdateChecker::checkEnded);
        co_return;
    }
    m_checkRunning = true;
    try {
        co_await runCheck(silent);
    } catch (...) {
        // Without this, a throwing check would leave its joined callers waiting forever and make
        // every later check join a run that has ended.
        m_checkRunning = false;
        Q_EMIT checkEnded();
        throw;
    }
    m_checkRunning = false;
    Q_EMIT checkEnded();
}

// Needs m_lastChecked to be set, which runCheck does just before. Absent parts are removed, not
// skipped, or the next start would combine the new version with an older release's build or
// package.
QCoro::Task<void> UpdateChecker::remember(const std::optional<ReleaseInfo>& release)
{
    co_await m_preferences.setInt(prefkey::updateLastChecked, m_lastChecked->toMSecsSinceEpoch());
    co_await m_preferences.remove(prefkey::updateLastFailed);
    if (!release) {
        co_await m_preferences.remove(prefkey::updateLatestVersion);
        co_await m_preferences.remove(prefkey::updateLatestUrl);
        co_await m_preferences.remove(prefkey::updateLatestBuild);
        co_await m_preferences.remove(prefkey::updateLatestPackage);
        co_return;
    }
    co_await m_preferences.setString(prefkey::updateLatestVersion, release->version);
    co_await m_preferences.setString(prefkey::updateLatestUrl, release->url);
    if (release->build)
        co_await m_preferences.setInt(prefkey::updateLatestBuild, *release->build);
    else
        co_await m_preferences.remove(prefkey::updateLatestBuild);
    if (release->package) {
        const QString json =
            QString::fromUtf8(QJsonDocument(release->package->toJson()).toJson(QJsonDocument::Compact));
        co_await m_preferences.setString(prefkey::updateLatestPackage, json);
    } else {
        co_await m_preferences.remove(prefkey::updateLatestPackage);
    }
}

QCoro::Task<void> UpdateChecker::runCheck(bool silent)
{
    co_await init();
    m_userWaiting = !silent;
    if (m_userWaiting) {
        m_status = Status::checking;
        Q_EMIT changed();
    }
    std::optional<ReleaseInfo> release;
    QString failure;
    try {
        release = co_await fetchFromWebsite(kArch, m_options.feed);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        // An empty failure text means success below, so an exception without a message needs a
        // text of its own.
        if (failure.isEmpty())
            failure = QStringLiteral("unknown error");
    }
    if (failure.isEmpty()) {
        m_lastChecked = m_options.clock();
        m_lastFailed.reset();
        m_latest = release;
        co_await remember(release);
        m_status = updateAvailable() ? Status::available : Status::upToDate;
    } else {
        log().i(QStringLiteral("Update check failed: ") + failure);
        m_lastFailed = m_options.clock();
        co_await m_preferences.setInt(prefkey::updateLastFailed, m_lastFailed->toMSecsSinceEpoch());
        // A newer release already known stays on offer despite the failure. Otherwise only a
        // waiting user sees the error, and a silent check returns to idle.
        m_status = updateAvailable() ? Status::available : m_userWaiting ? Status::error : Status::idle;
    }
    Q_EMIT changed();
}

QCoro::Task<void> UpdateChecker::checkIfDue()
{
    if (isDue())
        co_await check(true);
}

QCoro::Task<void> UpdateChecker::start()
{
    co_await init();
    co_await checkIfDue();
}

QCoro::Task<std::optional<QString>> UpdateChecker::startUpdate()
{
    if (!m_latest)
        co_return std::nullopt;
    // The build is required because it is part of the text the release's signature covers. After a
    // failed install m_installError stays set, so the next call returns the download page instead
    // of trying again. Call this only while m_latest holds a release.
    auto installable = [this] {
        return !m_installError && m_latest->package && m_latest->build;
    };
    // A copy: QCoro moves out of an lvalue handed to co_return, which would empty the member.
    if (!m_installer || !installable())
        co_return std::optional<QString>(m_latest->url);
    co_await check();
    // The check may have replaced or cleared m_latest, so everything is tested again. If it
    // failed, the remembered release is still there and can be installed.
    if (m_latest && updateAvailable()) {
        if (installable()) {
            co_await selfInstall();
            co_return std::nullopt;
        }
        co_return std::optional<QString>(m_latest->url);
    }
    co_return std::nullopt;
}

QCoro::Task<void> UpdateChecker::selfInstall()
{
    if (m_status == Status::installing)
        co_return;
    m_status = Status::installing;
    m_progress = 0;
    Q_EMIT changed();
    // The installer keeps the callback, so the guarded pointer turns a report that arrives after
    // this object is gone into a no-op.
    const QPointer<UpdateChecker> self(this);
    auto onProgress = [self](double fraction) {
        if (!self)
            return;
        self->m_progress = fraction;
        Q_EMIT self->changed();
    };
    // (No co_return inside a handler: g++ 12 destroys the frame's locals twice when it sees one.)
    QString failure;
    QString logged;
    try {
        // UpdateFailure must be caught before its base class: its message is meant for the user,
        // while other exceptions show a general text and leave their details to the log.
        co_await m_installer->install(*m_latest, onProgress);
    } catch (const UpdateFailure& error) {
        failure = error.message();
        logged = failure;
    } catch (const std::exception& error) {
        //: Why the update was not installed, when nothing more is known
        failure = tr("Couldn’t install it");
        logged = QString::fromUtf8(error.what());
    }
    if (failure.isEmpty())
        co_return; // the program quits and the new version starts
    log().i(QStringLiteral("Update install failed: ") + logged);
    m_installError = failure;
    m_status = Status::available;
    Q_EMIT changed();
}
