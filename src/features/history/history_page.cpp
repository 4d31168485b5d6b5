#include "features/history/history_page.h"

#include "core/app_log.h"
#include "core/format.h"
#include "data/speed_test_csv.h"
#include "features/history/history_controller.h"
#include "features/settings/settings_controller.h"
#include "features/speedtest/engine/responsiveness.h"
#include "features/speedtest/test_figures.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

QString serverText(const SpeedTestResult& result)
{
    // A missing server and an empty one are treated alike: the provider's name then stands alone,
    // without the separator.
    return result.server && !result.server->isEmpty() ? QStringLiteral("Cloudflare · ") + serverLabel(*result.server)
                                                      : QStringLiteral("Cloudflare");
}

/// "12 ms": a latency with its unit.
QString msText(std::optional<double> ms)
{
    return formatMs(ms) + u' ' + QCoreApplication::translate("Units", "ms");
}

} // namespace

QString resultAsText(const SpeedTestResult& result, TestUnit unit, bool use24h)
{
    // Text a person reads where it is pasted: the labels are in the language shown.
    QStringList lines;
    //: The date of a result copied as text (d: day, MMMM: the month's name, y: year), in your language's order
    const QString date = formatShownDate(result.timestamp, QCoreApplication::translate("DatePattern", "d MMMM y"));
    //: First line of a result copied as text: %1 the date, %2 the time of day
    lines << HistoryPage::tr("Korvane test, %1, %2").arg(date, formatClock(result.timestamp, use24h));
    //: A line of a result copied as text; %1: the speed with its unit
    lines << HistoryPage::tr("Download: %1").arg(formatTestSpeed(unit, result.download).text());
    //: A line of a result copied as text; %1: the speed with its unit
    lines << HistoryPage::tr("Upload: %1").arg(formatTestSpeed(unit, result.upload).text());
    //: A line of a result copied as text; %1: the latency with its unit
    lines << HistoryPage::tr("Ping: %1").arg(msText(result.ping));
    //: A line of a result copied as text; %1: the variation of the latency, with its unit
    lines << HistoryPage::tr("Jitter: %1").arg(msText(result.jitter));
    //: A line of a result copied as text; %1: the kind of network ("Wi‑Fi", "Mobile data", …)
    lines << HistoryPage::tr("Connection: %1").arg(networkLabel(result.net));
    //: A line of a result copied as text; %1: the test server ("Cloudflare · Frankfurt")
    lines << HistoryPage::tr("Server: %1").arg(serverText(result));
    return lines.join(u'\n');
}

// Both export callbacks read the date and the results when they are called, not when the page is
// built, so a page left open past midnight still names the file after the current day.
HistoryPage::HistoryPage(Sources sources, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)),
      m_export(
          [] { return QStringLiteral("korvane-speed-tests-%1.csv").arg(dayKey(QDate::currentDate())); },
          [this]() -> QCoro::Task<QByteArray> { co_return speedTestCsv(m_sources.history.results()); })
{
    connect(&m_sources.history, &HistoryController::changed, this, &HistoryPage::changed);
    // The figures are written in the unit from the settings, so a changed setting makes the same
    // properties out of date as a changed history.
    connect(&m_sources.settings, &SettingsController::changed, this, &HistoryPage::changed);
}

TestUnit HistoryPage::unit() const
{
    return m_sources.settings.testUnit();
}

bool HistoryPage::use24h() const
{
    // Without a callback the 24-hour clock is used.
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
        // The stored id is optional, and an empty optional equals no number, so a result without
        // an id is never found.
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
                                 //: A history tile's network line for a light test; %1: the kind of network
                                 {QStringLiteral("netLabel"), result.light ? tr("%1 · Light test").arg(networkLabel(result.net))
                                                                           : networkLabel(result.net)},
                                 {QStringLiteral("when"), formatWhen(result.timestamp, clock24, true)},
                                 {QStringLiteral("down"), formatTestSpeed(unit(), result.download).text()},
                                 {QStringLiteral("up"), formatTestSpeed(unit(), result.upload).text()},
                                 {QStringLiteral("ping"), msText(result.ping)},
                                 {QStringLiteral("grade"), underLoadView(responsivenessOf(result))
                                                               .value(QStringLiteral("grade"))
                                                               .toString()}});
    }
    return tiles;
}

QString HistoryPage::averagesHeading() const
{
    //: Heading of the averages card; %n: how many tests are stored
    return tr("Averages · %n tests", nullptr, count());
}

QVariantList HistoryPage::averages() const
{
    const auto& h = m_sources.history;
    //: Label of an average: download speed
    return {QVariantMap{{QStringLiteral("label"), tr("Download")}, {QStringLiteral("icon"), QStringLiteral("arrowDown")},
                        {QStringLiteral("value"), formatTestSpeed(unit(), h.avgDownload()).text()}},
            //: Label of an average: upload speed
            QVariantMap{{QStringLiteral("label"), tr("Upload")}, {QStringLiteral("icon"), QStringLiteral("arrowUp")},
                        {QStringLiteral("value"), formatTestSpeed(unit(), h.avgUpload()).text()}},
            //: Label of an average: latency
            QVariantMap{{QStringLiteral("label"), tr("Ping")}, {QStringLiteral("icon"), QStringLiteral("stopwatch")},
                        {QStringLiteral("value"), msText(h.avgPing())}}};
}

qint64 HistoryPage::selectedId() const
{
    // Checked on every read, because a result can leave the list without m_chosen being reset. The
    // fallback is the first result, the newest in the controller's order.
    if (m_chosen && find(*m_chosen))
        return *m_chosen;
    const auto& results = m_sources.history.results();
    return results.isEmpty() ? -1 : results.first().id.value_or(-1);
}

