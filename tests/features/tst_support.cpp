#include "core/app_config.h"
#include "core/app_log.h"
#include "core/licenses.h"
#include "features/settings/licence_list.h"
#include "features/support/bug_report.h"
#include "features/support/support_controller.h"

#include "support/fake_support_port.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <QCoro/QCoroTask>

Q_DECLARE_METATYPE(ReportSettings)

using namespace std::chrono;

namespace {

ReportFacts factsWith(const ReportSettings& settings)
{
    ReportFacts facts;
    facts.device = DeviceInfo{QStringLiteral("Linux Debian GNU/Linux 12"), QStringLiteral("1.5.0"), 42, true, false};
    facts.networkType = QStringLiteral("wifi");
    facts.settings = settings;
    facts.reportedAt = system_clock::now();
    return facts;
}

system_clock::time_point localTime(const QDateTime& at, int extraMicros)
{
    return system_clock::time_point(microseconds(at.toMSecsSinceEpoch() * 1000 + extraMicros));
}

/// The decoded body of a mailto address.
QString bodyOf(const QString& uri)
{
    const QString query = uri.section(u'?', 1);
    for (const QString& pair : query.split(u'&')) {
        if (pair.startsWith(QLatin1String("body=")))
            return QUrl::fromPercentEncoding(pair.mid(5).toLatin1());
    }
    return {};
}

} // namespace

