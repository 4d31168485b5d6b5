#pragma once

#include "core/preferences_store.h"
#include "features/settings/update_section.h"
#include "features/updates/update_checker.h"
#include "support/temp_data_home.h"
#include "support/test_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

#include <coroutine>
#include <memory>

/// An installer that reports some progress and then holds, so the "installing" state stays,
/// until `finish` lets it end.
class HeldInstaller : public SelfInstaller
{
public:
    QCoro::Task<void> install(ReleaseInfo, std::function<void(double)> onProgress) override
    {
        onProgress(0.42);
        co_await Hold{this};
    }
    /// Ends a held install at once (not later from the event loop, which may not turn again).
    void finish()
    {
        if (std::coroutine_handle<> held = std::exchange(m_held, {}))
            held.resume();
    }

private:
    struct Hold {
        HeldInstaller* installer;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { installer->m_held = awaiting; }
        void await_resume() const noexcept {}
    };
    std::coroutine_handle<> m_held;
};

/// The update section over a checker that reads its release feed from a loopback HTTPS server
/// with this run's test CA; running version 1.5.0 build 41. For Qt Quick tests.
class UpdateFeed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UpdateSection* section READ section CONSTANT)
    Q_PROPERTY(QString shotsDir READ shotsDir CONSTANT)

public:
    explicit UpdateFeed(QObject* parent = nullptr) : QObject(parent)
    {
        TestCa::instance().trustInThisProcess();
        UpdateChecker::Options options;
        options.currentVersion = QStringLiteral("1.5.0");
        options.currentBuild = 41;
        options.installer = m_installer;
        options.feed.website = m_server.url(QStringLiteral("/"), QStringLiteral("localhost"));
        options.feed.responseTimeout = std::chrono::milliseconds(3000);
        m_checker = std::make_unique<UpdateChecker>(m_preferences, std::move(options));
        m_section = std::make_unique<UpdateSection>(*m_checker);
        runDetached(m_checker->init());
    }

    /// An install still held ends before the section and the checker awaiting it go.
    ~UpdateFeed() override { m_installer->finish(); }

    UpdateSection* section() { return m_section.get(); }
    /// Where a test saves its pictures ($KORVANE_SHOTS), or "" for none.
    static QString shotsDir() { return qEnvironmentVariable("KORVANE_SHOTS"); }

    /// What the feed answers from now on: "newer", "same", "broken" or "stall".
    Q_INVOKABLE void serve(const QString& kind)
    {
        const auto linux = [](const char* version, int build) {
            const QJsonObject package{{QStringLiteral("url"), QStringLiteral("https://localhost/k.AppImage")},
                                      {QStringLiteral("size"), 10},
                                      {QStringLiteral("sha256"), QStringLiteral("AB12")},
                                      {QStringLiteral("signature"), QStringLiteral("c2ln")}};
            const QJsonObject release{{QStringLiteral("version"), QLatin1String(version)},
                                      {QStringLiteral("url"), QStringLiteral("https://localhost/dl")},
                                      {QStringLiteral("build"), build},
                                      {QStringLiteral("appimage"), QJsonObject{{QStringLiteral("x86_64"), package}}}};
            return QJsonDocument(QJsonObject{{QStringLiteral("linux"), release}}).toJson();
        };
        TestRoute route;
        if (kind == QLatin1String("newer"))
            route.body = linux("1.6.0", 50);
        else if (kind == QLatin1String("same"))
            route.body = linux("1.5.0", 41);
        else if (kind == QLatin1String("broken"))
            route.status = 500;
        else
            route.stallBeforeResponse = true;
        m_server.route(QStringLiteral("/version.json"), route);
    }

private:
    TempDataHome m_home;
    PreferencesStore m_preferences{m_home.dataDir()};
    TestHttpServer m_server{true};
    std::shared_ptr<HeldInstaller> m_installer = std::make_shared<HeldInstaller>();
    std::unique_ptr<UpdateChecker> m_checker;
    std::unique_ptr<UpdateSection> m_section;
};
