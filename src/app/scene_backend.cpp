#include "app/scene_backend.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

SceneBackend chooseSceneBackend(const QProcessEnvironment& environment, const QString& driDirectory)
{
    if (environment.contains(QStringLiteral("QT_QUICK_BACKEND")) ||
        environment.contains(QStringLiteral("QSG_RHI_BACKEND")))
        return SceneBackend::hardware;
    if (environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE")) == QLatin1String("1"))
        return SceneBackend::software;
    const bool gpu = !QDir(driDirectory).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty();
    return gpu ? SceneBackend::hardware : SceneBackend::software;
}

void useSceneBackend(SceneBackend backend)
{
    if (backend == SceneBackend::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
