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
QHash<QString, QImage> shadowImages;
QMutex shadowImagesGuard;
} // namespace

void CardShadow::releaseImages()
{
    QMutexLocker locked(&shadowImagesGuard);
    shadowImages.clear();
}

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

void CardShadow::setCover(const QRectF& cover)
{
    if (m_cover == cover)
        return;
    m_cover = cover;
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

QList<CardShadow::Patch> CardShadow::patches(const QRectF& bounds, qreal border, int imageSide,
                                             const std::optional<QMarginsF>& bands)
{
    // A card smaller than its two corners squeezes them rather than letting them overlap.
    const qreal bx = std::min(border, bounds.width() / 2);
    const qreal by = std::min(border, bounds.height() / 2);
    const int edge = (imageSide - 2) / 2; // the image's border in pixels; two pixels stretch
    const qreal xs[] = {bounds.left(), bounds.left() + bx, bounds.right() - bx, bounds.right()};
    const qreal ys[] = {bounds.top(), bounds.top() + by, bounds.bottom() - by, bounds.bottom()};
    const int sx[] = {0, edge, edge + 2, imageSide};
    auto pixels = [&](qreal band) {
        return border > 0 ? std::min(edge, int(std::ceil(band / border * edge))) : 0;
    };
    auto units = [&](int pixels) {
        return edge > 0 ? pixels * border / edge : 0.0;
    };
    QList<Patch> result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && bands)
                continue;
            QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            QRect source(sx[column], sx[row], sx[column + 1] - sx[column], sx[row + 1] - sx[row]);
            // An edge keeps its outer band, on whole pixels of the image so that it shows them
            // as the whole edge would; the corners stay whole.
            if (bands && row == 1 && column == 0 && bands->left() < bx) {
                source.setWidth(pixels(bands->left()));
                target.setWidth(units(source.width()));
            } else if (bands && row == 1 && column == 2 && bands->right() < bx) {
                source.setLeft(imageSide - pixels(bands->right()));
                target.setLeft(target.right() - units(source.width()));
            } else if (bands && row == 0 && column == 1 && bands->top() < by) {
                source.setHeight(pixels(bands->top()));
                target.setHeight(units(source.height()));
            } else if (bands && row == 2 && column == 1 && bands->bottom() < by) {
                source.setTop(imageSide - pixels(bands->bottom()));
                target.setTop(target.bottom() - units(source.height()));
            }
            if (target.width() <= 0 || target.height() <= 0 || source.isEmpty())
                continue;
            result.append({row * 3 + column, target, source});
        }
    }
    return result;
}

std::optional<QMarginsF> CardShadow::uncoveredBands(const QRectF& shape, qreal reach, qreal border,
                                                    const QRectF& cover, qreal coverRadius)
{
    if (cover.isEmpty())
        return std::nullopt;
    const QRectF bounds = shape.adjusted(-reach, -reach, reach, reach);
    const QRectF middle = bounds.adjusted(border, border, -border, -border);
    if (!cover.contains(middle))
        return std::nullopt;
    // How far the cover's rounded corners draw back from its sides along a stretch of them.
    const qreal r = std::min({coverRadius, cover.width() / 2, cover.height() / 2});
    auto indent = [r](qreal from, qreal to, qreal lowEnd, qreal highEnd) {
        // How far the stretch reaches into a corner's curve, at most its whole radius.
        const qreal into = std::clamp(std::max(lowEnd + r - from, to - (highEnd - r)), 0.0, r);
        return r - std::sqrt(r * r - into * into);
    };
    const qreal sideIndent = indent(middle.top(), middle.bottom(), cover.top(), cover.bottom());
    const qreal endIndent = indent(middle.left(), middle.right(), cover.left(), cover.right());
    // Each edge is drawn from the outside up to where the cover begins on that side.
    return QMarginsF(std::max(cover.left() - bounds.left() + sideIndent, reach),
                     std::max(cover.top() - bounds.top() + endIndent, reach),
                     std::max(bounds.right() - cover.right() + sideIndent, reach),
                     std::max(bounds.bottom() - cover.bottom() + endIndent, reach));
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
        // One image per look, kept while the window lives: cards share a handful of looks.
        const QString key =
            QStringLiteral("%1/%2/%3/%4").arg(m_glowRadius).arg(m_cornerRadius).arg(m_color.rgba()).arg(ratio);
        QImage image;
        {
            QMutexLocker locked(&shadowImagesGuard);
            auto found = shadowImages.find(key);
            if (found == shadowImages.end())
                found = shadowImages.insert(key, shadowImage(m_glowRadius, m_cornerRadius, m_color, ratio));
            image = *found;
        }
        std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(image));
        if (!node->firstChild()) {
            // Nine patches for good: the software renderer misplaces children added to a node
            // already in the scene, so a patch not needed is only made empty.
            for (int place = 0; place < 9; ++place) {
                QSGImageNode* patch = window()->createImageNode();
                patch->setFiltering(QSGTexture::Linear);
                node->appendChildNode(patch);
            }
        }
        for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
            static_cast<QSGImageNode*>(child)->setTexture(texture.get());
        node->texture = std::move(texture); // the old one goes once no patch shows it
        node->border = (image.width() - 2) / 2.0 / ratio;
        node->imageSide = image.width();
        m_lookChanged = false;
    }
    const qreal reach = kReach * m_glowRadius;
    const QRectF shape(0, 0, width(), height());
    const QList<Patch> pieces = patches(shape.adjusted(-reach, -reach, reach, reach), node->border, node->imageSide,
                                        uncoveredBands(shape, reach, node->border, m_cover, m_cornerRadius));
    qsizetype next = 0;
    int place = 0;
    for (QSGNode* child = node->firstChild(); child; child = child->nextSibling(), ++place) {
        auto* patch = static_cast<QSGImageNode*>(child);
        if (next < pieces.size() && pieces[next].place == place) {
            patch->setRect(pieces[next].target);
            patch->setSourceRect(pieces[next].source);
            ++next;
        } else {
            patch->setRect(QRectF());
        }
    }
    return node;
}
