#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>

/// Makes a process a test starts end with the test, however the test ends (a timeout aborts it,
/// and destructors do not run then). Call before starting it.
inline void endWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

/// A runtime folder (XDG_RUNTIME_DIR) of the test's own while the object lives, for it and what it
/// starts: the accessibility bus's launcher keeps its socket there under a fixed name, which the
/// launcher of another test running beside it would take over. Make it before the bus.
class OwnRuntimeFolder
{
public:
    OwnRuntimeFolder() : m_previous(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path())); // made private to its owner
    }
    ~OwnRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_previous); }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

/// A D-Bus daemon of the test's own, standing in for the session or the system bus: it never
/// touches the desktop's buses. Set the address in the environment (`useAsSessionBus`,
/// `useAsSystemBus`) before the process first connects to that bus.
class PrivateBus
{
public:
    /// Whether the bus starts services on request from the machine's service files, as a
    /// desktop's session bus does. Without, a name is there only while someone owns it, whatever
    /// the machine has installed (Plasma's packages make org.freedesktop.Notifications activatable).
    enum class Activation { machines, none };

    explicit PrivateBus(Activation activation = Activation::machines)
    {
        endWithTheTest(m_daemon);
        endWithTheTest(m_service);
        QStringList arguments{QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
        if (activation == Activation::none) {
            const QString config = m_config.filePath(QStringLiteral("bus.conf"));
            QFile file(config);
            if (!m_config.isValid() || !file.open(QIODevice::WriteOnly) ||
                file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n") < 0) {
                m_error = QStringLiteral("cannot write the bus's configuration");
                return;
            }
            file.close();
            arguments[0] = QStringLiteral("--config-file=") + config;
        }
        m_daemon.start(QStringLiteral("dbus-daemon"), arguments);
        if (!m_daemon.waitForStarted(5000)) {
            m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
            return;
        }
        QDeadlineTimer deadline(5000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty())
            m_error =
                QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(m_daemon.readAllStandardError());
    }
    ~PrivateBus()
    {
        stop(m_service);
        endActivatedServices();
        stop(m_daemon);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// Empty when the bus runs; else why not.
    QString error() const { return m_error; }
    QString address() const { return m_address; }
    void useAsSessionBus() const { qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8()); }
    void useAsSystemBus() const { qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8()); }

    /// Runs a service on this bus and waits until it owns `name`; answers why not otherwise.
    QString startService(const QString& program, const QStringList& arguments, const QString& name,
                         const QDBusConnection& bus)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
        m_service.setProcessEnvironment(environment);
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(program, arguments);
        if (!m_service.waitForStarted(5000))
            return program + QStringLiteral(" did not start: ") + m_service.errorString();
        QDeadlineTimer deadline(15000);
        while (!bus.interface()->isServiceRegistered(name)) {
            if (m_service.state() == QProcess::NotRunning)
                return program + QStringLiteral(" ended before it took ") + name;
            if (deadline.hasExpired())
                return name + QStringLiteral(" did not appear on the bus");
            QThread::msleep(50);
        }
        return {};
    }

    /// Makes this the system bus and runs python-dbusmock's NetworkManager there, as `templatePath`
    /// sets it up; answers why not otherwise. Call before anything in the process uses the system bus.
    QString startNetworkManager(const QString& templatePath)
    {
        useAsSystemBus();
        return startService(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), templatePath},
                            networkManager(), QDBusConnection::systemBus());
    }
    /// Stops the service where it stands (as a process the kernel does not run), or lets it go on:
    /// calls to it wait meanwhile, and are answered late.
    bool pauseService() const { return signalService(SIGSTOP); }
    bool resumeService() const { return signalService(SIGCONT); }

    /// Calls a test method of the mocked NetworkManager; answers its error, or nothing.
    static QString tellNetworkManager(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(networkManager(), QStringLiteral("/org/freedesktop"),
                                                           QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::systemBus().call(call);
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
    }

private:
    /// Ends the services the bus started on request (Plasma's kded, the accessibility bus, …),
    /// which some outlive, running on without a bus or a display. The daemon starts them apart
    /// from itself (their parent is init); what marks them is the address they were started for.
    void endActivatedServices() const
    {
        if (m_daemon.state() != QProcess::Running)
            return;
        const QString connectionName = QStringLiteral("private-bus-end-") + m_address;
        {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName);
            const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
            for (const QString& name : names.isValid() ? names.value() : QStringList()) {
                const QDBusReply<uint> pid = name.startsWith(u':') ? bus.interface()->servicePid(name) : QDBusReply<uint>();
                if (pid.isValid() && startedFor(pid.value()) == m_address)
                    ::kill(pid_t(pid.value()), SIGTERM);
            }
        }
        QDBusConnection::disconnectFromBus(connectionName);
    }
    /// The bus address a process was started by D-Bus activation for ("" for any other process).
    static QString startedFor(uint pid)
    {
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environment.open(QIODevice::ReadOnly))
            return {};
        const QByteArray key = "DBUS_STARTER_ADDRESS=";
        for (const QByteArray& entry : environment.readAll().split('\0')) {
            if (entry.startsWith(key))
                return QString::fromUtf8(entry.mid(key.size()));
        }
        return {};
    }
    bool signalService(int signal) const
    {
        return m_service.state() == QProcess::Running && ::kill(pid_t(m_service.processId()), signal) == 0;
    }
    static QString networkManager() { return QStringLiteral("org.freedesktop.NetworkManager"); }
    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(1000);
    }

    QTemporaryDir m_config;
    QProcess m_daemon;
    QProcess m_service;
    QString m_address;
    QString m_error;
};
