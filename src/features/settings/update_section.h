#pragma once

#include "core/clock.h"
#include "features/updates/update_checker.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

/// Feeds the settings page's update section: the running version, and the checker's state as a
/// title, a subtitle and the one control it offers. The "… ago" wording is refreshed each minute
/// while the section is shown.
class UpdateSection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(Control control READ control NOTIFY changed)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString makerWebsite READ makerWebsite CONSTANT)

public:
    enum class Control { Update, Checking, Installing, CheckNow };
    Q_ENUM(Control)

    /// What the wording is made from.
    struct Facts {
        UpdateChecker::Status status = UpdateChecker::Status::idle;
        QString currentName;
        QString latestName;
        std::optional<QString> installError;
        double progress = 0;
        std::optional<QDateTime> lastChecked;
        bool canInstall = false; ///< an installer, no failed install, a package and a build
    };
    struct Lines {
        QString title;
        QString subtitle;
    };

    /// "never", "just now", "5 min ago", "3 h ago", "yesterday", "4 days ago".
    static QString ago(const std::optional<QDateTime>& time, const QDateTime& now);
    static Lines linesFor(const Facts& facts, const QDateTime& now);
    static Control controlFor(UpdateChecker::Status status);

    UpdateSection(UpdateChecker& checker, Clock clock = systemClock(), QObject* parent = nullptr);

    bool enabled() const { return m_checker.enabled(); }
    QString versionLine() const;
    QString title() const { return lines().title; }
    QString subtitle() const { return lines().subtitle; }
    Control control() const { return controlFor(m_checker.status()); }
    bool highlighted() const;
    double progress() const { return m_checker.progress(); }
    bool shown() const { return m_ticker.isActive(); }
    QString makerWebsite() const;
    void setShown(bool shown);

    /// "Check now": a check whose outcome is shown.
    Q_INVOKABLE void checkNow();
    /// "Update": the self-update, or the download page (`openAddress`).
    Q_INVOKABLE void update();

Q_SIGNALS:
    void changed();
    void shownChanged();
    /// The page to open in the browser.
    void openAddress(const QString& url);

private:
    Facts facts() const;
    Lines lines() const { return linesFor(facts(), m_clock()); }
    QCoro::Task<void> startAppUpdate();

    UpdateChecker& m_checker;
    Clock m_clock;
    QTimer m_ticker;
};
