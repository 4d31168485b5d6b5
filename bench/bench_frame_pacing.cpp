// The live page with both speeds moving, drawn with the shared pacing timer and, in the same
// run, with every animation on its own frame clock: frames drawn per second and CPU per second
// of each, and their ratios; then with a trickle of traffic and with none; then a bare window
// with one sliding line chart of the same size, busy and trickling, as the reference. Each
// kind of traffic runs a minute before it is measured, so that the charts are full. Runs on
// the display in DISPLAY, or offscreen without one, with the renderer Korvane picks on this
// machine. Takes about six minutes.
//
//   bench_frame_pacing [seconds per mode, default 10]
#include "app/qml_modules.h"
#include "app/scene_backend.h"
#include "bench_support.h"
#include "widgets/frame_pacing.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

const char* const kScene = R"qml(
import QtQuick
import Korvane.Live
import Korvane.Widgets

Window {
    width: 1100; height: 760; visible: true; color: Theme.page
    // "busy": both speeds in megabytes; "trickle": a few hundred bytes a second; "quiet": none.
    property string traffic: "busy"
    QtObject {
        id: live
        signal changed
        property real rx: 0
        property real tx: 0
        property string net: "wifi"
        property real peakRx: 0
        property real peakTx: 0
        property real transferred: 0
        property var rxHistory: new Array(60).fill(0)
        property var txHistory: new Array(60).fill(0)
        property real todayWifiRx: 5e8
        property real todayWifiTx: 2e7
        property real todayMobileRx: 0
        property real todayMobileTx: 0
        property real todayTotal: 5.2e8
        property bool showMobile: false
        property bool trayShown: true
        function refresh() {}
    }
    QtObject { id: settings; property bool meterEnabled: true; property bool meterBits: false }
    QtObject { id: actions; function setMeterEnabled(on) {} }
    // One sample a second, both directions busy, as the meter sends them.
    Timer {
        interval: 1000; running: true; repeat: true
        onTriggered: {
            const scale = traffic === "busy" ? 1 : (traffic === "trickle" ? 1e-4 : 0)
            live.rx = scale * (2e6 + Math.random() * 8e6)
            live.tx = scale * (3e5 + Math.random() * 1e6)
            live.rxHistory = live.rxHistory.slice(1).concat([live.rx])
            live.txHistory = live.txHistory.slice(1).concat([live.tx])
            live.peakRx = Math.max(live.peakRx, live.rx)
            live.peakTx = Math.max(live.peakTx, live.tx)
            live.transferred += live.rx + live.tx
            live.changed()
        }
    }
    LiveScreen { anchors.fill: parent; live: live; settings: settings; actions: actions }
}
)qml";

// The reference: a bare window of the same size whose only content is one line chart of the
// live chart's size, fed the same samples and sliding one step per second at the same frame
// rate, drawn the plainest way Qt Quick offers (a Shape whose polyline is rebuilt each sample).
const char* const kReference = R"qml(
import QtQuick
import QtQuick.Shapes

Window {
    width: 1100; height: 760; visible: true; color: "white"
    property string traffic: "busy"
    property var values: new Array(61).fill(0)
    property real top: 1
    property real shift: 0
    Timer {
        interval: 1000; running: true; repeat: true
        onTriggered: {
            const scale = traffic === "busy" ? 1 : (traffic === "trickle" ? 1e-4 : 0)
            values = values.slice(1).concat([scale * (2e6 + Math.random() * 8e6)])
            top = Math.max(51200, Math.max(...values) * 1.15)
            shift = 0
        }
    }
    Timer { interval: 28; running: true; repeat: true; onTriggered: shift = Math.min(1, shift + 0.028) }
    Item {
        x: 40; y: 200; width: 700; height: 240
        clip: true
        Shape {
            width: parent.width; height: parent.height
            transform: Translate { x: -shift * 700 / 59 }
            ShapePath {
                strokeColor: "#FF6D00"; strokeWidth: 2; fillColor: "transparent"
                PathPolyline {
                    path: values.map((v, i) => Qt.point(i * 700 / 59, 240 - v / top * 240))
                }
            }
        }
    }
}
)qml";

struct Figures {
    double framesPerSecond = 0;
    double cpuPercent = 0;
};