/// The bug report, the mailto addresses, and what the support rows do with the clipboard, the
/// desktop and the user's messages.
class TestSupport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsLine_data()
    {
        QTest::addColumn<ReportSettings>("settings");
        QTest::addColumn<QString>("line");
        QTest::newRow("defaults") << ReportSettings{ThemeMode::system, 0xFFFF6D00, NotifStyle::classic, IconMode::total,
                                                    10, false, TestUnit::mbps}
                                  << "Settings: theme system · accent #FF6D00 · notification classic · icon total · "
                                     "test 10s · units bytes/mbps";
        QTest::newRow("accent with leading zero") << ReportSettings{ThemeMode::dark, 0xFF00A6FF, NotifStyle::graph,
                                                                    IconMode::upload, 6, true, TestUnit::mbs}
                                                  << "Settings: theme dark · accent #00A6FF · notification graph · "
                                                     "icon upload · test 6s · units bits/mbs";
        QTest::newRow("light, black") << ReportSettings{ThemeMode::light, 0xFF000000, NotifStyle::minimal,
                                                        IconMode::download, 15, false, TestUnit::mbps}
                                      << "Settings: theme light · accent #000000 · notification minimal · "
                                         "icon download · test 15s · units bytes/mbps";
    }
    void settingsLine()
    {
        QFETCH(ReportSettings, settings);
        QFETCH(QString, line);
        const BugReport report = BugReport::make(factsWith(settings));
        QCOMPARE(report.summary.at(4), line);
    }

    void reportedStamp_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("stamp");
        const QDateTime at(QDate(2025, 3, 1), QTime(14, 5, 9, 123));
        QTest::newRow("with microseconds") << at << 456 << "2025-03-01T14:05:09.123456";
        QTest::newRow("without") << at << 0 << "2025-03-01T14:05:09.123";
        QTest::newRow("one microsecond") << at << 1 << "2025-03-01T14:05:09.123001";
        QTest::newRow("on the second") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << 0
                                       << "2026-12-31T23:59:59.000";
    }
    void reportedStamp()
    {
        QFETCH(QDateTime, at);
        QFETCH(int, micros);
        QFETCH(QString, stamp);
        QCOMPARE(::reportedStamp(localTime(at, micros)), stamp);
        ReportFacts facts = factsWith({});
        facts.reportedAt = localTime(at, micros);
        QCOMPARE(BugReport::make(facts).summary.last(), QStringLiteral("Reported: ") + stamp);
    }

    void summaryWithAndWithoutTheDevice()
    {
        ReportFacts facts = factsWith({});
        BugReport report = BugReport::make(facts);
        QCOMPARE(report.summary.size(), 6);
        QCOMPARE(report.summary.at(0), QStringLiteral("App: Korvane 1.5.0 (build 42)"));
        QCOMPARE(report.summary.at(1), QStringLiteral("Device: Linux Debian GNU/Linux 12"));
        QCOMPARE(report.summary.at(2), QStringLiteral("Network: wifi"));
        QCOMPARE(report.summary.at(3), QStringLiteral("Tray meter: yes · start at login: no"));

        // The meter could not say: the checker's version, "?" as the build, no device lines.
        facts.device.reset();
        facts.networkType.clear();
        facts.currentVersion = QStringLiteral("1.4.9");
        report = BugReport::make(facts);
        QCOMPARE(report.summary.size(), 4);
        QCOMPARE(report.summary.at(0), QStringLiteral("App: Korvane 1.4.9 (build ?)"));
        QCOMPARE(report.summary.at(1), QStringLiteral("Network: other"));
    }

    void fullTextCountsLinesThatAreNotBlank()
    {
        ReportFacts facts = factsWith({});
        facts.appLog = {QStringLiteral("one"), QStringLiteral("two")};
        facts.nativeLog = QStringLiteral("meter started\n   \ntray shown\n");
        const BugReport report = BugReport::make(facts);
        QCOMPARE(report.nativeLog, QStringList({QStringLiteral("meter started"), QStringLiteral("tray shown")}));
        const QStringList lines = report.fullText().split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("## Korvane bug report"));
        QCOMPARE(lines.mid(1, 6), report.summary);
        QCOMPARE(lines.mid(7), QStringList({QString(), QStringLiteral("## App log (2 lines)"), QStringLiteral("one"),
                                            QStringLiteral("two"), QString(), QStringLiteral("## Native log (2 lines)"),
                                            QStringLiteral("meter started"), QStringLiteral("tray shown")}));
    }

    void emailUriShrinksTheRecentLog_data()
    {
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<QChar>("fill");
        QTest::addColumn<int>("recentLines");
        QTest::newRow("short lines: 40") << 20 << QChar(u'x') << 40;
        QTest::newRow("longer: 30") << 150 << QChar(u'x') << 30;
        QTest::newRow("longer still: 20") << 200 << QChar(u'x') << 20;
        QTest::newRow("long: 10") << 400 << QChar(u'x') << 10;
        QTest::newRow("encoded long: none") << 200 << QChar(u'é') << 0; // six characters each in the address
    }
    void emailUriShrinksTheRecentLog()
    {
        QFETCH(int, lineLength);
        QFETCH(QChar, fill);
        QFETCH(int, recentLines);
        ReportFacts facts = factsWith({});
        for (int i = 0; i < 600; ++i)
            facts.appLog << QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + QString(lineLength - 4, fill);
        const BugReport report = BugReport::make(facts);
        const QString uri = emailUri(report, QStringLiteral("help@example.org"));
        QVERIFY(uri.startsWith(QLatin1String("mailto:help@example.org?subject=Korvane%20bug%20report&body=")));
        const QString body = bodyOf(uri);
        QCOMPARE(body, report.emailBody(recentLines));
        if (recentLines > 0) {
            QVERIFY(uri.size() <= 6000);
            QVERIFY(body.contains(QLatin1String("Recent app log:\n") + facts.appLog.at(600 - recentLines) + u'\n'));
            QVERIFY(!body.contains(facts.appLog.at(600 - recentLines - 1)));
        } else {
            QVERIFY(!body.contains(QLatin1String("Recent app log:")));
        }
        QVERIFY(body.endsWith(QLatin1String("\n\nFull log (already copied to your clipboard, paste it below):\n")));
        // Whatever the e-mail carries, the clipboard text holds all 600.
        QCOMPARE(report.fullText().count(QStringLiteral(" ") + QString(3, fill)), 600);
        // Ten lines more would not have fitted.
        if (recentLines < 40)
            QVERIFY(mailUri(QStringLiteral("help@example.org"), QStringLiteral("Korvane bug report"),
                            report.emailBody(recentLines + 10)).size() > 6000);
    }

    void featureUri()
    {
        QCOMPARE(::featureUri(QStringLiteral("help@example.org")),
                 QStringLiteral("mailto:help@example.org?subject=Korvane%20feature%20request&body=What%20would%20you%20"
                                "like%20Korvane%20to%20do%3F%0A%0A%0AWhy%20is%20it%20useful%20for%20you%3F%0A%0A"));
        // A URI component keeps the marks a browser keeps.
        QCOMPARE(mailUri(QStringLiteral("a@b"), QStringLiteral("it's (ok)!*"), QString()),
                 QStringLiteral("mailto:a@b?subject=it's%20(ok)!*&body="));
    }

    void reportCopiesEverythingAndDraftsOnlyForEmail_data()
    {
        QTest::addColumn<SupportController::ReportChoice>("choice");
        QTest::addColumn<bool>("drafts");
        QTest::newRow("email") << SupportController::ReportChoice::Email << true;
        QTest::newRow("copy logs only") << SupportController::ReportChoice::Copy << false;
    }
    void reportCopiesEverythingAndDraftsOnlyForEmail()
    {
        QFETCH(SupportController::ReportChoice, choice);
        QFETCH(bool, drafts);
        FakeSupportPort port;
        SupportController support(port);
        QSignalSpy notices(&support, &SupportController::notice);
        QGuiApplication::clipboard()->clear();
        support.report(choice);
        QTRY_COMPARE(notices.size(), 1);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QLatin1String("## Korvane bug report\nApp: Korvane 1.5.0 (build 42)\n")));
        const int appLines = int(AppLog::instance().lines().size());
        QCOMPARE(notices.first().first().toString(), QStringLiteral("Full log copied (%1 lines)").arg(appLines + 2));
        QVERIFY(AppLog::instance().lines().join(u'\n').contains(
            choice == SupportController::ReportChoice::Email ? QLatin1String("Bug report started (email)")
                                                             : QLatin1String("Bug report started (copy)")));
        QCOMPARE(port.opened.size(), drafts ? 1 : 0);
        if (drafts)
            QVERIFY(port.opened.first().startsWith(QStringLiteral("mailto:") + appconfig::supportEmail()));
    }

    void aReportWhoseWindowClosedIsDropped()
    {
        FakeSupportPort port;
        port.logDelay = std::chrono::milliseconds(50);
        SupportController support(port);
        QSignalSpy notices(&support, &SupportController::notice);
        QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied"));
        support.report(SupportController::ReportChoice::Email);
        support.viewReleased(); // the window closed while the report was being put together
        QTRY_VERIFY(AppLog::instance().lines().join(u'\n').contains(
            QLatin1String("Bug report dropped: its window was closed")));
        QVERIFY(notices.isEmpty());
        QVERIFY(port.opened.isEmpty()); // no e-mail draft over no window
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("what the user copied"));

        support.report(SupportController::ReportChoice::Email); // the next window's report goes through
        QTRY_COMPARE(port.opened.size(), 1);
    }

    void openExternalSaysWhyItFailed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("mail") << "mailto:x@y?subject=a" << QStringLiteral("No email app found. Write to ") + appconfig::supportEmail();
        QTest::newRow("web") << "https://example.org/support/" << "Couldn’t open the browser";
    }
    void openExternalSaysWhyItFailed()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        FakeSupportPort port;
        port.opens = false;
        SupportController support(port);
        QSignalSpy notices(&support, &SupportController::notice);
        QVERIFY(!support.openExternal(address));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), message);
        port.opens = true;
        QVERIFY(support.openExternal(address));
        QCOMPARE(notices.size(), 1);
    }

    void shareEndsOnTheClipboard()
    {
        FakeSupportPort port;
        SupportController support(port);
        QSignalSpy notices(&support, &SupportController::notice);
        QQuickItem unlaid; // no window, no size: no anchor
        support.share(&unlaid);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("Link copied, paste it anywhere"));
        QCOMPARE(port.anchors, QList<std::optional<QRect>>{std::nullopt});
        QCOMPARE(QGuiApplication::clipboard()->text(), shareText(appconfig::productWebsite()));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QLatin1String("I use Korvane to see my internet speed")));

        // A desktop that can share: nothing is copied, nothing said.
        port.canShare = true;
        QGuiApplication::clipboard()->clear();
        support.share(&unlaid);
        QTRY_COMPARE(port.shared.size(), 2);
        QCOMPARE(notices.size(), 1);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    void logViewerCopiesOnlyWhenReady()
    {
        FakeSupportPort port;
        SupportController support(port);
        QSignalSpy notices(&support, &SupportController::notice);
        LogViewer viewer;
        viewer.setSupport(&support);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        viewer.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        viewer.load();
        QTRY_VERIFY(viewer.ready());
        QVERIFY(viewer.text().contains(QLatin1String("## Native log (2 lines)\nmeter started\ntray shown")));
        QVERIFY(viewer.html().contains(QLatin1String("<p style=\"margin:0; line-height:140%; white-space:pre-wrap\">"
                                                     "## Korvane bug report</p>")));
        viewer.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), viewer.text());
        QCOMPARE(notices.last().first().toString(), QStringLiteral("Logs copied"));
    }

    void licenceCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "No licences.";
        QTest::newRow("one") << 1 << "1 licence.";
        QTest::newRow("two") << 2 << "2 licences.";
        QTest::newRow("many") << 12 << "12 licences.";
    }
    void licenceCount()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(LicenceList::countText(count), text);
    }

    void licencesGroupedByPackage()
    {
        LicenseRegistry::clear();
        LicenseRegistry::addSource([](const auto& yield) {
            (void)(yield({QStringLiteral("Manrope"), QStringLiteral("OFL a")})
                   && yield({QStringLiteral("Outfit"), QStringLiteral("OFL b")})
                   && yield({QStringLiteral("Manrope"), QStringLiteral("OFL c")}));
        });
        LicenseRegistry::addSource([](const auto&) { throw std::runtime_error("asset missing"); });
        const LicenceList list;
        LicenseRegistry::clear();
        // What was read before the failing source is still listed.
        QCOMPARE(list.packages().size(), 2);
        const QVariantMap manrope = list.packages().at(0).toMap();
        QCOMPARE(manrope.value(QStringLiteral("name")).toString(), QStringLiteral("Manrope"));
        QCOMPARE(manrope.value(QStringLiteral("countText")).toString(), QStringLiteral("2 licences."));
        QCOMPARE(manrope.value(QStringLiteral("texts")).toStringList(),
                 QStringList({QStringLiteral("OFL a"), QStringLiteral("OFL c")}));
        QCOMPARE(list.packages().at(1).toMap().value(QStringLiteral("countText")).toString(), QStringLiteral("1 licence."));
        QCOMPARE(list.versionLine(), QStringLiteral("Version ") + appconfig::version());
    }

    void theProgramsOwnLicenceFirstThenEveryLibrary()
    {
        LicenseRegistry::clear();
        registerProgramLicenses();
        const QList<LicenseEntry> entries = LicenseRegistry::collect();
        LicenseRegistry::clear();
        QStringList names;
        for (const LicenseEntry& entry : entries) {
            names << entry.package;
            QVERIFY2(!entry.text.trimmed().isEmpty(), qPrintable(entry.package));
        }
        QCOMPARE(names, QStringList({QStringLiteral("Korvane"), QStringLiteral("Qt 6"), QStringLiteral("QCoro"),
                                     QStringLiteral("libcurl"), QStringLiteral("libsodium"),
                                     QStringLiteral("nlohmann-json"), QStringLiteral("OpenSSL")}));
        QVERIFY(entries.first().text.contains(QLatin1String("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(entries.first().text.contains(QLatin1String("Version 3, 29 June 2007")));
        // Debian's copyright files, where the build found them (all of them on Debian).
        QVERIFY2(entries.at(2).text.contains(QLatin1String("MIT"), Qt::CaseInsensitive), qPrintable(entries.at(2).text));
    }
};

QTEST_MAIN(TestSupport)
#include "tst_support.moc"
