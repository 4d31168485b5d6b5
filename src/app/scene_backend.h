#pragma once

#include <QProcessEnvironment>
#include <QString>

/// What draws the window's scene.
enum class SceneBackend { hardware, software };

/// The GPU where there is one. Without one (no DRM render node: a virtual machine, a remote
/// session, or Mesa told to rasterize in software) OpenGL would be emulated on the CPU, and Qt
/// Quick's own software renderer draws the same picture in a third of the memory, repainting
/// only what changed. A renderer the user chose in the environment (QT_QUICK_BACKEND,
/// QSG_RHI_BACKEND) stands: the answer is then hardware, which leaves Qt to follow it.
SceneBackend chooseSceneBackend(const QProcessEnvironment& environment,
                                const QString& driDirectory = QStringLiteral("/dev/dri"));

/// Makes `backend` the one every window of the process uses; call before the first window.
void useSceneBackend(SceneBackend backend);
