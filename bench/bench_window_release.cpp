// What the window costs once it is closed into the tray, and how fast it comes back. Two
// Korvanes start hidden into the tray under the same Xvfb display with an XEmbed tray (trayer):
// one is never opened; the other has its window opened (as the tray's "Open Korvane" does) and
// closed into the tray (as the window manager's close button does) five times. After each
// closing it waits 10 s and reports both processes' private memory (RssAnon: what system
// monitors show as a program's memory) and resident memory, and each opening's time from the
// request until the window is mapped. Without Xvfb or trayer it says so and skips.
//
//   bench_window_release [rounds]    (default 5)

#include "bench_desktop.h"
#include "core/single_instance.h"

#include <QElapsedTimer>
#include <QJsonObject>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

/// Just enough of X to find a program's main window, see whether it is mapped, and ask it to
/// close the way a window manager does (WM_DELETE_WINDOW).
class X11
{
public:
    explicit X11(const QString& display) : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~X11() { xcb_disconnect(m_connection); }
    X11(const X11&) = delete;
    X11& operator=(const X11&) = delete;

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }

    /// The top-level window of `pid` titled `title`, mapped or not.
    std::optional<xcb_window_t> window(qint64 pid, const QByteArray& title)
    {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            if (property(children[i], atom("_NET_WM_PID")) == QByteArray::number(pid) &&
                property(children[i], atom("_NET_WM_NAME")) == title)
                found = children[i];
        }
        std::free(tree);
        return found;
    }

    bool mapped(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return viewable;
    }

    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    /// A property as text: a CARDINAL as its decimal number, anything else as its bytes.
    QByteArray property(xcb_window_t window, xcb_atom_t name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        QByteArray value;
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
            xcb_get_property_value_length(reply) >= 4)
            value = QByteArray::number(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
        else if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

/// Polls `done` every 2 ms for up to `timeoutMs`; the milliseconds it took, or none.
template <typename Done> std::optional<double> waitMs(Done&& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return std::nullopt;
        QThread::msleep(2);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

void printMemory(const char* who, qint64 pid, double base)
{
    const double own = bench::privateMbOf(pid);
    std::printf("  %-14s private %6.1f MB (%.2fx never-opened)  resident %6.1f MB\n", who, own, own / base,
                bench::residentMbOf(pid));
}

int measure(int rounds)
{
    using namespace bench;
    TrayDesktop desktop;
    if (!desktop.available()) {
        std::printf("Window release: skipped (needs %s)\n", qPrintable(desktop.missing()));
        return 0;
    }
    X11 x(desktop.display());
    if (!x.ok()) {
        std::printf("Window release: could not reach the display\n");
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", desktop.runtimeDir().toUtf8()); // where the socket is
    QProcess never, opened;
    desktop.start(never, TrayDesktop::korvane(), {QStringLiteral("--hidden")}, QStringLiteral("never"));
    desktop.start(opened, TrayDesktop::korvane(), {QStringLiteral("--hidden")}, QStringLiteral("opened"));
    const QString openedData = desktop.korvaneDataDir(QStringLiteral("opened"));
    QThread::sleep(8); // start-up settles (the update check, the first ticks)
    const double base = privateMbOf(never.processId());
    std::printf("Started hidden, after 8 s:\n");
    printMemory("never opened", never.processId(), base);
    printMemory("to be opened", opened.processId(), base);

    std::vector<double> reopenings;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const auto answer =
            SingleInstance::send(openedData, QJsonObject{{QStringLiteral("request"), QStringLiteral("show")}});
        std::optional<xcb_window_t> window;
        const auto shown = waitMs([&] {
            window = x.window(opened.processId(), "Korvane");
            return window && x.mapped(*window);
        });
        if (!answer || !shown) {
            std::printf("Round %d: the window did not open\n", round);
            return 1;
        }
        const double openMs = double(clock.nsecsElapsed()) / 1e6;
        if (round > 1)
            reopenings.push_back(openMs);
        QThread::sleep(3); // the Live page draws its first seconds
        const double openPrivate = privateMbOf(opened.processId());
        x.askToClose(*window);
        if (!waitMs([&] { return !x.window(opened.processId(), "Korvane") || !x.mapped(*window); })) {
            std::printf("Round %d: the window did not close\n", round);
            return 1;
        }
        QThread::sleep(10);
        std::printf("Round %d: %s in %.0f ms (private %.1f MB while open); 10 s after closing into the tray:\n", round,
                    round == 1 ? "first opening" : "reopened", openMs, openPrivate);
        printMemory("never opened", never.processId(), base);
        printMemory("opened+closed", opened.processId(), base);
    }
    if (!reopenings.empty()) {
        std::sort(reopenings.begin(), reopenings.end());
        std::printf("Reopening from the tray: median %.0f ms, slowest %.0f ms (goal <= 400 ms)\n",
                    reopenings[reopenings.size() / 2], reopenings.back());
    }
    std::printf("Private memory after closing: %.2fx the never-opened process (goal <= 2x)\n",
                privateMbOf(opened.processId()) / privateMbOf(never.processId()));
    stopProcess(opened);
    stopProcess(never);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return measure(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5);
}
