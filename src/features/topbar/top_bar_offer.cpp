/*
 * Decides what to tell the user about the top bar: on GNOME with no tray watcher on the bus, it
 * asks GNOME Shell about the known extension ids and publishes a State. refresh() is where the
 * situation is judged; the bus watcher, the shell's own signal, enable() and the allowance timer
 * all lead back to it. turnOn() starts enable(), which holds TurningOn until a refresh finds the
 * tray or an error, or until m_trayWait runs out. The coroutines interleave at their waits, so
 * after each one they check through a QPointer that the object still exists.
 */
#include "features/topbar/top_bar_offer.h"

#include "core/app_log.h"

#include <QCoro/QCoroSignal>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

// Order matters: refresh() stops at the first id it finds installed, and enable() falls back to
// the first entry when none was recorded.
const QStringList TopBarOffer::kExtensionIds{QStringLiteral("ubuntu-appindicators@ubuntu.com"),
                                           QStringLiteral("appindicatorsupport@rgcjonas.gmail.com")};

namespace {

const QString kShell = QStringLiteral("org.gnome.Shell");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");
const QString kExtensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

/// GNOME Shell's ExtensionState values that matter here.
constexpr int kEnabled = 1;
constexpr int kError = 3;
constexpr int kOutOfDate = 4;

/// One call to GNOME Shell, never starting anything, answered without blocking the event loop.
QCoro::Task<QDBusMessage> askShell(QDBusConnection bus, QString interface, QString method, QVariantList arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kShell, kShellPath, interface, method);
    call.setArguments(arguments);
    // Without this the bus could launch GNOME Shell in a session that runs another shell; now the
    // caller gets an error reply instead.
    call.setAutoStartService(false);
    // The limit is 10000 ms; running out of it arrives as an error message, so callers need only
    // look at the reply's type.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, 10000));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

// A map from the bus arrives as an undecoded QDBusArgument, hence the cast. An error or a reply
// without arguments gives an empty map, the same as an extension the shell does not know.
QVariantMap mapOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>());
}

} // namespace

TopBarOffer::TopBarOffer(QDBusConnection bus, const QString& currentDesktop, std::chrono::milliseconds trayAllowance,
                         QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_trayAllowance(trayAllowance)
{
    // The variable is a colon-separated list: "ubuntu:GNOME" becomes "ubuntu" and "GNOME", and the
    // second entry matches. Whole entries are compared, not parts of them.
    const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
    m_gnome = desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
    m_trayWait.setSingleShot(true);
    connect(&m_trayWait, &QTimer::timeout, this, [this] { runDetached(trayAllowanceOver()); });
    // Leaving here keeps the state at NotNeeded with nothing watched, and turnOn() does nothing in
    // that state.
    if (!m_gnome || !m_bus.isConnected())
        return;
    // A tray appearing or going, and GNOME Shell starting again, change what is offered.
    m_watcher = std::make_unique<QDBusServiceWatcher>(kWatcher, m_bus, QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->addWatchedService(kShell);
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { runDetached(refresh()); });
    m_bus.connect(kShell, kShellPath, kExtensionsInterface, QStringLiteral("ExtensionStateChanged"), this,
                  SLOT(extensionStateChanged(QString, QVariantMap)));
    // The first look comes after the subscriptions, so a tray that appears in between still
    // triggers another refresh.
    runDetached(refresh());
}

TopBarOffer::~TopBarOffer() = default;

bool TopBarOffer::trayPresent() const
{
    // Asks the bus at each call instead of keeping a flag, so the answer is current after a wait
    // too. Without a bus interface it counts as no tray.
    return m_bus.interface() && m_bus.interface()->isServiceRegistered(kWatcher);
}

void TopBarOffer::setState(State state, const QString& problem)
{
    // A repeated result neither logs nor signals. Since the problem defaults to empty, moving to a
    // state other than Failed also clears the old text.
    if (state == m_state && problem == m_problem)
        return;
    if (state == State::Failed)
        AppLog::instance().w(QStringLiteral("Top bar: not shown there: ") + problem);
    // Both members change before the signal, because state and problem share it and a reader must
    // find a matching pair.
    m_state = state;
    m_problem = problem;
    Q_EMIT stateChanged();
}

void TopBarOffer::extensionStateChanged(const QString& uuid, const QVariantMap&)
{
    // The shell reports every extension here. The state map sent along is ignored, as refresh()
    // asks for the details itself.
    if (kExtensionIds.contains(uuid))
        runDetached(refresh());
}

QCoro::Task<void> TopBarOffer::refresh()
{
    QPointer<TopBarOffer> self(this);
    if (trayPresent()) {
        setState(State::NotNeeded);
        co_return;
    }
    for (const QString& uuid : kExtensionIds) {
        QCoro::Task<QDBusMessage> asking = askShell(m_bus, kExtensionsInterface, QStringLiteral("GetExtensionInfo"), {uuid});
        const QDBusMessage reply = co_await std::move(asking);
        if (!self)
            co_return;
        if (trayPresent()) { // came while GNOME Shell answered: this answer is old
            setState(State::NotNeeded);
            co_return;
        }
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // No GNOME Shell to ask (another shell of a GNOME session): nothing to offer.
            AppLog::instance().i(QStringLiteral("Top bar: GNOME Shell did not answer (") + reply.errorMessage() +
                                 QStringLiteral("), nothing offered"));
            setState(State::NotNeeded);
            co_return;
        }
        const QVariantMap info = mapOf(reply);
        if (info.isEmpty())
            continue; // not installed
        // Kept for enable(), which must turn on this id. The loop ends with this extension, so a
        // later id is asked only when the earlier ones are not installed.
        m_installed = uuid;
        // The number is read as a double: 1.0 becomes 1 and equals kEnabled. A missing entry gives
        // 0, which takes the last branch like an extension that is off.
        const int state = int(info.value(QStringLiteral("state")).toDouble());
        const QString error = info.value(QStringLiteral("error")).toString();
        // This applies during TurningOn as well, and so ends the wait early.
        if (state == kError || state == kOutOfDate) {
            setState(State::Failed, !error.isEmpty() ? error
                                                     : tr("It is not made for this version of GNOME Shell."));
        } else if (state == kEnabled) {
            // On, and its tray on its way (at login, or just turned on); told as a failure only
            // once the user asked and the allowance is over.
            if (m_waitedForTray)
                setState(State::Failed, tr("The extension is on, but shows nothing in the top bar."));
            else if (m_state != State::TurningOn)
                setState(State::NotNeeded);
        } else if (m_state != State::TurningOn) {
            QCoro::Task<QDBusMessage> reading = askShell(m_bus, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Get"),
                                                         {kExtensionsInterface, QStringLiteral("UserExtensionsEnabled")});
            const QDBusMessage allowed = co_await std::move(reading);
            if (!self)
                co_return;
            // Only an explicit false counts as switched off; a failed or empty answer leaves the
            // flag false.
            m_extensionsOff = allowed.type() == QDBusMessage::ReplyMessage && !allowed.arguments().isEmpty() &&
                              !allowed.arguments().first().value<QDBusVariant>().variant().toBool();
            setState(State::Available);
            Q_EMIT stateChanged(); // the note on GNOME's extensions may have changed alone
        }
        co_return;
    }
    setState(State::NotInstalled);
}

