/*
 * Prints the live speed for a panel or bar, as one line or as a stream of them. run() parses the
 * arguments into a MeterForm, then asks the running application for its figures through
 * readKorvane(); when that yields nothing, OwnMeter measures the rates from the interface
 * counters. Both sources fill a MeterReading, and meterLine() turns it into text, so the
 * formatting does not depend on where the figures came from. With --follow, a Follower holds the
 * latest reading and is driven by D-Bus signals and a timer, so it needs a running event loop.
 */
#include "cli/meter_command.h"

#include "cli/console.h"
#include "core/app_dirs.h"
#include "core/format.h"
#include "core/preference_keys.h"
#include "core/preferences_store.h"
#include "core/unix_signals.h"
#include "desktop/counter_delta.h"
#include "desktop/desktop_meter.h"
#include "desktop/net_interfaces.h"
#include "desktop/tray_text.h"
#include "features/budget/budget_watcher.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

using cli::err;
using cli::out;

const QString kName = QStringLiteral("com.brelvik.Korvane");
const QString kPath = QStringLiteral("/com/brelvik/Korvane");
// Used both as the argument of GetAll and as the filter on PropertiesChanged, so the two must keep
// meaning the same set of properties.
const QString kInterface = QStringLiteral("com.brelvik.Korvane1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

/// Below this, in bytes per second both ways, a link counts as idle for a bar's colour.
constexpr double kIdleBytesPerSecond = 1024;

QString speed(const MeterForm& form, double bytesPerSecond)
{
    return formatLiveSpeed(form.bits, bytesPerSecond).text();
}

std::optional<int> budgetPercent(const MeterReading& reading)
{
    // An allowance of zero or less gives no percentage, which also keeps the division below
    // defined.
    if (!reading.budgetUsed || reading.budgetAllowance <= 0)
        return std::nullopt;
    // Rounded down, so 100 appears once the allowance is really used up: 999 of 1000 bytes gives
    // 99. Overuse is not capped: 1500 of 1000 gives 150.
    return int(std::floor(100.0 * double(*reading.budgetUsed) / double(reading.budgetAllowance)));
}

/// The lines of Waybar's tooltip: the speeds, today's usage by side, the network, the budget.
QString tooltip(const MeterReading& reading, const MeterForm& form)
{
    QStringList lines{QStringLiteral("Korvane"),
                      QStringLiteral("↓ %1   ↑ %2").arg(speed(form, reading.rx), speed(form, reading.tx))};
    // OwnMeter leaves today's usage, the network name and the budget unset, so its tooltip shrinks
    // to the title, the speeds and the closing notice.
    if (reading.today) {
        QString today = QStringLiteral("Today: Wi‑Fi & Ethernet %1")
                            .arg(formatBytes(double(reading.today->wifiRx + reading.today->wifiTx)));
        if (reading.today->mobileRx + reading.today->mobileTx > 0)
            today += QStringLiteral(", Mobile %1").arg(formatBytes(double(reading.today->mobileRx + reading.today->mobileTx)));
        lines << today;
    }
    if (!reading.networkName.isEmpty())
        lines << networkLabel(reading.kind) + QStringLiteral(" · ") + reading.networkName;
    if (reading.budgetUsed)
        lines << budget::BudgetWatcher::rowText(*reading.budgetUsed, reading.budgetAllowance);
    if (!reading.fromKorvane)
        lines << QStringLiteral("Korvane is not running: these speeds are measured by korvane meter");
    return lines.join(u'\n');
}

QString placeholderValue(const QString& name, const MeterReading& reading, const MeterForm& form)
{
    // The name comes without its braces. The cases must stay in step with meterPlaceholders(): a
    // name listed there but not handled here would print as nothing.
    if (name == u"text")
        return reading.text;
    if (name == u"down")
        return speed(form, reading.rx);
    if (name == u"up")
        return speed(form, reading.tx);
    // A bare whole number without a unit: a rate of 1536.4 gives "1536". A negative rate is raised
    // to 0 first.
    if (name == u"down_bytes")
        return QString::number(qint64(std::llround(std::max(0.0, reading.rx))));
    if (name == u"up_bytes")
        return QString::number(qint64(std::llround(std::max(0.0, reading.tx))));
    if (name == u"network")
        return reading.networkName;
    if (name == u"kind")
        return reading.kind;
    if (name == u"today")
        return reading.today ? formatBytes(double(reading.today->total())) : QString();
    // Empty without a usable budget, so that a template can tell "no budget" from "0".
    if (name == u"budget") {
        const std::optional<int> percent = budgetPercent(reading);
        return percent ? QString::number(*percent) : QString();
    }
    return {};
}

/// The running Korvane's figures, asked without starting it; none when it is not running.
std::optional<MeterReading> readKorvane(const QDBusConnection& bus)
{
    // The connection is tested first because interface() returns null on a bus that is not
    // connected.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kName))
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kProperties, QStringLiteral("GetAll"));
    call << kInterface;
    // The service may leave the bus between the check above and this call; without this flag the
    // bus could then start it again.
    call.setAutoStartService(false);
    // Blocks the caller for at most two seconds. A timeout or an error reply ends in the same
    // "none" as an absent service.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // The property map arrives still marshalled inside a QDBusArgument and has to be unpacked
    // before it can be looked up by name.
    const QVariantMap values = qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>());
    // A property missing from the reply reads as 0, since value() then gives an invalid QVariant.
    const auto count = [&values](const char* name) { return qint64(values.value(QLatin1String(name)).toULongLong()); };
    MeterReading reading;
    reading.fromKorvane = true;
    reading.text = values.value(QStringLiteral("SpeedText")).toString();
    reading.rx = values.value(QStringLiteral("DownloadRate")).toDouble();
    reading.tx = values.value(QStringLiteral("UploadRate")).toDouble();
    reading.kind = values.value(QStringLiteral("NetworkKind")).toString();
    reading.networkName = values.value(QStringLiteral("NetworkName")).toString();
    // Filled by position, so the counts must keep the order of the DailyUsage fields. The day is
    // this process's local date, not one taken from the reply.
    reading.today = DailyUsage{dayKey(QDate::currentDate()), count("TodayReceivedWifiEthernet"),
                               count("TodaySentWifiEthernet"), count("TodayReceivedMobile"), count("TodaySentMobile")};
    // Asked separately, because a count of 0 alone could not tell an unset budget from one with
    // nothing used yet.
    if (values.value(QStringLiteral("BudgetSet")).toBool()) {
        reading.budgetUsed = count("BudgetUsed");
        reading.budgetAllowance = count("BudgetAllowance");
    }
    return reading;
}

