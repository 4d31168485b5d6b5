#include "features/speedtest/speed_test_page.h"

#include "core/app_log.h"
#include "core/format.h"
#include "core/kept_call.h"
#include "features/history/history_controller.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/engine/responsiveness.h"
#include "features/speedtest/test_cost.h"
#include "features/speedtest/speed_test_controller.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>

namespace {

// Shared by every page: the time between a tap and the controller becoming busy, dialog included.
bool g_starting = false;
bool g_awaitingConfirmation = false;

QString pingFigure(double ms)
{
    // Whole milliseconds from 10 up; below that one decimal.
    return (ms >= 10 ? QString::number(std::lround(ms)) : formatNumber(ms, 1)) + u' '
            + QCoreApplication::translate("Units", "ms");
}

} // namespace

SpeedTestPage::SpeedTestPage(Sources sources, QObject* parent) : QObject(parent), m_sources(std::move(sources))
{
    connect(&m_sources.speedTest, &SpeedTestController::changed, this, &SpeedTestPage::onControllerChanged);
    connect(&m_sources.history, &HistoryController::changed, this, &SpeedTestPage::historyChanged);
    connect(&m_sources.settings, &SettingsController::changed, this, [this] {
        Q_EMIT changed();
        Q_EMIT historyChanged();
    });
}

void SpeedTestPage::onControllerChanged()
{
    const Phase now = phase();
    if (now == Phase::Latency && m_seenPhase != Phase::Latency)
        Q_EMIT testBegan();
    m_seenPhase = now;
    Q_EMIT changed();
    noteNetworkKind();
}

void SpeedTestPage::liveChanged()
{
    noteNetworkKind();
}

void SpeedTestPage::noteNetworkKind()
{
    QString now = networkKind();
    if (now == m_shownNetworkKind)
        return;
    m_shownNetworkKind = std::move(now);
    Q_EMIT networkKindChanged();
}

SpeedTestPage::Phase SpeedTestPage::phase() const
{
    return Phase(int(m_sources.speedTest.phase()));
}

double SpeedTestPage::overallProgress() const
{
    return ::overallProgress(RunPhase(int(phase())), m_sources.speedTest.progress());
}

double SpeedTestPage::gauge() const
{
    switch (phase()) {
    case Phase::Download:
    case Phase::Upload: return gaugeFraction(live());
    case Phase::Done: return gaugeFraction(resultDownload());
    default: return 0;
    }
}

QString SpeedTestPage::networkKind() const
{
    switch (phase()) {
    case Phase::Idle:
    case Phase::Failed: return m_sources.liveNet ? m_sources.liveNet() : QStringLiteral("other");
    default: return m_sources.speedTest.networkType();
    }
}

QString SpeedTestPage::serverLine() const
{
    const std::optional<QString> colo = m_sources.speedTest.colo();
    //: Where the speed test runs before its server is known; Cloudflare is the provider's name
    return colo ? QStringLiteral("Cloudflare · ") + serverLabel(*colo) : tr("Cloudflare global network");
}

QString SpeedTestPage::unitText() const
{
    return m_sources.settings.testUnit() == TestUnit::mbs ? QCoreApplication::translate("Units", "MB/s")
                                                          : QCoreApplication::translate("Units", "Mbps");
}

double SpeedTestPage::live() const
{
    return m_sources.speedTest.live();
}

QString SpeedTestPage::speedNumber(double mbps) const
{
    return formatTestSpeed(m_sources.settings.testUnit(), mbps).value;
}

QString SpeedTestPage::pingText() const
{
    return formatMs(m_sources.speedTest.ping());
}

QString SpeedTestPage::jitterText() const
{
    return formatMs(m_sources.speedTest.jitter());
}

QString SpeedTestPage::downText() const
{
    const auto value = m_sources.speedTest.download();
    return value ? speedNumber(*value) : QStringLiteral("--");
}

QString SpeedTestPage::upText() const
{
    const auto value = m_sources.speedTest.upload();
    return value ? speedNumber(*value) : QStringLiteral("--");
}

double SpeedTestPage::resultDownload() const
{
    return m_sources.speedTest.download().value_or(0);
}

double SpeedTestPage::resultUpload() const
{
    return m_sources.speedTest.upload().value_or(0);
}

QString SpeedTestPage::uploadResultText() const
{
    return formatTestSpeed(m_sources.settings.testUnit(), resultUpload()).text();
}

QVariantList SpeedTestPage::qualities() const
{
    QVariantList list;
    const auto& result = m_sources.speedTest.lastResult();
    if (!result)
        return list;
    static const QHash<QString, QString> kIcons{{QStringLiteral("Streaming"), QStringLiteral("screen")},
                                                {QStringLiteral("Gaming"), QStringLiteral("gauge")},
                                                {QStringLiteral("Video calls"), QStringLiteral("globe")}};
    const auto shown = [](const QString& english) {
        return QCoreApplication::translate("QualityRating", english.toUtf8().constData());
    };
    for (const QualityRating& rating : qualityRatings(result->download, result->upload, result->ping, result->jitter)) {
        list.append(QVariantMap{{QStringLiteral("label"), shown(rating.label)},
                                {QStringLiteral("verdict"), shown(rating.verdict)},
                                {QStringLiteral("worst"), rating.worst},
                                {QStringLiteral("icon"), kIcons.value(rating.label)}});
    }
    return list;
}

