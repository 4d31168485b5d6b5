#include "widgets/window_backdrop.h"

#include "widgets/app_logo.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtConcurrent>

#include <algorithm>

WindowBackdrop::WindowBackdrop(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&m_work, &QFutureWatcher<QImage>::finished, this, [this] {
        m_picture = m_work.result();
        m_newPicture = true;
        update();
        Q_EMIT readyChanged();
    });
}

WindowBackdrop::~WindowBackdrop()
{
    m_work.waitForFinished();
}

void WindowBackdrop::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
}

QImage WindowBackdrop::blurred(const QImage& image, qreal radius)
{
    if (image.isNull() || radius <= 0)
        return image;
    // At half the size for a wide blur: the blur hides the loss.
    const int scale = radius >= 8 ? 2 : 1;
    QImage work = image
                      .scaled(std::max(1, image.width() / scale), std::max(1, image.height() / scale),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    gaussianBlur(work, radius / 4 / scale);
    return work;
}

void WindowBackdrop::componentComplete()
{
    QQuickItem::componentComplete();
    captureAfterNextFrame();
}

void WindowBackdrop::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && isComponentComplete())
        captureAfterNextFrame();
}

void WindowBackdrop::captureAfterNextFrame()
{
    // After the frame that brought the dialog in: the window is then on screen and complete,
    // and the dialog itself still transparent.
    QQuickWindow* shown = window();
    if (!shown || m_captured)
        return;
    m_captured = true;
    connect(shown, &QQuickWindow::frameSwapped, this, &WindowBackdrop::capture,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    update(); // a frame to wait for
}

void WindowBackdrop::capture()
{
    QQuickWindow* shown = window();
    if (!shown)
        return;
    const QImage shot = shown->grabWindow();
    m_work.setFuture(QtConcurrent::run(&WindowBackdrop::blurred, shot, m_radius * shot.devicePixelRatio()));
}

QSGNode* WindowBackdrop::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (m_picture.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_newPicture = true;
    }
    if (m_newPicture) {
        node->setTexture(window()->createTextureFromImage(m_picture));
        m_newPicture = false;
    }
    // The picture is of the whole window: placed where the window's origin is.
    const QPointF origin = mapFromScene(QPointF(0, 0));
    node->setRect(QRectF(origin, window()->size()));
    return node;
}