/// The rates measured by the command itself, with the meter's own interface reader (the same
/// rules for tunnels, containers and bridges, so nothing counts twice): one reading a second.
class OwnMeter
{
public:
    // The first baseline is taken in the body, when all members are initialised: readNow() uses
    // the reader and m_toldFailure, which is declared last.
    OwnMeter(IconMode mode, bool bits) : m_mode(mode), m_bits(bits) { m_baseline = baselineOf(readNow()); }

    MeterReading next()
    {
        const NetSnapshot snapshot = readNow();
        // Divides by the time that really passed, not by an assumed second: 1,500,000 bytes over
        // 1.5 s gives 1,000,000 per second. The floor of one millisecond avoids a division by zero
        // when two readings fall together.
        const double seconds = std::max(1e-3, double(m_since.nsecsElapsed()) / 1e9);
        m_since.restart();
        const CounterDelta delta = counterDelta(m_baseline, snapshot, std::nullopt);
        // The new baseline is the very snapshot just measured, so bytes arriving while this runs
        // are counted in the next interval.
        m_baseline = baselineOf(snapshot);
        MeterReading reading;
        reading.rx = double(delta.rx()) / seconds;
        reading.tx = double(delta.tx()) / seconds;
        reading.kind = snapshot.networkType;
        reading.text = TrayReading{m_mode, m_bits, reading.rx, reading.tx}.label();
        return reading;
    }

private:
    // Turns an exception from the reader into an empty snapshot, so a failing read does not end a
    // --follow run.
    NetSnapshot readNow()
    {
        try {
            return m_reader.read();
        } catch (const std::exception& error) {
            // Told once; the speeds read 0 meanwhile.
            if (!std::exchange(m_toldFailure, true))
                //: %1: why, as the system says it.
                err() << "korvane meter: "
                      << QCoreApplication::translate("MeterCommand", "the interface counters cannot be read (%1)")
                             .arg(QString::fromUtf8(error.what()))
                      << Qt::endl;
            return {};
        }
    }

