/*
 * Tests the desktop host (tray menu, tray text, closing and releasing the window), the painting
 * and colours of the tray label, the choice of scene backend and the compact rate lines. Cases
 * that need a host build a Rig, which receives the host's events and answers, through trayShown,
 * whether the desktop has a tray. Coroutine calls are run to their end with QCoro::waitFor, while
 * effects that may arrive a turn of the event loop later are polled with the QTRY macros. The
 * painting, colour, backend and line cases call plain functions and need no host.
 */
#include "app/qt_host.h"
#include "app/scene_backend.h"
#include "app/tray_label.h"
#include "app/xembed_tray_colors.h"
#include "support/recorded_tray_events.h"

#include <QAction>
#include <QPainter>
#include <QQuickWindow>
#include <QtTest>

namespace {

/// A host whose events are written down as they come, on a desktop whose tray the test shows
/// and takes away.
struct Rig : RecordedTrayEvents {
    // The events are attached in the body, when both the base that records them and the host
    // member are complete.
    explicit Rig(bool trayAtStart = true) : trayShown(trayAtStart) { host.setEvents(this); }
    // Runs before any member or the base is destroyed, so the host lets go of this pointer while
    // the object behind it is still whole.
    ~Rig() { host.setEvents(nullptr); }

    // Declared before host, so it is already set if the host asks for the tray during its own
    // construction.
    bool trayShown;
    // The lambda reads trayShown through this at every call, so a test that changes the flag
    // changes the host's next answer.
    QtHost host{nullptr, [this] {
                    return trayShown;
                }};
};

} // namespace

class TestQtHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuIsBuiltFromItems()
    {
        Rig rig;
        // The order matters: each index into actions below is the index of an item here, with the
        // separator taking up 4 and Quit 5.
        const TrayMenu items{TrayMenuItem::row(TrayMenuId::today, QStringLiteral("Today: 1.2 GB")),
                             TrayMenuItem::row(TrayMenuId::wifi, QStringLiteral("Wi‑Fi & Ethernet: 1 GB")),
                             TrayMenuItem::command(TrayMenuId::open, QStringLiteral("Open Korvane")),
                             TrayMenuItem::check(TrayMenuId::login, QStringLiteral("Start at login"), true),
                             TrayMenuItem::separator(),
                             TrayMenuItem::command(TrayMenuId::quit, QStringLiteral("Quit"))};
        QCoro::waitFor(rig.host.setTrayMenu(items));
        const QList<QAction*> actions = rig.host.menu().actions();
        QCOMPARE(actions.size(), 6);
        QCOMPARE(actions[0]->text(), QStringLiteral("Today: 1.2 GB"));
        // A row only tells something, so it must not be clickable; the command at index 2 is
        // enabled.
        QVERIFY(!actions[0]->isEnabled());
        QCOMPARE(actions[1]->text(), QStringLiteral("Wi‑Fi && Ethernet: 1 GB")); // shown with its "&"
        QVERIFY(actions[4]->isSeparator());
        QVERIFY(actions[2]->isEnabled() && !actions[2]->isCheckable());
        QVERIFY(actions[3]->isCheckable() && actions[3]->isChecked());

        // Stands in for the user's click. The id may reach the events only after the event loop
        // has turned, so the result is polled.
        actions[5]->trigger();
        QTRY_COMPARE(rig.chosen, QList<TrayMenuId>{TrayMenuId::quit});

        // A new list replaces the old one whole.
        QCoro::waitFor(rig.host.setTrayMenu({items[2]}));
        QCOMPARE(rig.host.menu().actions().size(), 1);
        // No menu pops up in the test, so the signal Qt sends before showing one is emitted by
        // hand.
        Q_EMIT rig.host.menu().aboutToShow();
        QTRY_COMPARE(rig.menuOpenings, 1);
    }

    void trayTextAndAnswers()
    {
        Rig rig;
        // Rates are bytes per second with a base of 1024: 1.2 * 1024 * 1024 reads as 1.2 MB/s and
        // 35 * 1024 as 35 KB/s. The tooltip puts the name on a line of its own and three spaces
        // between the rates, the label only two.
        QCoro::waitFor(rig.host.setTrayLabel({IconMode::total, false, 1.2 * 1024 * 1024, 35 * 1024}));
        QCOMPARE(rig.host.trayLabel(), QStringLiteral("↓ 1.2 MB/s  ↑ 35 KB/s"));
        QCOMPARE(rig.host.trayIcon().toolTip(), QStringLiteral("Korvane\n↓ 1.2 MB/s   ↑ 35 KB/s"));
        QVERIFY(!rig.host.trayIcon().icon().isNull());
        // No NetworkManager here: not metered.
        QCOMPARE(QCoro::waitFor(rig.host.isMetered()), std::optional(false));
        // Checks only that an answer comes, not which one.
        QVERIFY(QCoro::waitFor(rig.host.trayAvailable()).has_value());
    }

    // The window hides without a question only if closeToTray is set and a tray is there at the
    // moment of closing. trayAtStart does not change that outcome; it decides whether a change of
    // the tray has to be reported.
    void closingTheWindow_data()
    {
        QTest::addColumn<bool>("closeToTray");
        QTest::addColumn<bool>("trayAtStart");
        QTest::addColumn<bool>("trayAtClose");
        QTest::addColumn<bool>("asksTheProgram");
        QTest::newRow("close to tray: hidden, nobody asked") << true << true << true << false;
        QTest::newRow("otherwise the program decides") << false << true << true << true;
        // Hidden with no tray, the window could never be opened again: the program decides
        // (the meter saves and quits).
        QTest::newRow("close to tray, no tray on this desktop") << true << false << false << true;
        QTest::newRow("close to tray, the tray went away") << true << true << false << true;
    }
    void closingTheWindow()
    {
        QFETCH(bool, closeToTray);
        QFETCH(bool, trayAtStart);
        QFETCH(bool, trayAtClose);
        QFETCH(bool, asksTheProgram);
        Rig rig(trayAtStart);
        QQuickWindow window;
        rig.host.setWindow(&window);
        int asked = 0;
        rig.host.setExitRequest([&asked]() -> QCoro::Task<bool> {
            ++asked;
            co_return false; // the program keeps running (here: so that the test goes on)
        });
        QCoro::waitFor(rig.host.setCloseToTray(closeToTray));
        QCoro::waitFor(rig.host.showWindow());
        QVERIFY(window.isVisible());
        // Only the flag changes and no signal is sent: the host finds out when it calls its
        // predicate again.
        rig.trayShown = trayAtClose;
        window.close();
        QTRY_COMPARE(asked, asksTheProgram ? 1 : 0);
        // asksTheProgram doubles as the expected visibility: the program answers false, so a
        // window it was asked about stays up, while one closed without a question is hidden.
        QCOMPARE(window.isVisible(), asksTheProgram);
        // A tray that went away is reported to the meter before it is asked.
        QCOMPARE(rig.trayChanges, trayAtStart != trayAtClose ? QList<bool>{trayAtClose} : QList<bool>{});
        // Must also work on a window that is already hidden, as in the first row.
        QCoro::waitFor(rig.host.hideWindow());
        QVERIFY(!window.isVisible());
    }

    // With a factory and a release set, the host owns no lasting window: raising builds one when
    // there is none, and both ways of hiding, the user's close and hideWindow, give it back
    // through the release.
    void aWindowHiddenIntoTheTrayIsReleasedAndBuiltAgain()
    {
        Rig rig;
        QList<QPointer<QQuickWindow>> built;
        int released = 0;
        // The list holds QPointers, which turn null when their window is deleted, so it counts the
        // windows built and also shows which of them are gone.
        rig.host.setWindowFactory([&built] { return built.emplace_back(new QQuickWindow); });
        rig.host.setWindowRelease([&released, &built] {
            ++released;
            // The release is called from inside the window's own close(), as the count checked
            // right after it shows. Deleting at once would destroy a window still running its
            // close, so the deletion waits for the event loop.
            built.constLast()->deleteLater();
        });
        QCoro::waitFor(rig.host.setCloseToTray(true));
        rig.host.raiseWindow();
        QCOMPARE(built.size(), 1);
        QVERIFY(rig.host.windowShown());
        built.constLast()->close();
        QCOMPARE(released, 1);
        QVERIFY(!rig.host.windowShown());
        // Polling turns the event loop, which is what carries out the deferred deletion.
        QTRY_VERIFY(built[0].isNull());
        rig.host.raiseWindow(); // from the tray
        QCOMPARE(built.size(), 2);
        QVERIFY(rig.host.windowShown());
        QCoro::waitFor(rig.host.hideWindow()); // the meter hides it (the tray's "Open" toggles)
        QCOMPARE(released, 2);
        QTRY_VERIFY(built[1].isNull());
    }

    void labelIsPaintedAtTheTraySize_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void labelIsPaintedAtTheTraySize()
    {
        QFETCH(qreal, ratio);
        const TrayReading reading{IconMode::total, false, 1.2 * 1024 * 1024, 35 * 1024};
        const QImage label = paintTrayLabel(reading, 22, ratio, TrayLabelColors::choose(std::nullopt, false));
        // The image is sized in device pixels: 22 at ratio 2 gives 44 by 44, and the ratio it
        // carries makes it draw as 22 again.
        QCOMPARE(label.size(), QSize(qRound(22 * ratio), qRound(22 * ratio)));
        QCOMPARE(label.devicePixelRatio(), ratio);
    }

    // What the panel's colour is not known for, the label must read on a white and on a black
    // panel: text of one lightness inside a halo of the other, on either background.
    void labelReadsOnAnyPanel_data()
    {
        QTest::addColumn<QColor>("panel");
        QTest::newRow("white panel") << QColor(Qt::white);
        QTest::newRow("black panel") << QColor(Qt::black);
        QTest::newRow("mid grey panel") << QColor(0x80, 0x80, 0x80);
    }
    void labelReadsOnAnyPanel()
    {
        QFETCH(QColor, panel);
        const TrayReading reading{IconMode::total, false, 1.2 * 1024 * 1024, 35 * 1024};
        const QImage label = paintTrayLabel(reading, 24, 1.0, TrayLabelColors::choose(std::nullopt, false));
        QImage shown(label.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(panel);
        // The painter is a temporary that ends with this statement, so the image is finished
        // before its pixels are read.
        QPainter(&shown).drawImage(0, 0, label);
        // Where the label drew, how far its pixels stand from the panel's lightness.
        int standOut = 0;
        // Each comparison adds 0 or 1. Pixels with an alpha of 128 or less are left out as too
        // faint to count. On the mid grey panel, lightness 128, a pixel counts below 48 or above
        // 208; on white only below 175, on black only above 80.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                standOut +=
                    qAlpha(label.pixel(x, y)) > 128 && std::abs(qGray(shown.pixel(x, y)) - qGray(panel.rgb())) > 80;
        QVERIFY2(standOut > 40, qPrintable(QString::number(standOut)));
    }

    void theTraysOwnColourWins()
    {
        // The first three values are red, green and blue in 16 bits, brought down to 8: 0xFFFF
        // becomes 0xFF and 0x8080 becomes 0x80. A list too short to hold all three gives no
        // colour.
        const std::optional<QColor> told = trayForegroundFrom({0xFFFF, 0x0000, 0x8080, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QCOMPARE(told, std::optional<QColor>(QColor(0xFF, 0x00, 0x80)));
        QCOMPARE(trayForegroundFrom({0xFFFF, 0}), std::nullopt);
        const TrayLabelColors colors = TrayLabelColors::choose(told, false);
        QCOMPARE(colors.text, QColor(0xFF, 0x00, 0x80));
        // A halo is for a panel of unknown colour; text in the tray's own colour goes without.
        QVERIFY(!colors.halo);
        // With no colour told, the second argument picks the text: dark for true, light for false.
        QVERIFY(TrayLabelColors::choose(std::nullopt, true).text.lightnessF() < 0.3);
        QVERIFY(TrayLabelColors::choose(std::nullopt, false).text.lightnessF() > 0.7);
    }

    void sceneBackend_data()
    {
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("software");
        QTest::newRow("a GPU") << true << QString() << false;
        QTest::newRow("no GPU") << false << QString() << true;
        // The render node exists in this row, so it is the variable alone that leads to software.
        QTest::newRow("Mesa told to rasterize") << true << "LIBGL_ALWAYS_SOFTWARE=1" << true;
        // In this row and the next there is no GPU, yet the user's own choice keeps software from
        // being forced.
        QTest::newRow("the user chose a backend") << false << "QT_QUICK_BACKEND=rhi" << false;
        QTest::newRow("the user chose an RHI") << false << "QSG_RHI_BACKEND=opengl" << false;
    }
    void sceneBackend()
    {
        QFETCH(bool, gpu);
        QFETCH(QString, variable);
        QFETCH(bool, software);
        QTemporaryDir dri;
        // A GPU is told by its render node. card0 is made in every row, so a card without a render
        // node must not pass for one.
        if (gpu)
            QVERIFY(QFile(dri.filePath(QStringLiteral("renderD128"))).open(QIODevice::WriteOnly));
        QFile(dri.filePath(QStringLiteral("card0"))).open(QIODevice::WriteOnly);
        QProcessEnvironment environment;
        // The variable goes into an environment object handed to the function, so the process's
        // own environment stays as it is.
        if (!variable.isEmpty())
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(chooseSceneBackend(environment, dri.path()) == SceneBackend::software, software);
    }

    void linesAreCompacted_data()
    {
        QTest::addColumn<bool>("bits");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("line");
        QTest::newRow("megabytes") << false << 1.2 * 1024 * 1024 << "↓1.2M";
        QTest::newRow("kilobytes") << false << 35.0 * 1024 << "↓35K";
        QTest::newRow("gigabytes") << false << 2.5 * 1024 * 1024 * 1024 << "↓2.5G";
        // Rates are in bytes even when bits are shown, hence the division by 8. Bits count in
        // thousands: 12e6 / 8 = 1,500,000 bytes per second reads as 12Mb, where the byte rows use
        // 1024.
        QTest::newRow("megabits") << true << 12e6 / 8 << "↓12Mb";
        QTest::newRow("kilobits") << true << 287e3 / 8 << "↓287Kb";
        QTest::newRow("nothing") << false << 0.0 << "↓0K";
    }
    void linesAreCompacted()
    {
        QFETCH(bool, bits);
        QFETCH(double, rate);
        QFETCH(QString, line);
        const TrayReading reading{IconMode::download, bits, rate, 0};
        QCOMPARE(compactTrayLine(reading.lines().constFirst()), line);
    }
};

QTEST_MAIN(TestQtHost)
#include "tst_qt_host.moc"