QVariantMap SpeedTestPage::underLoad() const
{
    const auto& result = m_sources.speedTest.lastResult();
    if (phase() != Phase::Done || !result)
        return {};
    return underLoadView(responsivenessOf(*result));
}

QString SpeedTestPage::doneFooter() const
{
    const auto& result = m_sources.speedTest.lastResult();
    if (!result)
        return {};
    //: Under a finished test: %1 the kind of network, %2 the data the test used ("Wi‑Fi · 180 MB used")
    return tr("%1 · %2 used").arg(networkLabel(result->net), formatBytes(double(result->dataUsed)));
}

QList<double> SpeedTestPage::downSeries() const
{
    return m_sources.speedTest.downSeries();
}

QList<double> SpeedTestPage::upSeries() const
{
    return m_sources.speedTest.upSeries();
}

QString SpeedTestPage::errorText() const
{
    return m_sources.speedTest.error().value_or(QString());
}

bool SpeedTestPage::hasHistory() const
{
    return !m_sources.history.results().isEmpty();
}

QString SpeedTestPage::lastTestLine() const
{
    if (!hasHistory())
        return {};
    //: %1: when the newest stored test ran ("5 min ago", "Yesterday 9:05 PM", …)
    return tr("Last test · %1")
        .arg(formatWhen(m_sources.history.results().first().timestamp, m_sources.use24h ? m_sources.use24h() : true));
}

QString SpeedTestPage::lastDown() const
{
    return hasHistory() ? speedNumber(m_sources.history.results().first().download) : QString();
}

QString SpeedTestPage::lastUp() const
{
    return hasHistory() ? speedNumber(m_sources.history.results().first().upload) : QString();
}

QVariantList SpeedTestPage::recent() const
{
    QVariantList rows;
    const bool use24h = m_sources.use24h ? m_sources.use24h() : true;
    const auto& results = m_sources.history.results();
    for (qsizetype i = 0; i < std::min<qsizetype>(6, results.size()); ++i) {
        const auto& result = results.at(i);
        rows.append(QVariantMap{{QStringLiteral("net"), result.net},
                                {QStringLiteral("when"), formatWhen(result.timestamp, use24h)},
                                {QStringLiteral("down"), speedNumber(result.download)},
                                {QStringLiteral("up"), speedNumber(result.upload)},
                                {QStringLiteral("ping"), pingFigure(result.ping)}});
    }
    return rows;
}

bool SpeedTestPage::starting()
{
    return g_starting;
}

void SpeedTestPage::start()
{
    if (m_sources.speedTest.busy() || g_starting)
        return;
    g_starting = true;
    runDetached(runStart());
}

QCoro::Task<void> SpeedTestPage::runStart()
{
    if (m_sources.settings.warnOnMobile()) {
        QPointer<SpeedTestPage> self(this);
        const quint64 view = m_view;
        QString kind;
        try {
            kind = co_await callKept(m_sources.networkKind);
        } catch (...) {
            g_starting = false;
            throw;
        }
        if (!self) {
            g_starting = false;
            co_return;
        }
        if (kind == QLatin1String("mobile")) {
            // Nobody to ask (the page or its window is gone): no test.
            if (view != m_view ||
                !isSignalConnected(QMetaMethod::fromSignal(&SpeedTestPage::mobileConfirmationNeeded))) {
                g_starting = false;
                co_return;
            }
            g_awaitingConfirmation = true;
            Q_EMIT mobileConfirmationNeeded();
            co_return; // `confirmMobile` goes on
        }
    }
    g_starting = false;
    co_await m_sources.speedTest.start(m_sources.settings.testSeconds());
}

void SpeedTestPage::viewReleased()
{
    ++m_view;
    if (!g_awaitingConfirmation)
        return;
    g_awaitingConfirmation = false;
    g_starting = false;
}

QString SpeedTestPage::mobileQuestion() const
{
    const bool light = m_sources.settings.lightTestOnMobile();
    return test_cost::mobileQuestion(test_cost::likelyBytes(m_sources.history.results(), QStringLiteral("mobile"), light,
                                                            m_sources.settings.testSeconds()),
                                     light, m_sources.budgetUse ? m_sources.budgetUse() : std::nullopt);
}

void SpeedTestPage::confirmMobile(bool confirmed)
{
    if (!g_awaitingConfirmation)
        return;
    g_awaitingConfirmation = false;
    g_starting = false;
    if (confirmed)
        runDetached(m_sources.speedTest.start(m_sources.settings.testSeconds()));
}

void SpeedTestPage::cancel()
{
    m_sources.speedTest.cancel();
}
