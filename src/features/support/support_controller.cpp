/*
 * Carries out the support page's actions: reporting a bug, asking for a feature, sharing the
 * program, opening its websites and showing the logs. Work that has to wait runs as detached
 * coroutines, which gather facts through the port and then use the clipboard, an external address
 * or a notice to the user. Since the window or the object can go away during a wait, the
 * coroutines check for that on resuming, before they touch members. The log viewer uses the
 * controller's collected report but keeps its own text and loading state.
 */
#include "features/support/support_controller.h"

#include "core/app_config.h"
#include "core/app_log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

void toClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

SupportController::SupportController(SupportPort& port, QObject* parent) : QObject(parent), m_port(port) {}

QCoro::Task<BugReport> SupportController::collect()
{
    ReportFacts facts;
    facts.device = co_await m_port.deviceInfo();
    facts.networkType = co_await m_port.networkType();
    facts.nativeLog = co_await m_port.nativeLog();
    facts.currentVersion = m_port.currentVersion();
    facts.settings = m_port.settings();
    facts.appLog = AppLog::instance().lines();
    // The app log and the time are taken after the waits, so the report includes what was logged
    // while the port was answering.
    facts.reportedAt = std::chrono::system_clock::now();
    co_return BugReport::make(facts);
}

void SupportController::report(ReportChoice choice)
{
    runDetached(runReport(choice));
}

QCoro::Task<void> SupportController::runReport(ReportChoice choice)
{
    AppLog::instance().i(QStringLiteral("Bug report started (%1)")
                                 .arg(choice == ReportChoice::Email ? QStringLiteral("email") : QStringLiteral("copy")));
    QPointer<SupportController> self(this);
    // Remembers which view asked. viewReleased() changes the counter, so a difference after the
    // wait means that view has gone, and the clipboard is left alone. The pointer is checked first
    // because m_view belongs to an object that may no longer exist.
    const quint64 view = m_view;
    const BugReport report = co_await collect();
    if (!self)
        co_return;
    if (view != m_view) {
        AppLog::instance().i(QStringLiteral("Bug report dropped: its window was closed"));
        co_return;
    }
    // The copy comes before the mail program opens, as the e-mail body tells the user that the
    // full log is already on the clipboard.
    toClipboard(report.fullText());
    //: Snack message: the bug report with both logs is on the clipboard
    Q_EMIT notice(tr("Full log copied (%n lines)", nullptr, int(report.appLog.size() + report.nativeLog.size())));
    if (choice == ReportChoice::Email)
        openExternal(emailUri(report, appconfig::supportEmail()));
}

void SupportController::viewReleased()
{
    ++m_view;
}

void SupportController::requestFeature()
{
    openExternal(featureUri(appconfig::supportEmail()));
}

std::optional<QRect> SupportController::anchorOf(const QQuickItem* control)
{
    // Without a window or a visible size there is no place on the screen to point at, and the port
    // gets no anchor.
    if (!control || !control->window() || control->width() <= 0 || control->height() <= 0)
        return std::nullopt;
    const QPointF topLeft = control->mapToGlobal(QPointF(0, 0));
    return QRect(topLeft.toPoint(), QSize(qRound(control->width()), qRound(control->height())));
}

void SupportController::share(QQuickItem* control)
{
    AppLog::instance().i(QStringLiteral("Share app"));
    runDetached(runShare(control));
}

QCoro::Task<void> SupportController::runShare(QPointer<QQuickItem> control)
{
    QPointer<SupportController> self(this);
    const quint64 view = m_view;
    const QString text = shareText(appconfig::productWebsite());
    const bool shared = co_await m_port.shareText(text, anchorOf(control));
    // The link is copied only if the port did not share it and the asking control and view are
    // still there. The order counts: self is tested before m_view is read.
    if (shared || !self || !control || view != m_view)
        co_return;
    toClipboard(text);
    //: Snack message: the download link is on the clipboard
    Q_EMIT notice(tr("Link copied, paste it anywhere"));
}

void SupportController::supportMe()
{
    AppLog::instance().i(QStringLiteral("Support me (website)"));
    openExternal(appconfig::productWebsite() + QStringLiteral("/support/"));
}

void SupportController::openMakerSite()
{
    openExternal(appconfig::makerWebsite());
}

bool SupportController::openExternal(const QString& address)
{
    if (m_port.openUrl(address))
        return true;
    // Only the part before "?" is logged. The rest of a mail address holds the encoded report,
    // which would otherwise put log lines back into the log.
    AppLog::instance().w(QStringLiteral("Could not open ") + address.section(u'?', 0, 0));
    if (address.startsWith(QLatin1String("mailto:")))
        //: %1 is the developer's e-mail address
        Q_EMIT notice(tr("No email app found. Write to %1").arg(appconfig::supportEmail()));
    else
        Q_EMIT notice(tr("Couldn’t open the browser"));
    return false;
}

void LogViewer::setSupport(SupportController* support)
{
    if (m_support == support)
        return;
    m_support = support;
    Q_EMIT supportChanged();
}

void LogViewer::load()
{
    // The report is loaded once per viewer: calls during a load or after it do nothing. Without a
    // support object no flag is set, so a later call can still load.
    if (m_loading || m_ready || !m_support)
        return;
    m_loading = true;
    runDetached(runLoad());
}

QCoro::Task<void> LogViewer::runLoad()
{
    QPointer<LogViewer> self(this);
    const BugReport report = co_await m_support->collect();
    if (!self)
        co_return;
    // Text and flags are set before the signal, so whoever reacts to readyChanged() already finds
    // the finished text.
    m_text = report.fullText();
    m_loading = false;
    m_ready = true;
    Q_EMIT readyChanged();
}

void LogViewer::copy()
{
    if (!m_ready)
        return;
    toClipboard(m_text);
    // Copying works without the controller; only the notice needs it.
    if (m_support)
        //: Snack message: the log viewer's text is on the clipboard
        Q_EMIT m_support->notice(tr("Logs copied"));
}

QString LogViewer::html() const
{
    QString html;
    html.reserve(m_text.size() * 11 / 10 + 4096);
    const QStringList lines = m_text.split(u'\n');
    for (const QString& line : lines) {
        html += QStringLiteral("<p style=\"margin:0; line-height:140%; white-space:pre-wrap\">");
        // An empty paragraph would collapse, so a blank line gets a non-breaking space to keep its
        // height. Escaping shows log text literally: "a<b" becomes "a&lt;b" and is not read as a
        // tag.
        html += line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    return html;
}