    LinuxNetReader m_reader;
    CounterBaseline m_baseline;
    // Started during construction, because the elapsed time of a QElapsedTimer that was never
    // started is undefined.
    QElapsedTimer m_since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    IconMode m_mode;
    bool m_bits;
    bool m_toldFailure = false;
};

/// Follows the running Korvane: a line at each change it announces (once a tick), and the same
/// line again after a quiet second, so that a bar always has a fresh one; measures by itself
/// from the moment Korvane is gone.
class Follower : public QObject
{
    Q_OBJECT
public:
    Follower(QDBusConnection bus, MeterForm form, IconMode mode) : m_bus(std::move(bus)), m_form(std::move(form)), m_mode(mode)
    {
        // This connect() takes the slot as a string, matched at run time: the slot's parameters
        // must fit the signal's, and a renamed slot would still compile.
        m_bus.connect(kName, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(changed(QString, QVariantMap, QStringList)));
        // Single shot, as print() starts it anew; the second therefore counts from the last line
        // printed, not from a fixed beat.
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(1000);
        connect(&m_quiet, &QTimer::timeout, this, &Follower::again);
    }

    // Prints at once when there is a reading. Otherwise nothing is printed for the first second,
    // since a rate needs two counter readings.
    void start(std::optional<MeterReading> first)
    {
        if (first) {
            m_reading = std::move(*first);
            print();
        } else {
            m_own = std::make_unique<OwnMeter>(m_mode, m_form.bits);
            m_quiet.start(); // the first rates after a second
        }
    }

private Q_SLOTS:
    void changed(const QString& interface, const QVariantMap&, const QStringList&)
    {
        // Other interfaces on the same object path announce changes through this signal too. Once
        // m_own exists the signals are ignored, so the two sources do not mix in one stream.
        if (interface != kInterface || m_own)
            return;
        // Read whole, not patched: the change carries only what moved.
        if (std::optional<MeterReading> reading = readKorvane(m_bus)) {
            m_reading = std::move(*reading);
            print();
        }
    }

private:
    void again()
    {
        // A second without a line can mean that nothing changed or that the application has gone;
        // asking again tells which.
        if (!m_own) {
            if (std::optional<MeterReading> reading = readKorvane(m_bus))
                m_reading = std::move(*reading);
            else
                m_own = std::make_unique<OwnMeter>(m_mode, m_form.bits); // Korvane has gone
        }
        // A test of its own rather than an else, because the branch above may have just created
        // the own meter.
        if (m_own)
            m_reading = m_own->next();
        print();
    }

    void print()
    {
        out() << meterLine(m_reading, m_form) << Qt::endl; // flushed: a bar reads line by line
        // Restarting a running QTimer resets it, so a line caused by a signal also postpones the
        // repeat.
        m_quiet.start();
    }

    QDBusConnection m_bus;
    MeterForm m_form;
    IconMode m_mode;
    MeterReading m_reading;
    // Null while the application supplies the figures. Once set it is not reset, so the command
    // goes on measuring by itself until it ends.
    std::unique_ptr<OwnMeter> m_own;
    QTimer m_quiet;
};

