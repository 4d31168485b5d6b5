#pragma once

#include "app/sni/dbus_types.h"
#include "desktop/tray_text.h"

#include <QObject>

#include <functional>

/// The tray menu on the session bus as com.canonical.dbusmenu, for panels that draw a tray
/// item's menu themselves. The menu is small and flat: the root (id 0) holds one item per entry,
/// numbered from 1 in order; a new menu is a new layout revision.
class DBusMenu : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    struct Handlers {
        std::function<void(TrayMenuId)> chosen; ///< an entry was clicked
        std::function<void()> opening;          ///< the menu is about to show
    };

    explicit DBusMenu(Handlers handlers, QObject* parent = nullptr);

    void setItems(const TrayMenu& items);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS: // the D-Bus interface
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayout& layout);
    DBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const DBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const DBusMenuItemPropertiesList& updatedProps,
                                const DBusMenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    /// The properties of item `id` (0: the root), only those named when `names` is not empty.
    QVariantMap propertiesOf(int id, const QStringList& names) const;
    bool known(int id) const { return id >= 0 && id <= m_items.size(); }

    Handlers m_handlers;
    TrayMenu m_items;
    uint m_revision = 1;
};
