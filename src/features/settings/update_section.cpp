#include "features/settings/update_section.h"

#include "core/app_config.h"
#include "core/app_log.h"

#include <QPointer>

#include <cmath>

QString UpdateSection::ago(const std::optional<QDateTime>& time, const QDateTime& now)
{
    if (!time)
        return QStringLiteral("never");
    const qint64 seconds = time->secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now"); // a time later than now too
    if (seconds < 3600)
        return QStringLiteral("%1 min ago").arg(seconds / 60);
    if (seconds < 86400)
        return QStringLiteral("%1 h ago").arg(seconds / 3600);
    const qint64 days = seconds / 86400;
    return days == 1 ? QStringLiteral("yesterday") : QStringLiteral("%1 days ago").arg(days);
}

UpdateSection::Lines UpdateSection::linesFor(const Facts& facts, const QDateTime& now)
{
    using Status = UpdateChecker::Status;
    switch (facts.status) {
    case Status::checking:
        return {QStringLiteral("Checking for updates…"), QStringLiteral("Contacting the website")};
    case Status::available: {
        const QString title = QStringLiteral("Version %1 is available").arg(facts.latestName);
        if (facts.installError)
            return {title, QStringLiteral("The update couldn’t be installed: %1. Click Update to open the download page.")
                               .arg(*facts.installError)};
        const QString action = facts.canInstall ? QStringLiteral("install it and restart Korvane")
                                                : QStringLiteral("open the download page");
        return {title, QStringLiteral("You have %1. Click Update to %2.").arg(facts.currentName, action)};
    }
    case Status::installing:
        return {QStringLiteral("Downloading version %1…").arg(facts.latestName),
                QStringLiteral("%1% · Korvane restarts when it’s installed")
                    .arg(qint64(std::floor(std::clamp(facts.progress, 0.0, 1.0) * 100)))};
    case Status::upToDate:
        return {QStringLiteral("You’re up to date"), QStringLiteral("Checked ") + ago(facts.lastChecked, now)};
    case Status::error:
        return {QStringLiteral("Update check unavailable"),
                QStringLiteral("Will retry automatically · last checked ") + ago(facts.lastChecked, now)};
    case Status::idle:
        break;
    }
    return {QStringLiteral("Check for updates"),
            QStringLiteral("Checked automatically once a week · last ") + ago(facts.lastChecked, now)};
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
    return QStringLiteral("Version ") + (version.isEmpty() ? QStringLiteral("…") : version);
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