int run(const QStringList& arguments)
{
    bool follow = false;
    MeterForm form;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        const QString& argument = arguments[n];
        if (argument == u"--follow") {
            follow = true;
        } else if (argument == u"--json" && form.kind == MeterForm::Kind::text) {
            // --json and --format are accepted while the kind is still text, so giving both, or
            // one of them twice, ends in the usage message and exit code 2.
            form.kind = MeterForm::Kind::waybar;
        } else if (argument == u"--format" && form.kind == MeterForm::Kind::text && n + 1 < arguments.size()) {
            form.kind = MeterForm::Kind::format;
            // Takes the next argument whatever it looks like: "--format --follow" makes "--follow"
            // the template.
            form.format = arguments[++n];
        } else {
            //: After a mistake on the command line; %1 is the command's form, typed as it stands.
            err() << "korvane meter: "
                  << QCoreApplication::translate("MeterCommand", "usage: %1")
                         .arg(QStringLiteral("korvane meter [--follow] [--json | --format TEMPLATE]"))
                  << Qt::endl;
            return 2;
        }
    }
    if (form.kind == MeterForm::Kind::format) {
        // Wider than the pattern in meterLine(), so that "{Down}" or "{}" is refused here instead
        // of being printed literally. A lone brace does not match and passes as plain text.
        static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]*\\}"));
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(form.format)) {
            if (!meterPlaceholders().contains(match.captured())) {
                //: %1: what was given in braces; %2: the placeholders there are ("{text}, {down}, …").
                err() << "korvane meter: "
                      << QCoreApplication::translate("MeterCommand", "%1 is no placeholder; the template may hold %2")
                             .arg(match.captured(), meterPlaceholders().join(QStringLiteral(", ")))
                      << Qt::endl;
                return 2;
            }
        }
    }
    const PreferencesStore preferences(desktopDataDir());
    form.bits = preferences.getBool(prefkey::meterBits).value_or(false);
    const IconMode mode = DesktopMeter::storedIconMode(preferences.getInt(prefkey::iconMode));

    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Read before the Follower subscribes; a change missed in between shows at the next signal or
    // after the quiet second.
    std::optional<MeterReading> reading = readKorvane(bus);
    if (follow) {
        Follower follower(bus, form, mode);
        follower.start(std::move(reading));
        // Leaves the event loop on a termination signal, so that exec() returns and the Follower
        // is destroyed normally.
        onTerminationSignal(QCoreApplication::instance(), [] { QCoreApplication::quit(); });
        return QCoreApplication::exec();
    }
    if (!reading) {
        // Its constructor takes the first counter reading, so it must exist before the wait
        // begins.
        OwnMeter own(mode, form.bits);
        QTimer::singleShot(1000, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec(); // a second to measure over
        reading = own.next();
    }
    out() << meterLine(*reading, form) << Qt::endl;
    return 0;
}

} // namespace

QStringList meterPlaceholders()
{
    // run() checks templates against this list and prints it in this order. A new name may hold
    // lower-case letters and underscores, or the pattern in meterLine() will not find it.
    return {QStringLiteral("{text}"),       QStringLiteral("{down}"),    QStringLiteral("{up}"),
            QStringLiteral("{down_bytes}"), QStringLiteral("{up_bytes}"), QStringLiteral("{network}"),
            QStringLiteral("{kind}"),       QStringLiteral("{today}"),   QStringLiteral("{budget}")};
}

QString meterLine(const MeterReading& reading, const MeterForm& form)
{
    switch (form.kind) {
    case MeterForm::Kind::text:
        return reading.text;
    case MeterForm::Kind::waybar: {
        QJsonObject object{{QStringLiteral("text"), reading.text}, {QStringLiteral("tooltip"), tooltip(reading, form)}};
        QString kind = QStringLiteral("active");
        // Mobile wins over idle, so a bar can mark a metered link even when it is quiet. Idle
        // needs both directions below the limit: 500 down with 2000 up is active.
        if (reading.kind == u"mobile")
            kind = QStringLiteral("mobile");
        else if (reading.rx < kIdleBytesPerSecond && reading.tx < kIdleBytesPerSecond)
            kind = QStringLiteral("idle");
        object.insert(QStringLiteral("class"), kind);
        if (const std::optional<int> percent = budgetPercent(reading))
            object.insert(QStringLiteral("percentage"), *percent);
        // Compact form keeps the object on one line, and the tooltip's line feeds are escaped
        // inside the string; a bar reading line by line gets one object per line.
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    case MeterForm::Kind::format: {
        QString line;
        static const QRegularExpression placeholder(QStringLiteral("\\{([a-z_]+)\\}"));
        qsizetype from = 0;
        // Copies the text between matches and replaces the matches: in "D {down}!" the match spans
        // 2 to 8, giving "D ", the speed, then "!" from the tail. Inserted values are not scanned
        // again, so a network name holding braces stays as it is.
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(form.format)) {
            line += form.format.mid(from, match.capturedStart() - from);
            line += placeholderValue(match.captured(1), reading, form);
            from = match.capturedEnd();
        }
        return line + form.format.mid(from);
    }
    }
    // Reached for a kind outside the enumerators; the switch has no default, so a compiler can
    // warn about a new kind left unhandled.
    return reading.text;
}

CliCommand meterCommand()
{
    return {QStringLiteral("meter"),
            QString::fromUtf8(
                QT_TRANSLATE_NOOP("CommandLine", "Print the live speed for a panel or bar (--follow, --json, --format).")),
            run};
}

#include "meter_command.moc"
