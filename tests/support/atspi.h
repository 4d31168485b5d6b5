#pragma once

// The accessibility tree as a screen reader sees it (AT-SPI, over the accessibility bus): what a
// test reads from a real program's window, and how it presses a control.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace atspi {

/// A node of the accessibility tree: the bus name of its application and its object path.
struct Node {
    QString service;
    QString path;
    bool isValid() const { return !service.isEmpty(); }
};

/// The accessibility bus of a session (org.a11y.Bus, started by the session bus when asked).
inline QDBusConnection busOf(const QDBusConnection& session, const QString& connectionName = QStringLiteral("a11y"))
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusMessage reply = session.call(call, QDBus::Block, 10000);
    return QDBusConnection::connectToBus(reply.arguments().value(0).toString(), connectionName);
}

/// The children of `node`, as AT-SPI gives them (a(so)).
inline QList<Node> childrenOf(const QDBusConnection& a11y, const Node& node)
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                       QStringLiteral("GetChildren"));
    const QDBusMessage reply = a11y.call(call, QDBus::Block, 5000);
    QList<Node> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        Node child;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> child.service >> path;
        argument.endStructure();
        child.path = path.path();
        children << child;
    }
    argument.endArray();
    return children;
}

/// A text property of a node's Accessible interface ("Name", "Description").
inline QString textOf(const QDBusConnection& a11y, const Node& node, const QString& property)
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << QStringLiteral("org.a11y.atspi.Accessible") << property;
    const QDBusMessage reply = a11y.call(call, QDBus::Block, 5000);
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

inline QString nameOf(const QDBusConnection& a11y, const Node& node)
{
    return textOf(a11y, node, QStringLiteral("Name"));
}

inline QString descriptionOf(const QDBusConnection& a11y, const Node& node)
{
    return textOf(a11y, node, QStringLiteral("Description"));
}

/// Whether a node is in one of AT-SPI's states (ATSPI_STATE_*, in the first word of its set).
inline bool hasState(const QDBusConnection& a11y, const Node& node, int state)
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                       QStringLiteral("GetState"));
    const QDBusMessage reply = a11y.call(call, QDBus::Block, 5000);
    const QDBusArgument argument = reply.arguments().value(0).value<QDBusArgument>();
    QList<uint> words;
    argument >> words;
    return !words.isEmpty() && (words.first() & (1u << state));
}

/// Whether a node is on screen (AT-SPI's "showing" state): a page kept while another one shows
/// holds nodes of the same names that nobody can press.
inline bool showing(const QDBusConnection& a11y, const Node& node)
{
    constexpr int kShowing = 25; // ATSPI_STATE_SHOWING
    return hasState(a11y, node, kShowing);
}

/// Whether a node is visible (AT-SPI's "visible" state): not a hidden page's or closed popup's.
inline bool visible(const QDBusConnection& a11y, const Node& node)
{
    constexpr int kVisible = 30; // ATSPI_STATE_VISIBLE
    return hasState(a11y, node, kVisible);
}

/// The role of a node as AT-SPI names it ("push button", "label", …).
inline QString roleOf(const QDBusConnection& a11y, const Node& node)
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                       QStringLiteral("GetRoleName"));
    return a11y.call(call, QDBus::Block, 5000).arguments().value(0).toString();
}

/// The first node below `from` on screen that `wanted` takes, depth first; none when there is none.
inline std::optional<Node> findNodeWhere(const QDBusConnection& a11y, const Node& from,
                                         const std::function<bool(const Node&)>& wanted, int depth = 0)
{
    if (depth > 40)
        return std::nullopt;
    for (const Node& child : childrenOf(a11y, from)) {
        if (wanted(child) && showing(a11y, child))
            return child;
        if (std::optional<Node> found = findNodeWhere(a11y, child, wanted, depth + 1))
            return found;
    }
    return std::nullopt;
}

/// The first node below `from` on screen whose name `wanted` takes.
inline std::optional<Node> findNode(const QDBusConnection& a11y, const Node& from,
                                    const std::function<bool(const QString&)>& wanted)
{
    return findNodeWhere(a11y, from, [&](const Node& node) { return wanted(nameOf(a11y, node)); });
}

inline std::optional<Node> findNamed(const QDBusConnection& a11y, const Node& from, const QString& name)
{
    return findNode(a11y, from, [&name](const QString& seen) { return seen == name; });
}

/// Every name on screen below `from`, in the tree's order: for a failure's message.
inline QStringList namesShown(const QDBusConnection& a11y, const Node& from, int depth = 0)
{
    QStringList names;
    for (const Node& child : childrenOf(a11y, from)) {
        if (const QString name = nameOf(a11y, child); !name.isEmpty() && showing(a11y, child))
            names << name;
        if (depth < 40)
            names << namesShown(a11y, child, depth + 1);
    }
    return names;
}

/// The application of that name in the tree that shows something (only the list of
/// applications is walked; one that ended may stay listed a while, with nothing in it); none when
/// it is not there (yet).
inline Node application(const QDBusConnection& a11y, const QString& name)
{
    const Node registry{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Node& app : childrenOf(a11y, registry)) {
        if (nameOf(a11y, app) == name && !childrenOf(a11y, app).isEmpty())
            return app;
    }
    return {};
}

/// Presses a control as a screen reader does: its "Press" action (a button's may come after
/// "SetFocus"). Whether the program took it.
inline bool press(const QDBusConnection& a11y, const Node& node)
{
    int action = 0;
    for (int index = 0; index < 8; ++index) {
        QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Action"),
                                                           QStringLiteral("GetName"));
        call << index;
        const QDBusMessage reply = a11y.call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            break;
        if (reply.arguments().value(0).toString() == u"Press") {
            action = index;
            break;
        }
    }
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, QStringLiteral("org.a11y.atspi.Action"),
                                                       QStringLiteral("DoAction"));
    call << action;
    const QDBusMessage reply = a11y.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace atspi
