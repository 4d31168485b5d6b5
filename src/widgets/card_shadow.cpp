#include "widgets/card_shadow.h"

#include <QHash>
#include <QMutex>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

/// The glow's patches: image nodes that share the texture this node owns.
class ShadowNode : public QSGNode
{
public:
    std::unique_ptr<QSGTexture> texture;
    qreal border = 0;
    int imageSide = 0;
};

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

void CardShadow::setMiddleCovered(bool covered)
{
    if (m_middleCovered == covered)
        return;
    m_middleCovered = covered;
    Q_EMIT lookChanged();
    update(); // the same image, another set of patches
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

QList<CardShadow::Patch> CardShadow::patches(const QRectF& bounds, qreal border, int imageSide, qreal hollowFrom)
{
    // A card smaller than its two corners squeezes them rather than letting them overlap.
    const qreal bx = std::min(border, bounds.width() / 2);
    const qreal by = std::min(border, bounds.height() / 2);
    const int edge = (imageSide - 2) / 2; // the image's border in pixels; two pixels stretch
    const qreal xs[] = {bounds.left(), bounds.left() + bx, bounds.right() - bx, bounds.right()};
    const qreal ys[] = {bounds.top(), bounds.top() + by, bounds.bottom() - by, bounds.bottom()};
    const int sx[] = {0, edge, edge + 2, imageSide};
    const bool hollow = hollowFrom >= 0 && hollowFrom < border;
    // Hollow, an edge keeps only its outer band: the rest lies under the card with the middle.
    const qreal band = std::min(hollowFrom, border);
    const int bandPixels = border > 0 ? qRound(band / border * edge) : 0;
    QList<Patch> result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && hollowFrom >= 0)
                continue;
            QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            QRect source(sx[column], sx[row], sx[column + 1] - sx[column], sx[row + 1] - sx[row]);
            if (hollow && row == 1) {
                if (column == 0) {
                    target.setRight(target.left() + band);
                    source.setWidth(bandPixels);
                } else {
                    target.setLeft(target.right() - band);
                    source.setLeft(source.right() + 1 - bandPixels);
                }
            } else if (hollow && column == 1) {
                if (row == 0) {
                    target.setBottom(target.top() + band);
                    source.setHeight(bandPixels);
                } else {
                    target.setTop(target.bottom() - band);
                    source.setTop(source.bottom() + 1 - bandPixels);
                }
            }
            if (target.width() <= 0 || target.height() <= 0 || source.isEmpty())
                continue;
            result.append({target, source});
        }
    }
    return result;
}

QSGNode* CardShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<ShadowNode*>(old);
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0) {
        delete node;
        return nullptr;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (!node) {
        node = new ShadowNode;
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
        // The patches let go of the old texture before it goes.
        while (QSGNode* child = node->firstChild())
            delete child;
        node->texture.reset(window()->createTextureFromImage(image));
        node->border = (image.width() - 2) / 2.0 / ratio;
        node->imageSide = image.width();
        m_lookChanged = false;
    }
    const qreal reach = kReach * m_glowRadius;
    const QList<Patch> pieces =
        patches(QRectF(-reach, -reach, width() + 2 * reach, height() + 2 * reach), node->border, node->imageSide,
                m_middleCovered ? reach : -1.0);
    if (node->childCount() != pieces.size()) {
        while (QSGNode* child = node->firstChild())
            delete child;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QSGImageNode* patch = window()->createImageNode();
            patch->setTexture(node->texture.get());
            patch->setFiltering(QSGTexture::Linear);
            node->appendChildNode(patch);
        }
    }
    QSGNode* child = node->firstChild();
    for (const Patch& piece : pieces) {
        auto* patch = static_cast<QSGImageNode*>(child);
        patch->setRect(piece.target);
        patch->setSourceRect(piece.source);
        child = child->nextSibling();
    }
    return node;
}
