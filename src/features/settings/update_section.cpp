#include "features/settings/update_section.h"

#include "core/app_config.h"
#include "core/app_log.h"

#include <QPointer>

#include <climits>
#include <cmath>

QString UpdateSection::ago(const std::optional<QDateTime>& time, const QDateTime& now)
{
    // These end "Checked %1" and "… · last checked %1".
    if (!time)
        //: When the last update check was: none yet
        return tr("never");
    const qint64 seconds = time->secsTo(now);
    if (seconds < 60)
        //: When the last update check was
        return tr("just now"); // a time later than now too
    if (seconds < 3600)
        //: When the last update check was; "min" is minutes
        return tr("%n min ago", nullptr, int(seconds / 60));
    if (seconds < 86400)
        //: When the last update check was; "h" is hours
        return tr("%n h ago", nullptr, int(seconds / 3600));
    const qint64 days = seconds / 86400;
    //: When the last update check was
    return days == 1 ? tr("yesterday") : tr("%n days ago", nullptr, int(std::min<qint64>(days, INT_MAX)));
}

UpdateSection::Lines UpdateSection::linesFor(const Facts& facts, const QDateTime& now)
{
    using Status = UpdateChecker::Status;
    switch (facts.status) {
    case Status::checking:
        return {tr("Checking for updates…"), tr("Contacting the website")};
    case Status::available: {
        const QString title = tr("Version %1 is available").arg(facts.latestName);
        if (facts.installError)
            //: %1 is why, such as "The download is damaged"; "Update" is the button's label
            return {title, tr("The update couldn’t be installed: %1. Click Update to open the download page.")
                               .arg(*facts.installError)};
        if (facts.canInstall)
            //: %1 is the running version; "Update" is the button's label
            return {title, tr("You have %1. Click Update to install it and restart Korvane.").arg(facts.currentName)};
        //: %1 is the running version; "Update" is the button's label
        return {title, tr("You have %1. Click Update to open the download page.").arg(facts.currentName)};
    }
    case Status::installing:
        return {tr("Downloading version %1…").arg(facts.latestName),
                //: %1% is how much of the download has arrived, in per cent
                tr("%1% · Korvane restarts when it’s installed")
                    .arg(qint64(std::floor(std::clamp(facts.progress, 0.0, 1.0) * 100)))};
    case Status::upToDate:
        //: %1 is when: "just now", "5 min ago", "yesterday", …
        return {tr("You’re up to date"), tr("Checked %1").arg(ago(facts.lastChecked, now))};
    case Status::error:
        return {tr("Update check unavailable"),
                //: %1 is when: "never", "just now", "5 min ago", "yesterday", …
                tr("Will retry automatically · last checked %1").arg(ago(facts.lastChecked, now))};
    case Status::idle:
        break;
    }
    return {tr("Check for updates"),
            //: %1 is when the last check was: "never", "just now", "5 min ago", "yesterday", …
            tr("Checked automatically once a week · last %1").arg(ago(facts.lastChecked, now))};
}

UpdateSection::Control UpdateSection::controlFor(UpdateChecker::Status status)
{
    switch (status) {
    case UpdateChecker::Status::available:
        return Control::Update;
    case UpdateChecker::Status::checking:
        return Control::Checking;
    case UpdateChecker::Status::installing:
        return Control::Installing;
    default:
        return Control::CheckNow;
    }
}

UpdateSection::UpdateSection(UpdateChecker& checker, Clock clock, QObject* parent)
    : QObject(parent), m_checker(checker), m_clock(std::move(clock))
{
    connect(&m_checker, &UpdateChecker::changed, this, &UpdateSection::changed);
    m_ticker.setInterval(60'000);
    connect(&m_ticker, &QTimer::timeout, this, &UpdateSection::changed);
}

QString UpdateSection::versionLine() const
{
    const QString version = m_checker.currentVersion();
    //: %1 is the running version number ("…" while it is not known)
    return tr("Version %1").arg(version.isEmpty() ? QStringLiteral("…") : version);
}

QString UpdateSection::makerWebsite() const
{
    return appconfig::makerWebsite();
}

bool UpdateSection::highlighted() const
{
    const UpdateChecker::Status status = m_checker.status();
    return status == UpdateChecker::Status::available || status == UpdateChecker::Status::installing;
}

void UpdateSection::setShown(bool shown)
{
    if (shown == m_ticker.isActive())
        return;
    if (shown) {
        m_ticker.start();
        Q_EMIT changed(); // the "ago" may have aged while hidden
    } else {
        m_ticker.stop();
    }
    Q_EMIT shownChanged();
}

UpdateSection::Facts UpdateSection::facts() const
{
    const std::optional<ReleaseInfo> latest = m_checker.latest();
    return {m_checker.status(),
            m_checker.currentName(),
            m_checker.latestName(),
            m_checker.installError(),
            m_checker.progress(),
            m_checker.lastChecked(),
            m_checker.hasInstaller() && !m_checker.installError() && latest && latest->package && latest->build};
}

void UpdateSection::checkNow()
{
    runDetached(m_checker.check(false));
}

void UpdateSection::update()
{
    runDetached(startAppUpdate());
}

QCoro::Task<void> UpdateSection::startAppUpdate()
{
    QPointer<UpdateSection> self(this);
    const std::optional<QString> address = co_await m_checker.startUpdate();
    if (self && address)
        Q_EMIT openAddress(*address);
}