QVariantMap HistoryPage::selectedDetails() const
{
    // With an empty history the id is -1, which find does not match, so the details are an empty
    // map.
    return details(selectedId());
}

QString HistoryPage::clearMessage() const
{
    //: Asked before the whole history is cleared; %n: how many tests are stored
    return tr("This permanently deletes %n saved tests from this device.", nullptr, count());
}

QVariantMap HistoryPage::details(qint64 id) const
{
    const std::optional<SpeedTestResult> found = find(id);
    if (!found)
        return {};
    const SpeedTestResult& r = *found;
    //: The date heading a result's details (EEEE: the weekday's name, d: day, MMMM: the month's name, y: year)
    const QString date = formatShownDate(r.timestamp, QCoreApplication::translate("DatePattern", "EEEE, d MMMM y"));
    return {{QStringLiteral("id"), id},
            {QStringLiteral("heading"), date + QStringLiteral(" · ") + formatClock(r.timestamp, use24h())},
            {QStringLiteral("rows"), detailRows(r, unit())}};
}

QVariantList HistoryPage::detailRows(const SpeedTestResult& r, TestUnit unit)
{
    const auto row = [](const QString& label, const QString& icon, const QString& value, const QString& tint = {}) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("icon"), icon},
                           {QStringLiteral("value"), value}, {QStringLiteral("tint"), tint}};
    };
    //: A row of a result's details: download speed
    QVariantList rows{row(tr("Download"), QStringLiteral("arrowDown"), formatTestSpeed(unit, r.download).text(), QStringLiteral("download")),
                      //: A row of a result's details: upload speed
                      row(tr("Upload"), QStringLiteral("arrowUp"), formatTestSpeed(unit, r.upload).text(), QStringLiteral("upload")),
                      //: A row of a result's details: latency
                      row(tr("Ping"), QStringLiteral("stopwatch"), msText(r.ping)),
                      //: A row of a result's details: how much the latency varied
                      row(tr("Jitter"), QStringLiteral("pulse"), msText(r.jitter))};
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
        //: A row of a result's details: the latency measured while the test downloaded
        direction(tr("While downloading"), QStringLiteral("arrowDown"), QStringLiteral("↓"), figures->download);
        //: A row of a result's details: the latency measured while the test uploaded
        direction(tr("While uploading"), QStringLiteral("arrowUp"), QStringLiteral("↑"), figures->upload);
        //: A row of a result's details: round trips per minute while downloading and uploading
        rows << row(tr("Round trips a minute"), QStringLiteral("stopwatch"),
                    QCoreApplication::translate("Responsiveness", "%1 RPM").arg(rpm.join(QStringLiteral(" · "))));
        //: A row of a result's details: the responsiveness grade (A+ to F) from the latency while busy
        QVariantMap grade = row(tr("Grade under load"), QStringLiteral("pulse"), figures->grade);
        grade.insert(QStringLiteral("hint"), gradeMeaning(figures->grade));
        rows << grade;
    }
    rows << QVariantMap{{QStringLiteral("divider"), true}}
         //: A row of a result's details: the kind of network ("Wi‑Fi", "Mobile data", …)
         << row(tr("Connection"), QStringLiteral("net:") + r.net, networkLabel(r.net));
    if (r.networkName && !r.networkName->isEmpty())
        //: A row of a result's details: the network's name (a Wi‑Fi network's name)
        rows << row(tr("Network"), QStringLiteral("net:") + r.net, *r.networkName);
    if (r.light)
        //: A row of a result's details: which kind of test ran (its value: "Light test")
        rows << row(tr("Test", "the kind of speed test"), QStringLiteral("gauge"), tr("Light test"));
    //: A row of a result's details: the test server
    rows << row(tr("Server"), QStringLiteral("server"), serverText(r));
    if (r.ip && !r.ip->isEmpty())
        //: A row of a result's details: the machine's public IP address as the server saw it
        rows << row(tr("IP address"), QStringLiteral("globe"), *r.ip);
    //: A row of a result's details: how much data the test moved
    rows << row(tr("Data used"), QStringLiteral("box"), formatBytes(double(r.dataUsed)));
    return rows;
}

void HistoryPage::select(qint64 id)
{
    // An unset choice equals no id, so selecting the result already shown as the newest still
    // records it, and it then stays selected when a newer one arrives.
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
    // Uses the page's present unit and clock format, so the copied figures match those on the
    // screen.
    QGuiApplication::clipboard()->setText(resultAsText(*found, unit(), use24h()));
    return true;
}

bool HistoryPage::remove(qint64 id)
{
    const std::optional<SpeedTestResult> found = find(id);
    if (!found)
        return false;
    // The whole result is kept, since restoring it means storing it again. It replaces the one
    // kept before, so only the latest delete can be undone.
    m_removed = found;
    m_chosen.reset(); // the pane shows the newest remaining result
    // Started after the two members are set: the controller shortens its list and signals before
    // it first waits, so the view reads the page again during this call.
    runDetached(m_sources.history.remove(*found));
    Q_EMIT changed();
    return true;
}

void HistoryPage::undo()
{
    if (!m_removed)
        return;
    // Emptied before the restore starts, so a second undo during the insert finds nothing and
    // cannot store the result twice.
    const SpeedTestResult result = *std::exchange(m_removed, std::nullopt);
    runDetached(m_sources.history.restore(result));
}

void HistoryPage::clear()
{
    m_chosen.reset();
    // Once the history is cleared, undo must not bring back a result deleted before that.
    m_removed.reset();
    runDetached(m_sources.history.clear());
}
