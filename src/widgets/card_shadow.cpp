#include "widgets/card_shadow.h"

#include <QHash>
#include <QMutex>
#include <QQuickWindow>
#include <QSGNinePatchNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace {

/// How far a point lies outside a rounded rectangle (negative inside).
qreal distanceOutside(QPointF point, const QRectF& rect, qreal radius)
{
    const QPointF centre = rect.center();
    const qreal dx = std::abs(point.x() - centre.x()) - (rect.width() / 2 - radius);
    const qreal dy = std::abs(point.y() - centre.y()) - (rect.height() / 2 - radius);
    const qreal outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    return outside + std::min(std::max(dx, dy), 0.0) - radius;
}

} // namespace

CardShadow::CardShadow(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void CardShadow::setGlowRadius(qreal radius)
{
    setLook(m_glowRadius, std::max<qreal>(radius, 0));
}

void CardShadow::setCornerRadius(qreal radius)
{
    setLook(m_cornerRadius, std::max<qreal>(radius, 0));
}

void CardShadow::setColor(const QColor& color)
{
    setLook(m_color, color);
}

template <typename T> void CardShadow::setLook(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    m_lookChanged = true;
    Q_EMIT lookChanged();
    update();
}

QImage CardShadow::shadowImage(qreal glowRadius, qreal cornerRadius, const QColor& color, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The glow reaches 1.7 radii beyond the shape; inside it the image goes as deep as the
    // corners, and at least past the 10 px a card's shadow is set low, so that what the
    // stretched middle shows always lies under the card.
    const qreal reach = kReach * glowRadius;
    const qreal inside = std::max<qreal>(cornerRadius, 12);
    const int border = int(std::ceil((reach + inside) * ratio));
    const int side = 2 * border + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const qreal margin = reach * ratio;
    const QRectF shape(margin, margin, side - 2 * margin, side - 2 * margin);
    const QRgb plain = color.rgba();
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const qreal outside = distanceOutside(QPointF(x + 0.5, y + 0.5), shape, cornerRadius * ratio) / ratio;
            line[x] = qPremultiply(qRgba(qRed(plain), qGreen(plain), qBlue(plain),
                                         qRound(glowStrength(outside, glowRadius) * qAlpha(plain))));
        }
    }
    return image;
}

qreal CardShadow::glowStrength(qreal outside, qreal glowRadius)
{
    if (glowRadius <= 0)
        return outside <= 0 ? 1 : 0;
    // A soft light: 40 % at the shape's edge, fading evenly to nothing at the glow's reach and
    // growing as evenly inside (where the card mostly hides it).
    return std::clamp(kEdgeStrength * (1 - outside / (kReach * glowRadius)), 0.0, 1.0);
}

QSGNode* CardShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGNinePatchNode*>(old);
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0) {
        delete node;
        return nullptr;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (!node) {
        node = window()->createNinePatchNode();
        m_lookChanged = true;
    }
    if (m_lookChanged) {
        // One image per look, kept for the process: cards share a handful of looks.
        static QHash<QString, QImage> images;
        static QMutex guard;
        const QString key =
            QStringLiteral("%1/%2/%3/%4").arg(m_glowRadius).arg(m_cornerRadius).arg(m_color.rgba()).arg(ratio);
        QImage image;
        {
            QMutexLocker locked(&guard);
            auto found = images.find(key);
            if (found == images.end())
                found = images.insert(key, shadowImage(m_glowRadius, m_cornerRadius, m_color, ratio));
            image = *found;
        }
        node->setTexture(window()->createTextureFromImage(image));
        node->setDevicePixelRatio(ratio);
        const qreal border = (image.width() - 2) / 2.0 / ratio;
        node->setPadding(border, border, border, border);
        m_lookChanged = false;
    }
    const qreal reach = kReach * m_glowRadius;
    node->setBounds(QRectF(-reach, -reach, width() + 2 * reach, height() + 2 * reach));
    node->update();
    return node;
}
