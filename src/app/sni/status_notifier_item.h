#pragma once

#include "app/sni/dbus_menu.h"
#include "app/sni/dbus_types.h"
#include "app/sni/steady_label.h"
#include "desktop/tray_text.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

/// Korvane's own tray item on the session bus (org.kde.StatusNotifierItem), for panels with a
/// StatusNotifierWatcher. Beside the icon it publishes the speed label as text
/// (XAyatanaLabel, sized by XAyatanaLabelGuide), which panels draw in their own font, size and
/// colour; the menu is a DBusMenu. It registers with the watcher, and again whenever a watcher
/// starts (a panel restarting).
class StatusNotifierItem : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(DBusImageList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(DBusImageList OverlayIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(DBusImageList AttentionIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionMovieName READ emptyName)
    Q_PROPERTY(DBusToolTip ToolTip READ toolTip)
    Q_PROPERTY(QString IconAccessibleDesc READ accessibleDescription)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ guide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)

public:
    struct Handlers {
        std::function<void()> activate;          ///< a click on the item
        std::function<void(QPoint)> contextMenu; ///< a panel without menu support asks for one
        std::function<void(TrayMenuId)> chosen;  ///< a menu entry was chosen
        std::function<void()> menuOpening;       ///< the menu is about to show
    };

    static constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kItemPath = "/StatusNotifierItem";
    static constexpr const char* kMenuPath = "/MenuBar";

    StatusNotifierItem(QDBusConnection bus, Handlers handlers, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    /// Whether a StatusNotifierWatcher runs on `bus`.
    static bool watcherPresent(const QDBusConnection& bus);

    /// Puts the item and its menu on the bus under a name of this process and asks the watcher
    /// to take it (a refusal is logged); an empty answer on success, else why not.
    QString publish();
    QString serviceName() const { return m_serviceName; }

    void setReading(const TrayReading& reading);
    /// For a panel that draws the label in `font` and keeps no width of its own (GNOME's top
    /// bar): the label is filled to its guide's width from now on.
    void keepLabelSteady(const QFont& font);
    void setIcon(const QList<QImage>& sizes);
    void setMenu(const TrayMenu& items) { m_menu.setItems(items); }
    /// Shown or hidden in the panel ("Active" or "Passive").
    void setVisible(bool visible);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("korvane"); }
    QString title() const { return QStringLiteral("Korvane"); }
    QString status() const { return m_visible ? QStringLiteral("Active") : QStringLiteral("Passive"); }
    int windowId() const { return 0; }
    QString iconName() const { return {}; }
    DBusImageList iconPixmap() const { return m_icon; }
    QString emptyName() const { return {}; }
    DBusImageList noImages() const { return {}; }
    DBusToolTip toolTip() const;
    /// What a screen reader says of the item: the speed as the label shows it, without its fill.
    /// Read when asked; no signal of its own, as a change of icon would make panels fetch it again.
    QString accessibleDescription() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(QString::fromLatin1(kMenuPath)); }
    QString label() const { return m_label; }
    QString guide() const { return m_guide; }
    uint orderingIndex() const { return 0; }

public Q_SLOTS: // the D-Bus interface
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    void registerWithWatcher();

    QDBusConnection m_bus;
    Handlers m_handlers;
    DBusMenu m_menu;
    QDBusServiceWatcher m_watcher;
    QString m_serviceName;
    DBusImageList m_icon;
    QString m_label;
    QString m_guide;
    std::optional<TrayReading> m_reading;
    std::optional<SteadyLabel> m_steady;
    QString m_tooltip;
    bool m_visible = false;
};
