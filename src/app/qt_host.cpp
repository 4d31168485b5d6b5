#include "app/qt_host.h"

#include "app/network_manager_names.h"
#include "app/tray_label.h"
#include "app/xembed_tray_colors.h"
#include "core/app_log.h"


#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace {

// Tray hosts come and go without a signal Qt passes on (a panel restarting, a watcher starting
// after the program): a cheap look every few seconds notices either way.
constexpr int kTrayWatchMs = 3000;

bool plasmaDesktop()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("KDE"));
}

QNetworkInformation* meteredSource()
{
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Metered);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace

QtHost::QtHost(QObject* parent, TrayProbe trayProbe) : QObject(parent), m_trayProbe(std::move(trayProbe))
{
    m_lightTaskbar = lightTaskbarNow();
    m_trayForeground = xembedTrayForeground();
    m_tray.setContextMenu(&m_menu);
    m_tray.setToolTip(QStringLiteral("Korvane"));
    watchForLabelPanel();
    m_trayShown = trayShownNow();
    repaintIcon();
    connect(&m_menu, &QMenu::aboutToShow, this,
            [this] { tell([](TrayEvents& events) { return events.menuWillShow(); }); });
    connect(&m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            raiseWindow();
    });
    if (QNetworkInformation* network = meteredSource()) {
        connect(network, &QNetworkInformation::isMeteredChanged, this, [this](bool metered) {
            if (m_events)
                m_events->meteredChanged(metered);
        });
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // The program saves here; the event loop is ending, so wait for it in place.
        if (m_events)
            QCoro::waitFor(m_events->aboutToQuit());
    });
    qApp->installEventFilter(this);
    m_trayWatch.setInterval(kTrayWatchMs);
    connect(&m_trayWatch, &QTimer::timeout, this, &QtHost::checkTrayAvailability);
    m_trayWatch.start();
}

QtHost::~QtHost()
{
    qApp->removeEventFilter(this);
}

bool QtHost::panelDrawsTrayLabels(const QString& currentDesktop)
{
    // Their panels draw an item's label as text (GNOME through its AppIndicator extension).
    // Plasma's and Xfce's own trays show the icon only: there the label stays painted in.
    static const QStringList drawing{QStringLiteral("GNOME"), QStringLiteral("Unity"), QStringLiteral("MATE"),
                                     QStringLiteral("Budgie"), QStringLiteral("Pantheon")};
    const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
    return std::any_of(desktops.begin(), desktops.end(),
                       [](const QString& desktop) { return drawing.contains(desktop, Qt::CaseInsensitive); });
}

void QtHost::watchForLabelPanel()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !panelDrawsTrayLabels(qEnvironmentVariable("XDG_CURRENT_DESKTOP")))
        return;
    if (publishOwnTrayItem())
        return; // the item registers again by itself when the watcher restarts
    // At login the panel may come after Korvane: the item moves there once its watcher runs.
    m_panelWatch = std::make_unique<QDBusServiceWatcher>(QString::fromLatin1(StatusNotifierItem::kWatcherService), bus,
                                                         QDBusServiceWatcher::WatchForRegistration);
    connect(m_panelWatch.get(), &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (m_item || !publishOwnTrayItem())
            return;
        m_panelWatch.release()->deleteLater(); // its work is done; the item watches from now on
        m_tray.hide();
        m_item->setVisible(m_trayWanted);
        if (m_reading)
            m_item->setReading(*m_reading);
        m_item->setMenu(m_menuItems);
        checkTrayAvailability(); // a panel to close the window into, from now on
    });
}

bool QtHost::publishOwnTrayItem()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!StatusNotifierItem::watcherPresent(bus))
        return false;
    StatusNotifierItem::Handlers handlers;
    handlers.activate = [this] {
        raiseWindow();
    };
    handlers.contextMenu = [this](QPoint at) {
        m_menu.popup(at);
    };
    handlers.chosen = [this](TrayMenuId id) {
        tell([id](TrayEvents& events) { return events.menuChosen(id); });
    };
    handlers.menuOpening = [this] {
        tell([](TrayEvents& events) { return events.menuWillShow(); });
    };
    auto item = std::make_unique<StatusNotifierItem>(bus, std::move(handlers));
    if (const QString failed = item->publish(); !failed.isEmpty()) {
        AppLog::instance().w(QStringLiteral("Tray item not published (the icon shows the label): ") + failed);
        return false;
    }
    QList<QImage> sizes;
    const QImage icon(QStringLiteral(":/korvane/app_icon.png"));
    for (const int side : {16, 22, 24, 32, 48})
        sizes << icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    item->setIcon(sizes);
    m_item = std::move(item);
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    if (desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive))
        keepTopBarLabelSteady();
    return true;
}

