#include "app/sni/dbus_menu.h"

namespace {

/// A menu label as dbusmenu reads it: "_" marks the access key, so a plain one is doubled.
QString menuLabel(const QString& text)
{
    QString label = text;
    return label.replace(u'_', QStringLiteral("__"));
}

QVariantMap only(const QVariantMap& properties, const QStringList& names)
{
    if (names.isEmpty())
        return properties;
    QVariantMap picked;
    for (const QString& name : names) {
        if (properties.contains(name))
            picked.insert(name, properties.value(name));
    }
    return picked;
}

} // namespace

DBusMenu::DBusMenu(Handlers handlers, QObject* parent) : QObject(parent), m_handlers(std::move(handlers))
{
    registerDBusTrayTypes();
}

void DBusMenu::setItems(const TrayMenu& items)
{
    if (items == m_items)
        return;
    m_items = items;
    ++m_revision;
    Q_EMIT LayoutUpdated(m_revision, 0);
}

QVariantMap DBusMenu::propertiesOf(int id, const QStringList& names) const
{
    QVariantMap properties;
    if (id == 0) {
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        return only(properties, names);
    }
    const TrayMenuItem& item = m_items.at(id - 1);
    if (item.isSeparator()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        return only(properties, names);
    }
    properties.insert(QStringLiteral("label"), menuLabel(item.label));
    properties.insert(QStringLiteral("enabled"), item.enabled);
    if (item.checked) {
        properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
        properties.insert(QStringLiteral("toggle-state"), *item.checked ? 1 : 0);
    }
    return only(properties, names);
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayout& layout)
{
    layout = {};
    if (!known(parentId))
        return m_revision; // an item the panel remembers from an older menu: nothing below it
    layout.id = parentId;
    layout.properties = propertiesOf(parentId, propertyNames);
    if (parentId == 0 && recursionDepth != 0) {
        for (int id = 1; id <= m_items.size(); ++id)
            layout.children << DBusMenuLayout{id, propertiesOf(id, propertyNames), {}};
    }
    return m_revision;
}

DBusMenuItemPropertiesList DBusMenu::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    DBusMenuItemPropertiesList result;
    for (const int id : ids) {
        if (known(id))
            result << DBusMenuItemProperties{id, propertiesOf(id, propertyNames)};
    }
    return result;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name)
{
    return QDBusVariant(known(id) ? propertiesOf(id, {name}).value(name) : QVariant());
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    if (eventId == QLatin1String("clicked") && id > 0 && known(id)) {
        const TrayMenuItem& item = m_items.at(id - 1);
        if (item.enabled && !item.isSeparator() && m_handlers.chosen)
            m_handlers.chosen(item.id);
    }
    // "opened" needs nothing: AboutToShow came first and refreshed the menu.
}

QList<int> DBusMenu::EventGroup(const DBusMenuEventList& events)
{
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events) {
        if (known(event.id))
            Event(event.id, event.eventId, event.data, event.timestamp);
        else
            idErrors << event.id;
    }
    return idErrors;
}

bool DBusMenu::AboutToShow(int id)
{
    if (id == 0 && m_handlers.opening)
        m_handlers.opening();
    return false; // a new menu, if any, arrives with LayoutUpdated
}

QList<int> DBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    for (const int id : ids) {
        if (!known(id))
            idErrors << id;
        else
            AboutToShow(id);
    }
    return {};
}