void TopBarOffer::turnOn()
{
    // Failed is accepted so that the user can try again. TurningOn is not, so a second press
    // cannot start a second enable().
    if (m_state != State::Available && m_state != State::Failed)
        return;
    runDetached(enable());
}

QCoro::Task<void> TopBarOffer::enable()
{
    QPointer<TopBarOffer> self(this);
    // Set before the first wait: refreshes that run meanwhile then leave TurningOn alone while the
    // extension is still reported as off.
    setState(State::TurningOn);
    // "Extensions" switched off as a whole in GNOME's Extensions app: the user asks for one now.
    QCoro::Task<QDBusMessage> reading = askShell(m_bus, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                 QStringLiteral("Get"), {kExtensionsInterface, QStringLiteral("UserExtensionsEnabled")});
    const QDBusMessage allowed = co_await std::move(reading);
    if (!self)
        co_return;
    if (allowed.type() == QDBusMessage::ReplyMessage && !allowed.arguments().isEmpty() &&
        !allowed.arguments().first().value<QDBusVariant>().variant().toBool()) {
        QCoro::Task<QDBusMessage> setting =
            askShell(m_bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                     {kExtensionsInterface, QStringLiteral("UserExtensionsEnabled"), QVariant::fromValue(QDBusVariant(true))});
        const QDBusMessage set = co_await std::move(setting);
        if (!self)
            co_return;
        // A failure here is only logged, since the answer to EnableExtension below decides the
        // outcome.
        if (set.type() != QDBusMessage::ReplyMessage)
            AppLog::instance().w(QStringLiteral("Top bar: GNOME Shell's extensions not turned on: ") + set.errorMessage());
    }
    QCoro::Task<QDBusMessage> enabling =
        askShell(m_bus, kExtensionsInterface, QStringLiteral("EnableExtension"), {m_installed.isEmpty() ? kExtensionIds.first() : m_installed});
    const QDBusMessage reply = co_await std::move(enabling);
    if (!self)
        co_return;
    // The shell can refuse in two ways: with an error reply, which brings its own text, or with a
    // plain false, which gets ours.
    const bool enabled = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                         reply.arguments().first().toBool();
    if (!enabled) {
        const QString why = reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage()
                                                                       : tr("GNOME Shell did not turn it on.");
        AppLog::instance().w(QStringLiteral("Top bar: the AppIndicator extension not turned on: ") + why);
        setState(State::Failed, why);
        co_return;
    }
    AppLog::instance().i(QStringLiteral("Top bar: the AppIndicator extension turned on"));
    co_await refresh(); // it may have failed to start at once (out of date, an error)
    // Still TurningOn means the refresh found neither a tray nor an error, so the tray gets its
    // allowance, 10 seconds by default.
    if (self && m_state == State::TurningOn)
        m_trayWait.start(m_trayAllowance);
}

QCoro::Task<void> TopBarOffer::trayAllowanceOver()
{
    QPointer<TopBarOffer> self(this);
    // The timer is not stopped when the tray arrives; a late timeout finds another state and ends
    // here.
    if (m_state != State::TurningOn)
        co_return;
    // Told as it is now: the button again when the extension did not stay on, else why not.
    m_waitedForTray = true;
    // Leaving TurningOn lets refresh() judge afresh. With m_waitedForTray set, an enabled
    // extension without a tray becomes Failed, while one that is off stays Available.
    setState(State::Available);
    co_await refresh();
    if (self)
        m_waitedForTray = false;
}