Figures measure(QQuickWindow& window, int seconds)
{
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    const double cpuBefore = bench::cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = bench::cpuSeconds() - cpuBefore;
    QObject::disconnect(counting);
    return {double(frames) / seconds, 100.0 * cpu / seconds};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The renderer the program itself would pick on this machine.
    const SceneBackend renderer = chooseSceneBackend(QProcessEnvironment::systemEnvironment());
    useSceneBackend(renderer);
    const int seconds = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 10;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/scene.qml")));
    std::unique_ptr<QObject> scene(component.create());
    auto* window = qobject_cast<QQuickWindow*>(scene.get());
    if (!window) {
        std::fprintf(stderr, "bench_frame_pacing: the scene did not load: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    // Warm-up: the page's entrance, then a minute of samples so that the chart is full and its
    // scale moves only as often as it does on a busy connection (not at every new peak of a
    // chart still filling up).
    measure(*window, 62);

    std::printf("live page, both speeds moving, %d s per mode, platform %s, %s renderer\n", seconds,
                qPrintable(QGuiApplication::platformName()),
                renderer == SceneBackend::software ? "software (no GPU)" : "the default");
    Figures paced;
    Figures unpaced;
    for (int round = 0; round < 2; ++round) { // alternate the modes so drift hits both
        FramePacing::setEnabled(true);
        const Figures p = measure(*window, seconds / 2);
        FramePacing::setEnabled(false);
        const Figures u = measure(*window, seconds / 2);
        paced.framesPerSecond += p.framesPerSecond / 2;
        paced.cpuPercent += p.cpuPercent / 2;
        unpaced.framesPerSecond += u.framesPerSecond / 2;
        unpaced.cpuPercent += u.cpuPercent / 2;
    }
    std::printf("  paced (shared 28 ms timer): %5.1f frames/s, %5.1f %% of a core\n", paced.framesPerSecond,
                paced.cpuPercent);
    std::printf("  unpaced (own frame clocks): %5.1f frames/s, %5.1f %% of a core\n", unpaced.framesPerSecond,
                unpaced.cpuPercent);
    std::printf("  ratio paced / unpaced: frames %.2f, CPU %.2f\n", paced.framesPerSecond / unpaced.framesPerSecond,
                paced.cpuPercent / unpaced.cpuPercent);

    // A trickle of traffic (the chart keeps moving at the floor of its scale), then a quiet
    // connection (every sample 0 once the chart has scrolled its traffic out).
    FramePacing::setEnabled(true);
    window->setProperty("traffic", QStringLiteral("trickle"));
    measure(*window, 62);
    const Figures trickle = measure(*window, seconds);
    window->setProperty("traffic", QStringLiteral("quiet"));
    measure(*window, 62);
    const Figures quiet = measure(*window, seconds);
    std::printf("  trickle (paced): %5.1f frames/s, %5.1f %% of a core\n", trickle.framesPerSecond, trickle.cpuPercent);
    std::printf("  quiet connection (paced): %5.1f frames/s, %5.1f %% of a core\n", quiet.framesPerSecond,
                quiet.cpuPercent);
    scene.reset();

    // The reference, in the same run, with the same two kinds of traffic.
    QQmlComponent referenceComponent(&engine);
    referenceComponent.setData(kReference, QUrl(QStringLiteral("qrc:/bench/reference.qml")));
    std::unique_ptr<QObject> reference(referenceComponent.create());
    auto* referenceWindow = qobject_cast<QQuickWindow*>(reference.get());
    if (!referenceWindow) {
        std::fprintf(stderr, "bench_frame_pacing: the reference did not load: %s\n",
                     qPrintable(referenceComponent.errorString()));
        return 1;
    }
    measure(*referenceWindow, 62);
    const Figures referenceBusy = measure(*referenceWindow, seconds);
    referenceWindow->setProperty("traffic", QStringLiteral("trickle"));
    measure(*referenceWindow, 62);
    const Figures referenceTrickle = measure(*referenceWindow, seconds);
    std::printf("reference (a bare window with one sliding line chart of the same size, 28 ms frames):\n");
    std::printf("  busy:    %5.1f frames/s, %5.1f %% of a core; live page / reference CPU %.2fx\n",
                referenceBusy.framesPerSecond, referenceBusy.cpuPercent, paced.cpuPercent / referenceBusy.cpuPercent);
    std::printf("  trickle: %5.1f frames/s, %5.1f %% of a core; live page / reference CPU %.2fx\n",
                referenceTrickle.framesPerSecond, referenceTrickle.cpuPercent,
                trickle.cpuPercent / referenceTrickle.cpuPercent);
    return 0;
}
