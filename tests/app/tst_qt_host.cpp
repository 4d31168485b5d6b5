#include "app/qt_host.h"
#include "app/tray_label.h"

#include <QAction>
#include <QQuickWindow>
#include <QtTest>

namespace {

/// A host with a handler that records what it hears.
struct Rig {
    Rig()
    {
        host.setHandler([this](const QString& method, const QVariantMap& arguments) -> QCoro::Task<void> {
            heard << qMakePair(method, arguments);
            co_return;
        });
    }
    HostReply invoke(const QString& method, const QVariantMap& arguments = {})
    {
        return QCoro::waitFor(host.invoke(method, arguments));
    }

    QtHost host;
    QList<QPair<QString, QVariantMap>> heard;
};

QVariantMap item(const QString& id, const QString& label, std::optional<bool> enabled = {},
                 std::optional<bool> checked = {})
{
    QVariantMap map{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
    if (enabled)
        map.insert(QStringLiteral("enabled"), *enabled);
    if (checked)
        map.insert(QStringLiteral("checked"), *checked);
    return map;
}

const QVariantMap kSeparator{{QStringLiteral("separator"), true}};

} // namespace

class TestQtHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuIsBuiltFromItems()
    {
        Rig rig;
        const QVariantList items{item(QStringLiteral("today"), QStringLiteral("Today: 1.2 GB"), false),
                                 item(QStringLiteral("wifi"), QStringLiteral("Wi‑Fi & Ethernet: 1 GB"), false),
                                 item(QStringLiteral("open"), QStringLiteral("Open Korvane")),
                                 item(QStringLiteral("login"), QStringLiteral("Start at login"), {}, true),
                                 kSeparator,
                                 item(QStringLiteral("quit"), QStringLiteral("Quit"))};
        QCOMPARE(rig.invoke(QStringLiteral("setTrayMenu"), {{QStringLiteral("items"), items}}).status,
                 HostReply::Status::answered);
        const QList<QAction*> actions = rig.host.menu().actions();
        QCOMPARE(actions.size(), 6);
        QCOMPARE(actions[0]->text(), QStringLiteral("Today: 1.2 GB"));
        QVERIFY(!actions[0]->isEnabled());
        QCOMPARE(actions[1]->text(), QStringLiteral("Wi‑Fi && Ethernet: 1 GB")); // shown with its "&"
        QVERIFY(actions[4]->isSeparator());
        QVERIFY(actions[2]->isEnabled() && !actions[2]->isCheckable());
        QVERIFY(actions[3]->isCheckable() && actions[3]->isChecked());

        actions[5]->trigger();
        QTRY_COMPARE(rig.heard.size(), 1);
        QCOMPARE(rig.heard[0].first, QStringLiteral("menu"));
        QCOMPARE(rig.heard[0].second.value(QStringLiteral("id")), QVariant(QStringLiteral("quit")));

        // A new list replaces the old one whole.
        rig.invoke(QStringLiteral("setTrayMenu"), {{QStringLiteral("items"), QVariantList{items[2]}}});
        QCOMPARE(rig.host.menu().actions().size(), 1);
        Q_EMIT rig.host.menu().aboutToShow();
        QTRY_COMPARE(rig.heard.size(), 2);
        QCOMPARE(rig.heard[1].first, QStringLiteral("menuWillShow"));
    }

    void trayTextAndAnswers()
    {
        Rig rig;
        rig.invoke(QStringLiteral("setTrayText"),
                   {{QStringLiteral("label"), QStringLiteral("↓ 1.2 MB/s  ↑ 35 KB/s")},
                    {QStringLiteral("tooltip"), QStringLiteral("Korvane\n↓ 1.2 MB/s")},
                    {QStringLiteral("guide"), QStringLiteral("↓ 999 MB/s  ↑ 999 MB/s")}});
        QCOMPARE(rig.host.trayLabel(), QStringLiteral("↓ 1.2 MB/s  ↑ 35 KB/s"));
        QCOMPARE(rig.host.trayIcon().toolTip(), QStringLiteral("Korvane\n↓ 1.2 MB/s"));
        QVERIFY(!rig.host.trayIcon().icon().isNull());
        // No NetworkManager here: not metered.
        QCOMPARE(rig.invoke(QStringLiteral("isMetered")).value, QVariant(false));
        QCOMPARE(rig.invoke(QStringLiteral("trayIconSize")).value, QVariant(22));
        QCOMPARE(rig.invoke(QStringLiteral("isLightTaskbar")).value.typeId(), QMetaType::Bool);
        QCOMPARE(rig.invoke(QStringLiteral("trayAvailable")).value.typeId(), QMetaType::Bool);
        QCOMPARE(rig.invoke(QStringLiteral("noSuchMethod")).status, HostReply::Status::notImplemented);
    }

    void closingTheWindow_data()
    {
        QTest::addColumn<bool>("closeToTray");
        QTest::addColumn<int>("exitRequests");
        QTest::newRow("close to tray: hidden, nobody asked") << true << 0;
        QTest::newRow("otherwise the program decides") << false << 1;
    }
    void closingTheWindow()
    {
        QFETCH(bool, closeToTray);
        QFETCH(int, exitRequests);
        Rig rig;
        QQuickWindow window;
        rig.host.setWindow(&window);
        int asked = 0;
        rig.host.setExitRequest([&asked]() -> QCoro::Task<bool> {
            ++asked;
            co_return false; // the program keeps running (it hides the window itself)
        });
        rig.invoke(QStringLiteral("setCloseToTray"), {{QStringLiteral("enabled"), closeToTray}});
        rig.invoke(QStringLiteral("showWindow"));
        QVERIFY(window.isVisible());
        window.close();
        QTRY_COMPARE(asked, exitRequests);
        QCOMPARE(window.isVisible(), !closeToTray);
        rig.invoke(QStringLiteral("hideWindow"));
        QVERIFY(!window.isVisible());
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
        const QString guide = QStringLiteral("↓ 999 MB/s  ↑ 999 MB/s");
        const QImage dark = paintTrayLabel(QStringLiteral("↓ 1.2 MB/s  ↑ 35 KB/s"), guide, 22, ratio, false);
        QCOMPARE(dark.size(), QSize(qRound(22 * ratio), qRound(22 * ratio)));
        QCOMPARE(dark.devicePixelRatio(), ratio);
        // Text in the panel's readable colour somewhere in the middle rows.
        int lightPixels = 0;
        for (int y = 0; y < dark.height(); ++y)
            for (int x = 0; x < dark.width(); ++x)
                lightPixels += qGray(dark.pixel(x, y)) > 200 && qAlpha(dark.pixel(x, y)) > 200;
        QVERIFY(lightPixels > 10);
        QVERIFY(trayLabelColor(true).lightnessF() < 0.3 && trayLabelColor(false).lightnessF() > 0.7);
    }
};

QTEST_MAIN(TestQtHost)
#include "tst_qt_host.moc"
