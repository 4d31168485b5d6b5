#include "app/desktop_notifier.h"
#include "core/preferences_store.h"
#include "support/korvane_process.h"
#include "support/private_bus.h"
#include "support/temp_data_home.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 kGigabyte = 1'000'000'000;
const QDate kToday(2026, 12, 16);

/// A 10 GB mobile budget from the 1st, with 11 GB used this cycle.
budget::BudgetWatcher::Sources sources(PreferencesStore& preferences, budget::Notifier& notifier)
{
    return {[] {
                return std::optional(
                    budget::DataBudget{10 * kGigabyte, budget::AllowanceUnit::gb, budget::Counts::mobile, {}});
            },
            [](QDate, QDate) {
                return QList<DailyUsage>{{QStringLiteral("2026-12-02"), 0, 0, 10 * kGigabyte, kGigabyte}};
            },
            {}, &preferences, &notifier, {}, [] { return QDateTime(kToday, QTime(12, 0)); }};
}

} // namespace

/// The data budget's warnings as a desktop shows them: through the notification service on the
/// session bus (python-dbusmock's notification daemon, on the test's own bus), or the tray
/// icon's message where no such service answers; and from Korvane started hidden at login,
/// which never builds a window.
class TestBudgetNotifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_bus.error().isEmpty(), qPrintable(m_bus.error()));
        m_bus.useAsSessionBus(); // before anything in this process connects to the session bus
        const QString failed = m_bus.startService(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
             QStringLiteral("notification_daemon"), QStringLiteral("-l"), m_log.filePath(QStringLiteral("calls"))},
            QStringLiteral("org.freedesktop.Notifications"), QDBusConnection::sessionBus());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void bothWarningsArriveInOrder()
    {
        QStringList inTray;
        DesktopNotifier notifier([&inTray](const QString& title, const QString&) { inTray << title; });
        QTemporaryDir data;
        PreferencesStore preferences(data.path());
        // 11 GB of mobile data in the cycle against 10 GB: both thresholds at once.
        budget::BudgetWatcher watcher(sources(preferences, notifier));
        watcher.check();
        QTRY_VERIFY2(calls().count(QStringLiteral(" Notify ")) == 2, qPrintable(calls()));
        const QString seen = calls();
        const qsizetype most = seen.indexOf(QStringLiteral("80 % of your data budget used"));
        const qsizetype all = seen.indexOf(QStringLiteral("Your data budget is used up"));
        QVERIFY2(most > 0 && all > most, qPrintable(seen));
        const auto [title, body] = budget::BudgetWatcher::warningText(
            budget::Threshold::allUsed, 11 * kGigabyte, 10 * kGigabyte, budget::cycleContaining(kToday, {}), kToday);
        QVERIFY2(seen.contains(body), qPrintable(seen));
        QVERIFY(inTray.isEmpty());

        // Checking again (or after a restart, from the same preferences) says nothing new.
        watcher.check();
        budget::BudgetWatcher restarted(sources(preferences, notifier));
        restarted.check();
        QTest::qWait(300);
        QCOMPARE(calls().count(QStringLiteral(" Notify ")), 2);
    }

    void aHiddenStartWarnsWithoutAWindow()
    {
        // Started at login: a monthly mobile budget of 10 GB from the 1st, 8.4 GB of it used
        // today, no warning given yet this cycle, and no update check due.
        TempDataHome home;
        const QDate today = QDate::currentDate();
        home.write(QStringLiteral("preferences.json"),
                   QStringLiteral(R"({"budget.allowance":%1,"budget.unit":1,"budget.counts":0,"budget.resetDay":1,)"
                                  R"("update.lastChecked":%2,"onboarded":true})")
                       .arg(10 * kGigabyte)
                       .arg(QDateTime::currentMSecsSinceEpoch())
                       .toUtf8());
        home.write(QStringLiteral("usage.json"),
                   QStringLiteral(R"({"%1":[0,0,%2,0]})").arg(today.toString(Qt::ISODate)).arg(84 * kGigabyte / 10).toUtf8());
        const qsizetype before = calls().count(QStringLiteral(" Notify "));

        QProcess korvane;
        QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        QTRY_COMPARE(calls().count(QStringLiteral(" Notify ")), before + 1);
        QVERIFY(calls().contains(QStringLiteral("80 % of your data budget used")));
        QTRY_VERIFY2(primaryStatus().value(QStringLiteral("trayMenu")).toVariant().toStringList().join(u'|').contains(
                         QStringLiteral("(84 %)")),
                     qPrintable(QJsonDocument(primaryStatus()).toJson()));
        const QJsonObject status = primaryStatus();
        QVERIFY(!status.value(QStringLiteral("windowBuilt")).toBool());
        QVERIFY(!status.value(QStringLiteral("windowShown")).toBool());
        stopKorvane(korvane);
        QCOMPARE(korvane.exitCode(), 0);

        // Started again the same day: the warning was given, and is not given again.
        QVERIFY(startPrimary(korvane, {QStringLiteral("--hidden")}));
        QTRY_VERIFY(primaryStatus().value(QStringLiteral("trayMenu")).toVariant().toStringList().join(u'|').contains(
            QStringLiteral("(84 %)")));
        QTest::qWait(300);
        stopKorvane(korvane);
        QCOMPARE(calls().count(QStringLiteral(" Notify ")), before + 1);
    }

    void noServiceMeansTheTray()
    {
        PrivateBus empty(PrivateBus::Activation::none); // a session bus where no notification service runs
        QVERIFY2(empty.error().isEmpty(), qPrintable(empty.error()));
        const QDBusConnection bus = QDBusConnection::connectToBus(empty.address(), QStringLiteral("empty"));
        QVERIFY(bus.isConnected());
        QStringList inTray;
        DesktopNotifier notifier([&inTray](const QString& title, const QString&) { inTray << title; }, bus);
        notifier.notify(QStringLiteral("Your data budget is used up"), QStringLiteral("…"));
        QTRY_COMPARE(inTray, QStringList{QStringLiteral("Your data budget is used up")});
    }

private:
    /// What the notification service was asked, one call a line.
    QString calls() const
    {
        QFile log(m_log.filePath(QStringLiteral("calls")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    PrivateBus m_bus;
    QTemporaryDir m_log;
};

QTEST_GUILESS_MAIN(TestBudgetNotifications)
#include "tst_budget_notifications.moc"
