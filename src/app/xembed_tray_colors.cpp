#include "app/xembed_tray_colors.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

std::optional<QColor> trayForegroundFrom(const QList<quint32>& values)
{
    if (values.size() < 3)
        return std::nullopt;
    auto channel = [](quint32 value) {
        return int(qMin<quint32>(value, 0xFFFF) / 257);
    };
    return QColor(channel(values[0]), channel(values[1]), channel(values[2]));
}

std::optional<QColor> xembedTrayForeground()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // The tray of the default screen (Qt shows its tray icons there too).
    const QString display = qEnvironmentVariable("DISPLAY"); // host:display.screen
    const QString afterColon = display.mid(display.lastIndexOf(u':') + 1);
    const int screen = afterColon.contains(u'.') ? afterColon.section(u'.', 1, 1).toInt() : 0;
    const xcb_atom_t selection = atom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    const xcb_atom_t colors = atom(connection, "_NET_SYSTEM_TRAY_COLORS");
    if (selection == XCB_ATOM_NONE || colors == XCB_ATOM_NONE)
        return std::nullopt; // an atom nobody ever made: no tray has set it
    const ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, owner->owner, colors, XCB_ATOM_CARDINAL, 0, 12), nullptr));
    if (!property || property->format != 32)
        return std::nullopt;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    return trayForegroundFrom(QList<quint32>(data, data + count));
}
