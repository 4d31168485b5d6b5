/*
 * Builds the texts that leave the program through support: the bug report, the e-mail drafts and
 * the message for friends. Collected facts become a BugReport with its summary lines and two logs,
 * and that one object is then laid out either in full or as a shorter e-mail body. The body is
 * percent-encoded into a mailto address and rebuilt with fewer log lines while it is too long.
 * Nothing here sends, opens or copies anything; the functions only return values.
 */
#include "features/support/bug_report.h"

#include <QColor>
#include <QCoreApplication>
#include <QUrl>

namespace {

const char* themeName(ThemeMode mode)
{
    // The default mode leaves the switch and shares the return below it, so a value outside the
    // enumeration also reads as "system". The two functions after this one work the same way.
    switch (mode) {
    case ThemeMode::light: return "light";
    case ThemeMode::dark: return "dark";
    case ThemeMode::system: break;
    }
    return "system";
}

const char* notifStyleName(NotifStyle style)
{
    switch (style) {
    case NotifStyle::dashboard: return "dashboard";
    case NotifStyle::graph: return "graph";
    case NotifStyle::minimal: return "minimal";
    case NotifStyle::classic: break;
    }
    return "classic";
}

const char* iconModeName(IconMode mode)
{
    switch (mode) {
    case IconMode::download: return "download";
    case IconMode::upload: return "upload";
    case IconMode::total: break;
    }
    return "total";
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString settingsLine(const ReportSettings& s)
{
    // The mask drops the top byte and the padding keeps six digits: 0xFF00AAFF becomes "#00AAFF".
    // Without the mask the top byte would add two more digits.
    const QString accent = QStringLiteral("#%1").arg(s.accent & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Settings: theme %1 · accent %2 · notification %3 · icon %4 · test %5s · units %6/%7")
        .arg(QLatin1String(themeName(s.themeMode)), accent, QLatin1String(notifStyleName(s.notifStyle)),
             QLatin1String(iconModeName(s.iconMode)), QString::number(s.testSeconds),
             s.meterBits ? QStringLiteral("bits") : QStringLiteral("bytes"),
             s.testUnit == TestUnit::mbs ? QStringLiteral("mbs") : QStringLiteral("mbps"));
}

} // namespace

QString reportedStamp(std::chrono::system_clock::time_point at)
{
    using namespace std::chrono;
    // The clock's own tick differs between platforms, so the time is brought to microseconds
    // before it is split.
    const auto sinceEpoch = duration_cast<microseconds>(at.time_since_epoch()).count();
    // Floor division, so instants before 1970 keep a positive remainder.
    qint64 millis = sinceEpoch / 1000;
    qint64 micros = sinceEpoch % 1000;
    // C++ division rounds towards zero, so one microsecond before the epoch splits into 0 and -1.
    // The correction makes that millisecond -1 with 999 microseconds.
    if (micros < 0) {
        micros += 1000;
        millis -= 1;
    }
    QString stamp = QDateTime::fromMSecsSinceEpoch(millis).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // QDateTime holds only milliseconds, so the rest is appended as text. The padding matters: 7
    // microseconds must add "007", as a plain "7" would read as 700.
    if (micros != 0)
        stamp += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return stamp;
}

BugReport BugReport::make(const ReportFacts& facts)
{
    BugReport report;
    // An empty DeviceInfo stands in when there is none, so the fields below can be read without
    // further checks.
    const DeviceInfo device = facts.device.value_or(DeviceInfo{});
    const QString version = device.appVersion.isEmpty() ? facts.currentVersion : device.appVersion;
    const QString build = device.appBuild > 0 ? QString::number(device.appBuild) : QStringLiteral("?");
    report.summary << QStringLiteral("App: Korvane %1 (build %2)").arg(version, build);
    // Both desktop lines depend on this, so the summary has four lines without a desktop
    // description and six with one.
    const bool hasDesktop = facts.device && !device.desktop.isEmpty();
    if (hasDesktop)
        report.summary << QStringLiteral("Device: ") + device.desktop;
    report.summary << QStringLiteral("Network: ")
            + (facts.networkType.isEmpty() ? QStringLiteral("other") : facts.networkType);
    if (hasDesktop)
        report.summary << QStringLiteral("Tray meter: %1 · start at login: %2")
                                  .arg(yesNo(device.meterRunning), yesNo(device.launchAtLogin));
    report.summary << settingsLine(facts.settings);
    report.summary << QStringLiteral("Reported: ") + reportedStamp(facts.reportedAt);

    report.appLog = facts.appLog;
    const QStringList native = facts.nativeLog.split(u'\n');
    for (const QString& line : native) {
        // The trimmed copy is only for the test; lines that are kept retain their indentation.
        // Splitting an empty log gives one empty string, which is dropped here too, so the heading
        // counts 0 lines.
        if (!line.trimmed().isEmpty())
            report.nativeLog << line;
    }
    return report;
}

QString BugReport::fullText() const
{
    QStringList lines{QStringLiteral("## Korvane bug report")};
    lines << summary << QString() << QStringLiteral("## App log (%1 lines)").arg(appLog.size()) << appLog << QString()
          << QStringLiteral("## Native log (%1 lines)").arg(nativeLog.size()) << nativeLog;
    return lines.join(u'\n');
}

// The e-mail's questions and notes are for the user, who answers them in their own language;
// the summary and the logs below them stay in English, for the developer.
QString BugReport::emailBody(int recentLines) const
{
    QStringList lines{QCoreApplication::translate("BugReport", "What happened?"),
                      {},
                      {},
                      QCoreApplication::translate("BugReport", "Steps to reproduce:"),
                      QStringLiteral("1. "),
                      {},
                      QCoreApplication::translate("BugReport", "What did you expect?"),
                      {},
                      {},
                      QStringLiteral("---")};
    lines << summary;
    // A negative request counts as 0 and one beyond the log as the whole log. With 100 lines and a
    // request for 40, the text starts at index 60.
    const qsizetype tail = std::min<qsizetype>(std::max(recentLines, 0), appLog.size());
    const QString recent = appLog.mid(appLog.size() - tail).join(u'\n');
    if (!recent.isEmpty())
        lines << QString() << QCoreApplication::translate("BugReport", "Recent app log:") << recent;
    lines << QString()
          << QCoreApplication::translate("BugReport", "Full log (already copied to your clipboard, paste it below):")
          << QString();
    return lines.join(u'\n');
}

QString mailUri(const QString& address, const QString& subject, const QString& body)
{
    // A URI component keeps !*'() as they are, like the browser's encodeURIComponent.
    const auto component = [](const QString& text) {
        // Encoding turns "&" into "%26" and a line break into "%0A", so nothing in a log line can
        // end the body or start another field.
        return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
    };
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + component(subject)
            + QStringLiteral("&body=") + component(body);
}

QString emailUri(const BugReport& report, const QString& address)
{
    // The limit applies to the encoded address, where a space takes three characters and the "·"
    // of the settings line six. The length therefore has to be measured after encoding, by
    // building the address again for each shorter log.
    constexpr qsizetype kMaxLength = 6000;
    int recent = 40;
    QString uri = mailUri(address, QStringLiteral("Korvane bug report"), report.emailBody(recent));
    while (uri.size() > kMaxLength && recent > 0) {
        recent -= 10;
        uri = mailUri(address, QStringLiteral("Korvane bug report"), report.emailBody(recent));
    }
    return uri;
}

QString featureUri(const QString& address)
{
    // The subject stays English, as the bug report's does: it is how the developer sorts the mail.
    return mailUri(address, QStringLiteral("Korvane feature request"),
                   QCoreApplication::translate("BugReport", "What would you like Korvane to do?") + QStringLiteral("\n\n\n")
                       + QCoreApplication::translate("BugReport", "Why is it useful for you?") + QStringLiteral("\n\n"));
}

QString shareText(const QString& productWebsite)
{
    //: The message "Share with friends" sends; %1 is the download website
    return QCoreApplication::translate("BugReport",
                                       "I use Korvane to see my internet speed live in the system tray and run quick "
                                       "speed tests. Free, no ads. Get it here: %1")
        .arg(productWebsite);
}
