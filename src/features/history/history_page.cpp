#include "features/history/history_page.h"

#include "core/app_log.h"
#include "core/date_pattern.h"
#include "core/format.h"
#include "data/speed_test_csv.h"
#include "features/history/history_controller.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/engine/responsiveness.h"
#include "features/speedtest/test_figures.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QString testsWord(int n)
{
    return n == 1 ? QStringLiteral("test") : QStringLiteral("tests");
}

QString serverText(const SpeedTestResult& result)
{
    return result.server && !result.server->isEmpty() ? QStringLiteral("Cloudflare · ") + serverLabel(*result.server)
                                                      : QStringLiteral("Cloudflare");
}

} // namespace

QString resultAsText(const SpeedTestResult& result, TestUnit unit, bool use24h)
{
    QStringList lines;
    lines << QStringLiteral("Korvane test, ") + formatDatePattern(result.timestamp, u"d MMMM y") + QStringLiteral(", ")
                     + formatClock(result.timestamp, use24h);
    lines << QStringLiteral("Download: ") + formatTestSpeed(unit, result.download).text();
    lines << QStringLiteral("Upload: ") + formatTestSpeed(unit, result.upload).text();
    lines << QStringLiteral("Ping: ") + formatMs(result.ping) + QStringLiteral(" ms");
    lines << QStringLiteral("Jitter: ") + formatMs(result.jitter) + QStringLiteral(" ms");
    lines << QStringLiteral("Connection: ") + networkLabel(result.net);
    lines << QStringLiteral("Server: ") + serverText(result);
    return lines.join(u'\n');
}

HistoryPage::HistoryPage(Sources sources, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)),
      m_export(
          [] { return QStringLiteral("korvane-speed-tests-%1.csv").arg(dayKey(QDate::currentDate())); },
          [this]() -> QCoro::Task<QByteArray> { co_return speedTestCsv(m_sources.history.results()); })
{
    connect(&m_sources.history, &HistoryController::changed, this, &HistoryPage::changed);
    connect(&m_sources.settings, &SettingsController::changed, this, &HistoryPage::changed);
}

TestUnit HistoryPage::unit() const
{
    return m_sources.settings.testUnit();
}

bool HistoryPage::use24h() const
{
    return m_sources.use24h ? m_sources.use24h() : true;
}

bool HistoryPage::loaded() const
{
    return m_sources.history.loaded();
}

int HistoryPage::count() const
{
    return m_sources.history.count();
}

std::optional<SpeedTestResult> HistoryPage::find(qint64 id) const
{
    for (const SpeedTestResult& result : m_sources.history.results()) {
        if (result.id == id)
            return result;
    }
    return std::nullopt;
}

QVariantList HistoryPage::tiles() const
{
    QVariantList tiles;
    const bool clock24 = use24h();
    for (const SpeedTestResult& result : m_sources.history.results()) {
        tiles.append(QVariantMap{{QStringLiteral("id"), result.id.value_or(-1)},
                                 {QStringLiteral("net"), result.net},
                                 {QStringLiteral("netLabel"), result.light ? networkLabel(result.net) +
                                                                                 QStringLiteral(" · Light test")
                                                                           : networkLabel(result.net)},
                                 {QStringLiteral("when"), formatWhen(result.timestamp, clock24, true)},
                                 {QStringLiteral("down"), formatTestSpeed(unit(), result.download).text()},
                                 {QStringLiteral("up"), formatTestSpeed(unit(), result.upload).text()},
                                 {QStringLiteral("ping"), formatMs(result.ping) + QStringLiteral(" ms")},
                                 {QStringLiteral("grade"), underLoadView(responsivenessOf(result))
                                                               .value(QStringLiteral("grade"))
                                                               .toString()}});
    }
    return tiles;
}

QString HistoryPage::averagesHeading() const
{
    return QStringLiteral("Averages · %1 %2").arg(count()).arg(testsWord(count()));
}

QVariantList HistoryPage::averages() const
{
    const auto& h = m_sources.history;
    return {QVariantMap{{QStringLiteral("label"), QStringLiteral("Download")}, {QStringLiteral("icon"), QStringLiteral("arrowDown")},
                        {QStringLiteral("value"), formatTestSpeed(unit(), h.avgDownload()).text()}},
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Upload")}, {QStringLiteral("icon"), QStringLiteral("arrowUp")},
                        {QStringLiteral("value"), formatTestSpeed(unit(), h.avgUpload()).text()}},
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Ping")}, {QStringLiteral("icon"), QStringLiteral("stopwatch")},
                        {QStringLiteral("value"), formatMs(h.avgPing()) + QStringLiteral(" ms")}}};
}

qint64 HistoryPage::selectedId() const
{
    if (m_chosen && find(*m_chosen))
        return *m_chosen;
    const auto& results = m_sources.history.results();
    return results.isEmpty() ? -1 : results.first().id.value_or(-1);
}

