#pragma once

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

class QDBusServiceWatcher;

/// GNOME Shell has no tray of its own: its AppIndicator extension (packaged by Debian, but not
/// turned on by its GNOME task) is what shows a tray item, and Korvane's label, in the top bar.
/// On GNOME with nobody to take a tray item, this offers to turn the extension on through GNOME
/// Shell's own D-Bus interface (org.gnome.Shell.Extensions), or names the package to install when
/// it is not there. Korvane's item moves to the top bar by itself once the extension's watcher
/// runs. Elsewhere, or with a tray, it offers nothing. UI-thread object, for the process's life.
class TopBarOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the process")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    /// Why turning it on failed, as GNOME Shell says it ("" otherwise).
    Q_PROPERTY(QString problem READ problem NOTIFY stateChanged)
    /// The package that brings the extension.
    Q_PROPERTY(QString package READ package CONSTANT)
    /// Turning it on turns GNOME's extensions on as a whole too (the user had them all off).
    Q_PROPERTY(bool turnsExtensionsOn READ turnsExtensionsOn NOTIFY stateChanged)

public:
    enum class State {
        NotNeeded,    ///< not GNOME, or a tray takes Korvane's item
        Available,    ///< the extension is installed and off: it can be turned on
        NotInstalled, ///< the extension is not installed: the package is named
        TurningOn,    ///< asked; waiting for its tray to appear
        Failed,       ///< GNOME Shell refused, or the extension failed to start (see problem)
    };
    Q_ENUM(State)

    /// The extension's ids: Debian's and Ubuntu's package, and the one from GNOME's extensions site.
    static const QStringList kExtensionIds;

    /// `currentDesktop` is XDG_CURRENT_DESKTOP; `trayAllowance` how long the extension may take
    /// to put its tray up once turned on.
    TopBarOffer(QDBusConnection bus, const QString& currentDesktop,
                std::chrono::milliseconds trayAllowance = std::chrono::seconds(10), QObject* parent = nullptr);
    ~TopBarOffer() override;

    State state() const { return m_state; }
    QString problem() const { return m_problem; }
    bool turnsExtensionsOn() const { return m_extensionsOff; }
    static QString package() { return QStringLiteral("gnome-shell-extension-appindicator"); }

    /// Turns the extension on (and GNOME Shell's extensions, when the user turned them all off).
    Q_INVOKABLE void turnOn();

Q_SIGNALS:
    void stateChanged();

private Q_SLOTS:
    void extensionStateChanged(const QString& uuid, const QVariantMap& state);

private:
    QCoro::Task<void> refresh();
    QCoro::Task<void> enable();
    QCoro::Task<void> trayAllowanceOver();
    void setState(State state, const QString& problem = {});
    bool trayPresent() const;

    QDBusConnection m_bus;
    bool m_gnome = false;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    State m_state = State::NotNeeded;
    QString m_problem;
    QString m_installed; ///< the id of the extension found installed
    bool m_waitedForTray = false; ///< turned on, and the allowance for its tray is over
    bool m_extensionsOff = false; ///< GNOME's extensions are off as a whole
    std::chrono::milliseconds m_trayAllowance;
    QTimer m_trayWait; ///< the allowance for the tray, once turned on
};
