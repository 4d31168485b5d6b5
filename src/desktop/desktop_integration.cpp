#include "desktop/desktop_integration.h"

#include "core/app_dirs.h"
#include "core/atomic_file.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral("\"'`\\$<>~|&;*?#()");
    return c.isSpace() || reserved.contains(c);
}

std::optional<QByteArray> readWhole(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

/// Creates the file's folder and replaces the file atomically; empty on success, else why not.
QCoro::Task<QString> writeWithFolder(const QString& path, const QByteArray& content)
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        co_return QStringLiteral("Couldn’t create ") + folder;
    const WriteResult result = co_await writeFileAtomicallyAsync(path, content);
    co_return result.error;
}

} // namespace

QString desktopExecQuote(const QString& path)
{
    QString text = path;
    text.replace(u'%', QStringLiteral("%%"));
    if (std::none_of(text.begin(), text.end(), isReserved))
        return text;
    QString quoted;
    for (const QChar c : text) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

QString linuxAutostartEntry(const QString& exec, const std::optional<QString>& icon)
{
    const QString iconPath =
        icon.value_or(posixJoin({QFileInfo(exec).path(), QStringLiteral("data"), QStringLiteral("app_icon.png")}));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Korvane\n"
                          "Comment=Live network speed in the system tray\n"
                          "Comment[de]=Live-Netzwerkgeschwindigkeit im Systembereich\n"
                          "Exec=%1 --hidden\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(desktopExecQuote(exec), iconPath);
}

QString linuxMenuEntry(const QString& templateText, const QString& exec, const QString& icon)
{
    QString text = templateText;
    if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines;
    bool mainGroup = true;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'['))
            mainGroup = line == u"[Desktop Entry]";
        if (line.startsWith(QStringLiteral("TryExec=")))
            continue;
        if (line.startsWith(QStringLiteral("Exec=")) && !mainGroup) {
            // A launcher action runs the same program with its own arguments: "Exec=korvane
            // --command settings" keeps everything after the program.
            const QString arguments = line.mid(int(qstrlen("Exec="))).section(u' ', 1);
            lines << QStringLiteral("Exec=") + desktopExecQuote(exec) +
                         (arguments.isEmpty() ? QString() : u' ' + arguments);
        } else if (line.startsWith(QStringLiteral("Exec="))) {
            lines << QStringLiteral("Exec=") + desktopExecQuote(exec);
            lines << QStringLiteral("TryExec=") + QString(exec).replace(u'\\', QStringLiteral("\\\\"));
        } else if (line.startsWith(QStringLiteral("Icon="))) {
            lines << QStringLiteral("Icon=") + icon;
        } else {
            lines << line;
        }
    }
    return lines.join(u'\n') + u'\n';
}

QString builtInMenuEntryTemplate()
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Korvane\n"
                          "GenericName=Internet Korvane\n"
                          "GenericName[de]=Internet-Geschwindigkeitsmesser\n"
                          "Comment=Live network speed in the system tray, speed tests and daily data usage\n"
                          "Comment[de]=Live-Netzwerkgeschwindigkeit im Systembereich, Geschwindigkeitstests und täglicher "
                          "Datenverbrauch\n"
                          "Exec=korvane\n"
                          "Icon=com.brelvik.korvane\n"
                          "Terminal=false\n"
                          "Categories=Network;Monitor;\n"
                          "Keywords=internet;speed;network;bandwidth;data;usage;test;meter;\n"
                          "Keywords[de]=Internet;Geschwindigkeit;Netzwerk;Bandbreite;Daten;Datenverbrauch;Datenvolumen;Test;\n"
                          "StartupNotify=true\n"
                          "StartupWMClass=com.brelvik.korvane\n"
                          "SingleMainWindow=true\n"
                          "Actions=speed-test;usage;history;settings;\n"
                          "\n"
                          "[Desktop Action speed-test]\n"
                          "Name=Run speed test\n"
                          "Name[de]=Geschwindigkeitstest starten\n"
                          "Exec=korvane --command runTest\n"
                          "\n"
                          "[Desktop Action usage]\n"
                          "Name=Data usage\n"
                          "Name[de]=Datenverbrauch\n"
                          "Exec=korvane --command page 2\n"
                          "\n"
                          "[Desktop Action history]\n"
                          "Name=Speed test history\n"
                          "Name[de]=Verlauf der Geschwindigkeitstests\n"
                          "Exec=korvane --command page 3\n"
                          "\n"
                          "[Desktop Action settings]\n"
                          "Name=Settings\n"
                          "Name[de]=Einstellungen\n"
                          "Exec=korvane --command settings\n");
}

QString IntegrationPaths::installationIcon() const
{
    return posixJoin({QFileInfo(executable).path(), QStringLiteral("data"), QStringLiteral("app_icon.png")});
}

QString IntegrationPaths::bundledMenuEntry() const
{
    return QDir::cleanPath(
        posixJoin({QFileInfo(executable).path(), QStringLiteral(".."), QStringLiteral(".."), QStringLiteral("share"),
                   QStringLiteral("applications"), QString::fromLatin1(kApplicationId) + QStringLiteral(".desktop")}));
}