QVariantMap HistoryPage::selectedDetails() const
{
    return details(selectedId());
}

QString HistoryPage::clearMessage() const
{
    return QStringLiteral("This permanently deletes %1 saved %2 from this device.").arg(count()).arg(testsWord(count()));
}

QVariantMap HistoryPage::details(qint64 id) const
{
    const std::optional<SpeedTestResult> found = find(id);
    if (!found)
        return {};
    const SpeedTestResult& r = *found;
    return {{QStringLiteral("id"), id},
            {QStringLiteral("heading"), formatDatePattern(r.timestamp, u"EEEE, d MMMM y") + QStringLiteral(" · ")
                                             + formatClock(r.timestamp, use24h())},
            {QStringLiteral("rows"), detailRows(r, unit())}};
}

QVariantList HistoryPage::detailRows(const SpeedTestResult& r, TestUnit unit)
{
    const auto row = [](const QString& label, const QString& icon, const QString& value, const QString& tint = {}) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("icon"), icon},
                           {QStringLiteral("value"), value}, {QStringLiteral("tint"), tint}};
    };
    QVariantList rows{row(QStringLiteral("Download"), QStringLiteral("arrowDown"), formatTestSpeed(unit, r.download).text(), QStringLiteral("download")),
                      row(QStringLiteral("Upload"), QStringLiteral("arrowUp"), formatTestSpeed(unit, r.upload).text(), QStringLiteral("upload")),
                      row(QStringLiteral("Ping"), QStringLiteral("stopwatch"), formatMs(r.ping) + QStringLiteral(" ms")),
                      row(QStringLiteral("Jitter"), QStringLiteral("pulse"), formatMs(r.jitter) + QStringLiteral(" ms"))};
    // Latency under load, when the test measured it (older results did not).
    if (const std::optional<Responsiveness> figures = responsivenessOf(r)) {
        QStringList rpm;
        const auto direction = [&](const QString& label, const QString& icon, const QString& arrow,
                                   const std::optional<Responsiveness::UnderLoad>& load) {
            if (!load)
                return;
            rows << row(label, icon, loadedLatencyText(*load));
            rpm << rpmFigure(load->rpm) + QStringLiteral(" ") + arrow;
        };
        direction(QStringLiteral("While downloading"), QStringLiteral("arrowDown"), QStringLiteral("↓"),
                  figures->download);
        direction(QStringLiteral("While uploading"), QStringLiteral("arrowUp"), QStringLiteral("↑"), figures->upload);
        rows << row(QStringLiteral("Round trips a minute"), QStringLiteral("stopwatch"),
                    rpm.join(QStringLiteral(" · ")) + QStringLiteral(" RPM"));
        QVariantMap grade = row(QStringLiteral("Grade under load"), QStringLiteral("pulse"), figures->grade);
        grade.insert(QStringLiteral("hint"), gradeMeaning(figures->grade));
        rows << grade;
    }
    rows << QVariantMap{{QStringLiteral("divider"), true}}
         << row(QStringLiteral("Connection"), QStringLiteral("net:") + r.net, networkLabel(r.net));
    if (r.networkName && !r.networkName->isEmpty())
        rows << row(QStringLiteral("Network"), QStringLiteral("net:") + r.net, *r.networkName);
    if (r.light)
        rows << row(QStringLiteral("Test"), QStringLiteral("gauge"), QStringLiteral("Light test"));
    rows << row(QStringLiteral("Server"), QStringLiteral("server"), serverText(r));
    if (r.ip && !r.ip->isEmpty())
        rows << row(QStringLiteral("IP address"), QStringLiteral("globe"), *r.ip);
    rows << row(QStringLiteral("Data used"), QStringLiteral("box"), formatBytes(double(r.dataUsed)));
    return rows;
}

void HistoryPage::select(qint64 id)
{
    if (m_chosen == id)
        return;
    m_chosen = id;
    Q_EMIT changed();
}

bool HistoryPage::copy(qint64 id)
{
    const std::optional<SpeedTestResult> found = find(id);
    if (!found)
        return false;
    QGuiApplication::clipboard()->setText(resultAsText(*found, unit(), use24h()));
    return true;
}

bool HistoryPage::remove(qint64 id)
{
    const std::optional<SpeedTestResult> found = find(id);
    if (!found)
        return false;
    m_removed = found;
    m_chosen.reset(); // the pane shows the newest remaining result
    runDetached(m_sources.history.remove(*found));
    Q_EMIT changed();
    return true;
}

void HistoryPage::undo()
{
    if (!m_removed)
        return;
    const SpeedTestResult result = *std::exchange(m_removed, std::nullopt);
    runDetached(m_sources.history.restore(result));
}

void HistoryPage::clear()
{
    m_chosen.reset();
    m_removed.reset();
    runDetached(m_sources.history.clear());
}
