// One durable save of one kind, between two markers the fault matrix finds in strace's log:
// the file is given its old content, the store loads it, a change is saved (the save the
// matrix hits), then a second change is saved (which must also carry the first one when its
// save failed). Prints one JSON line: each save's outcome and the file's SHA-256 after each.
//
//   save_probe usage|history|preferences|desktop|log <folder>

#include "core/app_log.h"
#include "core/atomic_file.h"
#include "core/preferences_store.h"
#include "data/json_history_store.h"
#include "desktop/desktop_integration.h"
#include "desktop/meter_log.h"
#include "desktop/usage_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <QCoro/QCoroTask>

#include <unistd.h>

#include <cstdio>

namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(12, 0));

void mark(const char* where)
{
    // A system call the matrix never hits, naming a path that never exists: strace's log shows
    // where the save begins and ends.
    ::access(where, F_OK);
}

QString hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

void writePlain(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
}

QString outcome(const WriteResult& result)
{
    return result ? QStringLiteral("ok") : result.error;
}

/// The two saves of one kind: each answers its outcome ("ok" or the error it reported).
struct Saves {
    QString file;
    std::function<QString()> first;
    std::function<QString()> second;
};

SpeedTestResult aResult(qint64 ts)
{
    return SpeedTestResult::fromRow(nlohmann::ordered_json::parse(
        QStringLiteral(R"({"ts":%1,"download":95.5,"upload":20.5,"ping":12.0,"jitter":1.25,"net":"wifi",)"
                       R"("server":"Amsterdam","ip":null,"data_used":123456789})")
            .arg(ts)
            .toStdString()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(dir);

    std::unique_ptr<DesktopUsageStore> usage;
    std::unique_ptr<JsonHistoryStore> history;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<AppLog> log;
    MeterLog meterLog;
    std::unique_ptr<DesktopIntegration> integration;
    Saves saves;

    if (kind == u"usage") {
        saves.file = dir + QStringLiteral("/usage.json");
        writePlain(saves.file, R"({"2026-12-16":[1,0,0,0]})");
        usage = std::make_unique<DesktopUsageStore>(saves.file, DesktopUsageStore::OnDamage::leaveAlone);
        saves.first = [&] {
            usage->add(QStringLiteral("2026-12-17"), 5000, 200, 0, 0);
            return outcome(QCoro::waitFor(usage->save()));
        };
        saves.second = [&] {
            usage->add(QStringLiteral("2026-12-17"), 0, 0, 7, 0);
            return outcome(QCoro::waitFor(usage->save()));
        };
    } else if (kind == u"history") {
        saves.file = dir + QStringLiteral("/speed_tests.json");
        writePlain(saves.file, QByteArray::fromStdString("[" + aResult(1).withId(1).toRow().dump() + "]"));
        history = JsonHistoryStore::open(saves.file, JsonHistoryStore::OnDamage::leaveAlone, [] { return kNow; });
        // QCoro 0.8's waitFor never returns when the task throws: the throw is caught inside.
        auto attempt = [](auto task) {
            return QCoro::waitFor([](auto task) -> QCoro::Task<QString> {
                try {
                    co_await std::move(task);
                    co_return QStringLiteral("ok");
                } catch (const std::exception& error) {
                    co_return QString::fromUtf8(error.what());
                }
            }(std::move(task)));
        };
        saves.first = [&, attempt] { return attempt(history->insert(aResult(2))); };
        saves.second = [&, attempt] { return attempt(history->remove(999)); }; // rewrites what is held
    } else if (kind == u"preferences") {
        saves.file = dir + QStringLiteral("/preferences.json");
        writePlain(saves.file, R"({"themeMode": 1})");
        preferences = std::make_unique<PreferencesStore>(dir);
        saves.first = [&] {
            return QCoro::waitFor(preferences->setInt(QStringLiteral("themeMode"), 2)) ? QStringLiteral("ok")
                                                                                       : QStringLiteral("failed");
        };
        saves.second = [&] {
            return QCoro::waitFor(preferences->setBool(QStringLiteral("meterBits"), true)) ? QStringLiteral("ok")
                                                                                          : QStringLiteral("failed");
        };
    } else if (kind == u"desktop") {
        IntegrationPaths paths;
        paths.autostartFile = dir + QStringLiteral("/autostart/com.brelvik.korvane.desktop");
        paths.executable = QStringLiteral("/opt/korvane/korvane");
        saves.file = paths.autostartFile;
        QDir().mkpath(dir + QStringLiteral("/autostart"));
        writePlain(saves.file, "[Desktop Entry]\nType=Application\nExec=/old/korvane --hidden\n");
        integration = std::make_unique<DesktopIntegration>(paths, meterLog);
        // A failure goes to the meter log: a new line there is the report.
        auto entry = [&] {
            const qsizetype logged = meterLog.lines().size();
            QCoro::waitFor(integration->setLaunchAtLogin(true));
            const QStringList lines = meterLog.lines();
            return lines.size() == logged ? QStringLiteral("ok") : lines.last();
        };
        saves.first = entry;
        saves.second = entry;
    } else if (kind == u"log") {
        saves.file = dir + QStringLiteral("/app_log.txt");
        writePlain(saves.file, "2026-12-16 10:00:00.000 I an old line\n");
        log = std::make_unique<AppLog>([] { return kNow; });
        log->init(dir);
        // The log does not wait for its write; a write queued behind it on the one writer thread
        // (in a folder the matrix does not watch) says when it is done, and keeps that thread.
        // Polled, not waited for: waitForFinished() would run it at once on this thread.
        QDir().mkpath(dir + QStringLiteral("/barrier"));
        auto flushed = [dir] {
            const QFuture<WriteResult> barrier = writeFileAtomicallyAsync(dir + QStringLiteral("/barrier/done"), "");
            while (!barrier.isFinished())
                QThread::msleep(1);
        };
        // The log cannot report its own failures; its next write must carry what was lost.
        saves.first = [&, flushed] {
            log->i(QStringLiteral("probe one"));
            log->flushNow();
            flushed();
            return QStringLiteral("unreported");
        };
        saves.second = [&, flushed] {
            log->i(QStringLiteral("probe two"));
            log->flushNow();
            flushed();
            return QStringLiteral("unreported");
        };
    } else {
        return 2;
    }

    const QString before = hashOf(saves.file);
    mark("/proc/korvane-save-begins");
    const QString first = saves.first();
    mark("/proc/korvane-save-ends");
    const QString afterFirst = hashOf(saves.file);
    const QString second = saves.second();
    const QString afterSecond = hashOf(saves.file);
    const QJsonObject report{{QStringLiteral("before"), before},       {QStringLiteral("first"), first},
                             {QStringLiteral("afterFirst"), afterFirst}, {QStringLiteral("second"), second},
                             {QStringLiteral("afterSecond"), afterSecond}};
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
}
