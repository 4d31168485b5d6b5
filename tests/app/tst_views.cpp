// Qt Quick Test runner for the window's QML (the shell, the live page, shared components): the
// program's QML modules are linked in and found under qrc:/qt/qml.
#include "app/qml_modules.h"
#include "widgets/frame_pacing.h"

#include "support/settings_feed.h"
#include "support/speed_test_feed.h"
#include "support/update_feed.h"
#include "support/usage_feed.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Under the test runner paced clocks tick like ordinary ones.
        FramePacing::setEnabled(false);
        qmlRegisterType<UsageFeed>("Korvane.Testing", 1, 0, "UsageFeed");
        qmlRegisterType<SettingsFeed>("Korvane.Testing", 1, 0, "SettingsFeed");
        qmlRegisterType<UpdateFeed>("Korvane.Testing", 1, 0, "UpdateFeed");
        qmlRegisterType<SpeedTestFeed>("Korvane.Testing", 1, 0, "SpeedTestFeed");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_views, Setup)
#include "tst_views.moc"