IntegrationPaths IntegrationPaths::fromEnvironment()
{
    IntegrationPaths paths;
    paths.autostartFile = linuxAutostartFile();
    paths.menuFile = linuxMenuFile();
    paths.iconFile = linuxIconFile();
    paths.executable = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    paths.appImage = appImagePath();
    return paths;
}

bool DesktopIntegration::launchAtLogin() const
{
    return QFileInfo::exists(m_paths.autostartFile);
}

QString DesktopIntegration::autostartEntry() const
{
    if (m_paths.appImage)
        return linuxAutostartEntry(*m_paths.appImage, m_paths.iconFile);
    return linuxAutostartEntry(m_paths.executable);
}

QCoro::Task<bool> DesktopIntegration::setLaunchAtLogin(bool enabled)
{
    QString error;
    if (enabled) {
        if (m_paths.appImage)
            co_await installIcon();
        error = co_await writeWithFolder(m_paths.autostartFile, autostartEntry().toUtf8());
    } else if (QFileInfo::exists(m_paths.autostartFile) && !QFile::remove(m_paths.autostartFile)) {
        error = QStringLiteral("Couldn’t remove ") + m_paths.autostartFile;
    }
    if (!error.isEmpty())
        m_log.add(QStringLiteral("Start at login %1 failed: %2")
                      .arg(enabled ? QStringLiteral("on") : QStringLiteral("off"), error));
    co_return launchAtLogin();
}

QCoro::Task<void> DesktopIntegration::refreshAutostart()
{
    if (!m_paths.appImage)
        co_return;
    QString error;
    const std::optional<QByteArray> current = readWhole(m_paths.autostartFile, error);
    if (current) {
        const QString wanted =
            QStringLiteral("Exec=") + desktopExecQuote(*m_paths.appImage) + QStringLiteral(" --hidden\n");
        if (QString::fromUtf8(*current).contains(wanted) && QFileInfo::exists(m_paths.iconFile))
            co_return;
        error = co_await writeWithFolder(m_paths.autostartFile, autostartEntry().toUtf8());
        if (error.isEmpty()) {
            m_log.add(QStringLiteral("Start at login now points at ") + *m_paths.appImage);
            co_return;
        }
    }
    m_log.add(QStringLiteral("Start at login refresh failed: ") + error);
}

QCoro::Task<void> DesktopIntegration::installIcon()
{
    const QFileInfo installed(m_paths.iconFile);
    const QFileInfo source(m_paths.installationIcon());
    if (installed.exists() && source.exists() && installed.size() == source.size())
        co_return;
    QString error;
    if (const std::optional<QByteArray> icon = readWhole(source.filePath(), error))
        error = co_await writeWithFolder(m_paths.iconFile, *icon);
    if (!error.isEmpty())
        m_log.add(QStringLiteral("Icon copy failed: ") + error);
}

QCoro::Task<void> DesktopIntegration::setFileIcon()
{
    if (!m_paths.appImage || !QFileInfo::exists(m_paths.iconFile))
        co_return;
    // Looked up first: QProcess reports a missing program only when its start times out.
    const QString program = QStandardPaths::findExecutable(m_paths.gio);
    if (program.isEmpty()) {
        m_log.add(QStringLiteral("File icon not set: ") + m_paths.gio + QStringLiteral(" not found"));
        co_return;
    }
    QProcess gio;
    auto process = qCoro(gio);
    // The arguments go straight to the program: no shell sees the paths.
    const QStringList arguments{QStringLiteral("set"), *m_paths.appImage, QStringLiteral("metadata::custom-icon"),
                                QUrl::fromLocalFile(m_paths.iconFile).toString()};
    const bool started = co_await process.start(program, arguments);
    if (!started) {
        m_log.add(QStringLiteral("File icon not set: ") + gio.errorString());
        co_return;
    }
    co_await process.waitForFinished(std::chrono::seconds(10));
    if (gio.state() != QProcess::NotRunning) {
        gio.kill();
        m_log.add(QStringLiteral("File icon not set: gio did not finish"));
    } else if (gio.exitStatus() != QProcess::NormalExit || gio.exitCode() != 0) {
        m_log.add(QStringLiteral("File icon not set: ") + QString::fromLocal8Bit(gio.readAllStandardError()).trimmed());
    }
}

QCoro::Task<void> DesktopIntegration::integrateAppImage()
{
    if (!m_paths.appImage)
        co_return;
    co_await installIcon();
    co_await setFileIcon();

    QString error;
    QString templateText = builtInMenuEntryTemplate();
    const QString bundled = m_paths.bundledMenuEntry();
    if (QFileInfo::exists(bundled)) {
        const std::optional<QByteArray> text = readWhole(bundled, error);
        if (!text) {
            m_log.add(QStringLiteral("App menu entry failed: ") + error);
            co_return;
        }
        templateText = QString::fromUtf8(*text);
    }
    const QByteArray entry = linuxMenuEntry(templateText, *m_paths.appImage, m_paths.iconFile).toUtf8();
    if (QFileInfo::exists(m_paths.menuFile)) {
        QString ignored;
        if (readWhole(m_paths.menuFile, ignored) == entry)
            co_return;
    }
    error = co_await writeWithFolder(m_paths.menuFile, entry);
    if (error.isEmpty())
        m_log.add(QStringLiteral("Added to the app menu: ") + *m_paths.appImage);
    else
        m_log.add(QStringLiteral("App menu entry failed: ") + error);
}
