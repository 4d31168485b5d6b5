// Korvane at rest in the tray (window hidden, after start-up settles) beside a bare
// QApplication + QSystemTrayIcon program, both under the same Xvfb display with an XEmbed tray
// (trayer), measured over the same 60 s: CPU as a share of one core, and resident memory. Then
// Korvane with its window open on the Live Meter page and a quiet connection, beside the same
// bare program that also shows a Qt Quick window. Without Xvfb or trayer it says so and skips.
//
//   bench_idle_tray [seconds]    the measurement (default 60 s)
//   bench_idle_tray bare         the reference program
//   bench_idle_tray bare-window  the reference program with a Qt Quick window

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int bare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter(&pixmap).fillRect(4, 4, 14, 14, QColor(0xFF, 0x8F, 0x00));
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();
    std::unique_ptr<QQmlApplicationEngine> engine; // only the window reference carries QML
    if (argc > 1 && qstrcmp(argv[1], "bare-window") == 0) {
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->loadData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                         "ApplicationWindow { width: 1000; height: 640; visible: true; title: \"bare\"\n"
                         "  Text { anchors.centerIn: parent; text: \"Live Meter\"; font.pixelSize: 28 } }");
    }
    return app.exec();
}

/// CPU seconds (user + system) a process has used so far, from /proc.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(fields.value(11).toLongLong() + fields.value(12).toLongLong());
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

/// Resident memory in MB, from /proc.
double residentMbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

int measure(int seconds)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (xvfb.isEmpty() || trayer.isEmpty()) {
        std::printf("Idle in the tray: skipped (needs Xvfb and trayer)\n");
        return 0;
    }
    const QString korvane = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/app/korvane"));
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString display = QStringLiteral(":%1").arg(70 + QCoreApplication::applicationPid() % 20);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    auto start = [&](QProcess& process, const QString& program, const QStringList& arguments) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        process.waitForStarted();
    };
    QProcess server, tray;
    start(server, xvfb, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x700x24")});
    QThread::sleep(1);
    start(tray, trayer,
          {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--height"), QStringLiteral("24"),
           QStringLiteral("--widthtype"), QStringLiteral("request")});
    QThread::sleep(1);
    // One round: Korvane with `arguments` beside the reference in `referenceMode`.
    auto round = [&](const char* title, const QStringList& arguments, const QString& referenceMode, int settle,
                     const char* goals, const char* peer) {
        QProcess app, reference;
        start(app, korvane, arguments);
        start(reference, QCoreApplication::applicationFilePath(), {referenceMode});
        QThread::sleep(unsigned(settle));
        const double appCpu = cpuSecondsOf(app.processId()), referenceCpu = cpuSecondsOf(reference.processId());
        QThread::sleep(unsigned(seconds));
        const double appUsed = cpuSecondsOf(app.processId()) - appCpu;
        const double referenceUsed = cpuSecondsOf(reference.processId()) - referenceCpu;
        const double appRss = residentMbOf(app.processId()), referenceRss = residentMbOf(reference.processId());
        std::printf("%s over %d s:\n", title, seconds);
        std::printf("  korvane    CPU %.3f %% of a core, resident %.1f MB%s\n", appUsed / seconds * 100, appRss, goals);
        std::printf("  reference  CPU %.3f %% of a core, resident %.1f MB (%s)\n", referenceUsed / seconds * 100,
                    referenceRss, peer);
        if (referenceUsed > 0)
            std::printf("  ratios     CPU %.2fx, memory %.2fx\n", appUsed / referenceUsed, appRss / referenceRss);
        else
            std::printf("  ratios     CPU n/a (the reference used no measurable CPU), memory %.2fx\n",
                        appRss / referenceRss);
        for (QProcess* process : {&app, &reference}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    };
    round("Idle in the tray (window hidden)", {QStringLiteral("--hidden")}, QStringLiteral("bare"), 8,
          " (goals <= 0.2 %, <= 60 MB)", "bare QApplication + QSystemTrayIcon");
    // Start-up traffic (the update check) scrolls out of the 60 s chart before measuring.
    round("Window open on the Live Meter page, quiet connection", {}, QStringLiteral("bare-window"), 70, "",
          "bare QApplication + QSystemTrayIcon + a Qt Quick window");

    for (QProcess* process : {&tray, &server}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "bare") == 0 || qstrcmp(argv[1], "bare-window") == 0))
        return bare(argc, argv);
    QCoreApplication app(argc, argv);
    return measure(argc > 1 ? QByteArray(argv[1]).toInt() : 60);
}
