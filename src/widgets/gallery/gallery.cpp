// A page of every shared component: korvane_gallery [--dark] [--dialog] [--focus].
#include "widgets/theme_model.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked QML module's plugin, so that the linker keeps it.
Q_IMPORT_QML_PLUGIN(Korvane_WidgetsPlugin)

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    ThemeModel::registerFonts();
    ThemeModel theme(0xFFFF6D00u, arguments.contains(QStringLiteral("--dark")) ? ThemeMode::dark : ThemeMode::light,
                     false);
    // Shared before the engine loads any QML; being declared before the engine, the theme is also
    // destroyed after it.
    ThemeModel::share(&theme);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("openDialog"), arguments.contains(QStringLiteral("--dialog"))},
                                 {QStringLiteral("focusTarget"), arguments.contains(QStringLiteral("--focus"))}});
    engine.load(QUrl(QStringLiteral("qrc:/korvane/gallery/Gallery.qml")));
    // A page that fails to load leaves no root object: exit with 1 instead of running an event
    // loop without a window.
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