bool QtHost::trayAvailableNow()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtHost::lightTaskbarNow()
{
    // Most panels are dark whatever the window colours are (GNOME, Xfce, Cinnamon, MATE); Plasma's
    // panel follows the colour scheme, which Qt's palette reflects there.
    return plasmaDesktop() && QGuiApplication::palette().color(QPalette::Window).lightnessF() > 0.5;
}

bool QtHost::darkDesktopNow()
{
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

void QtHost::tell(const std::function<QCoro::Task<void>(TrayEvents&)>& event)
{
    if (m_events)
        runDetached(event(*m_events));
}

void QtHost::setWindow(QQuickWindow* window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool QtHost::windowShown() const
{
    return m_window && m_window->isVisible();
}

void QtHost::raiseWindow()
{
    if (!m_window && m_windowFactory)
        setWindow(m_windowFactory());
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void QtHost::repaintIcon()
{
    if (m_item)
        return; // the icon stays; the label goes as text
    if (!m_reading) {
        m_tray.setIcon(QIcon(QStringLiteral(":/korvane/app_icon.png")));
        return;
    }
    const qreal ratio = qApp->primaryScreen() ? qApp->primaryScreen()->devicePixelRatio() : 1.0;
    // A tray that tells its slot (XEmbed) gets that one size, repainted each time the label
    // changes; one that keeps it to itself (StatusNotifierItem) gets the common sizes to pick from,
    // so it never has to scale text.
    const QRect slot = m_tray.geometry();
    const QList<int> sides =
        slot.isValid() && slot.height() > 0 ? QList<int>{slot.height()} : QList<int>{16, 20, 22, 24, 32, 48};
    QIcon icon;
    for (const int side : sides)
        icon.addPixmap(QPixmap::fromImage(
            paintTrayLabel(*m_reading, side, ratio, TrayLabelColors::choose(m_trayForeground, m_lightTaskbar))));
    m_tray.setIcon(icon);
}

namespace {

/// Asks gsettings for one key of org.gnome.desktop.interface; the process belongs to `owner`, so
/// that it never outlives it, and is ended after 5 s.
QProcess* askGnomeInterface(const QString& program, const QString& key, QObject* owner)
{
    auto* gsettings = new QProcess(owner);
    QTimer::singleShot(std::chrono::seconds(5), gsettings, [gsettings] { gsettings->kill(); });
    gsettings->start(program, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), key});
    return gsettings;
}

/// The value gsettings printed ("'Cantarell 11'" → "Cantarell 11", "1.0"); none when it failed.
std::optional<QString> gnomeInterfaceValue(QProcess& gsettings)
{
    if (gsettings.error() != QProcess::UnknownError || gsettings.exitStatus() != QProcess::NormalExit ||
        gsettings.exitCode() != 0)
        return std::nullopt;
    QString value = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

void QtHost::keepTopBarLabelSteady()
{
    // GNOME's AppIndicator extension draws the label in the top bar's font and ignores its guide.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty()) {
        AppLog::instance().w(QStringLiteral("Top bar: its font not known (no gsettings), the label keeps no width"));
        return;
    }
    QProcess* naming = askGnomeInterface(program, QStringLiteral("font-name"), this);
    QProcess* scaling = askGnomeInterface(program, QStringLiteral("text-scaling-factor"), this);
    const auto answered = [this, naming, scaling] {
        if (naming->state() != QProcess::NotRunning || scaling->state() != QProcess::NotRunning || naming->parent() != this)
            return; // the other one still runs, or this is told a second time
        const std::optional<QString> fontName = gnomeInterfaceValue(*naming);
        const std::optional<QString> textScaling = gnomeInterfaceValue(*scaling);
        for (QProcess* process : {naming, scaling}) {
            process->setParent(nullptr);
            process->deleteLater();
        }
        const std::optional<QFont> font =
            fontName ? SteadyLabel::gnomeTopBarFont(*fontName, textScaling ? textScaling->toDouble() : 1.0) : std::nullopt;
        if (!font) {
            AppLog::instance().w(QStringLiteral("Top bar: its font not known (gsettings), the label keeps no width"));
            return;
        }
        if (m_item)
            m_item->keepLabelSteady(*font);
    };
    for (QProcess* process : {naming, scaling}) {
        connect(process, &QProcess::finished, this, answered);
        connect(process, &QProcess::errorOccurred, this, [process, answered](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart && process->state() == QProcess::NotRunning)
                answered();
        });
    }
}

bool QtHost::trayShownNow() const
{
    // Qt tells of the tray it found at start; the own item knows the panel's watcher of now.
    if (m_item)
        return StatusNotifierItem::watcherPresent(QDBusConnection::sessionBus());
    return m_trayProbe();
}

QCoro::Task<std::optional<bool>> QtHost::trayAvailable()
{
    co_return trayShownNow();
}

QCoro::Task<std::optional<bool>> QtHost::isMetered()
{
    const QNetworkInformation* network = meteredSource();
    co_return network && network->isMetered(); // no backend: not metered
}

QCoro::Task<void> QtHost::setTrayLabel(TrayReading reading)
{
    m_reading = reading;
    if (m_item) {
        m_item->setReading(reading);
        co_return;
    }
    m_tray.setToolTip(reading.tooltip());
    repaintIcon();
    co_return;
}

QCoro::Task<void> QtHost::setTrayMenu(TrayMenu items)
{
    m_menuItems = items;
    if (m_item)
        m_item->setMenu(items);
    m_menu.clear();
    for (const TrayMenuItem& item : items) {
        if (item.isSeparator()) {
            m_menu.addSeparator();
            continue;
        }
        // A single "&" would mark a keyboard shortcut and vanish ("Wi‑Fi & Ethernet").
        QString label = item.label;
        label.replace(u'&', QStringLiteral("&&"));
        QAction* action = m_menu.addAction(label);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(*item.checked);
        }
        connect(action, &QAction::triggered, this,
                [this, id = item.id] { tell([id](TrayEvents& events) { return events.menuChosen(id); }); });
    }
    co_return;
}

