// Korvane at rest in the tray (window hidden, after start-up settles) beside a bare
// QApplication + QSystemTrayIcon program, both under the same Xvfb display with an XEmbed tray
// (trayer), measured over the same 60 s: CPU as a share of one core, and resident memory. Then
// Korvane with its window open on the Live Meter page and a quiet connection, beside the same
// bare program that also shows a Qt Quick window. Without Xvfb or trayer it says so and skips.
//
//   bench_idle_tray [seconds]    the measurement (default 60 s)
//   bench_idle_tray bare         the reference program
//   bench_idle_tray bare-window  the reference program with a Qt Quick window

#include "bench_desktop.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QSystemTrayIcon>

#include <cstdio>
#include <memory>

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

int measure(int seconds)
{
    using namespace bench;
    TrayDesktop desktop;
    if (!desktop.available()) {
        std::printf("Idle in the tray: skipped (needs %s)\n", qPrintable(desktop.missing()));
        return 0;
    }
    const QString korvane = TrayDesktop::korvane();
    auto start = [&desktop](QProcess& process, const QString& program, const QStringList& arguments) {
        desktop.start(process, program, arguments);
    };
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
        stopProcess(app);
        stopProcess(reference);
    };
    round("Idle in the tray (window hidden)", {QStringLiteral("--hidden")}, QStringLiteral("bare"), 8,
          " (goals <= 0.2 %, <= 60 MB)", "bare QApplication + QSystemTrayIcon");
    // Start-up traffic (the update check) scrolls out of the 60 s chart before measuring.
    round("Window open on the Live Meter page, quiet connection", {}, QStringLiteral("bare-window"), 70, "",
          "bare QApplication + QSystemTrayIcon + a Qt Quick window");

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