QCoro::Task<void> QtHost::setTrayVisible(bool visible)
{
    m_trayWanted = visible;
    if (m_item)
        m_item->setVisible(visible);
    else
        m_tray.setVisible(visible);
    co_return;
}

QCoro::Task<void> QtHost::setCloseToTray(bool enabled)
{
    m_closeToTray = enabled;
    co_return;
}

QCoro::Task<void> QtHost::showWindow()
{
    raiseWindow();
    co_return;
}

QCoro::Task<void> QtHost::hideWindow()
{
    hideIntoTray();
    co_return;
}

void QtHost::hideIntoTray()
{
    if (!m_window)
        return;
    m_window->hide();
    // Only a window the factory can build again is given back.
    if (m_windowRelease && m_windowFactory) {
        setWindow(nullptr);
        m_windowRelease();
    }
}

QCoro::Task<void> QtHost::quit()
{
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    co_return;
}

void QtHost::checkTrayAvailability()
{
    const bool shown = trayShownNow();
    if (shown == m_trayShown)
        return;
    m_trayShown = shown;
    if (shown && m_trayWanted && !m_item) { // an own item registers again by itself
        // Register again with the tray that just appeared, in its colours.
        m_trayForeground = xembedTrayForeground();
        m_tray.hide();
        m_tray.show();
        repaintIcon();
    }
    if (m_events)
        m_events->trayShownChanged(shown);
}

bool QtHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == m_window) {
        // Closing never destroys the window: it hides to the tray, or the program decides. Hidden
        // with no tray to come back from, the program would go on invisible: without a tray the
        // meter decides (it saves and quits), told first that the tray is gone if it just went.
        event->ignore();
        checkTrayAvailability();
        if (m_closeToTray && m_trayShown) {
            hideIntoTray();
        } else if (m_exitRequest) {
            auto decide = [](ExitRequest request) -> QCoro::Task<void> {
                if (co_await request())
                    QCoreApplication::quit();
            };
            runDetached(decide(m_exitRequest));
        } else {
            QCoreApplication::quit();
        }
        return true;
    }
    // The filter sits on the application, so it sees every event: the type is checked first.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
        // A new desktop theme: the panel may have changed its colours too.
        const bool light = lightTaskbarNow();
        const std::optional<QColor> foreground = xembedTrayForeground();
        if (light != m_lightTaskbar || foreground != m_trayForeground) {
            m_lightTaskbar = light;
            m_trayForeground = foreground;
            repaintIcon();
        }
        Q_EMIT desktopDarkChanged(darkDesktopNow());
    }
    return QObject::eventFilter(watched, event);
}

const NetworkNames& QtHost::networkNames()
{
    if (!m_networkNames)
        m_networkNames = std::make_unique<NetworkManagerNames>(QDBusConnection::systemBus());
    return *m_networkNames;
}
