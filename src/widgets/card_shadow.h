#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The soft glow under a card: 40 % of its colour at the edge of the card's rounded shape,
/// fading evenly to nothing 1.7 × `glowRadius` pixels beyond it. Drawn as the patches of one
/// small image per look, made once and shared, so the scene graph stretches it for free instead
/// of working out a glow over the whole area on every frame (and no shader is needed: it draws
/// the same with any renderer). Under an opaque card only the ring outside the card is drawn (its
/// corners whole): the rest would be hidden anyway, and a software renderer would blend it again
/// wherever the card's content moves.
class CardShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    /// Where an opaque card lies over the glow, in the item's coordinates, its corners rounded
    /// like the glow's shape (empty: nothing covers it).
    Q_PROPERTY(QRectF cover READ cover WRITE setCover NOTIFY lookChanged)

public:
    explicit CardShadow(QQuickItem* parent = nullptr);

    qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal radius);
    /// The corner radius of the shape that casts the glow.
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QRectF cover() const { return m_cover; }
    void setCover(const QRectF& cover);

    static constexpr qreal kReach = 1.7;        ///< how far the glow reaches, in glow radii
    static constexpr qreal kEdgeStrength = 0.4; ///< the glow's strength at the shape's edge

    /// Drops the glow images kept for reuse (once the window that drew them is gone).
    static void releaseImages();
    /// The nine-patch image (premultiplied, at `devicePixelRatio`): a square with the shape's
    /// corners and the glow around them, two pixels in the middle to stretch.
    static QImage shadowImage(qreal glowRadius, qreal cornerRadius, const QColor& color, qreal devicePixelRatio);
    /// The share of the colour at `outside` pixels beyond the shape's edge (negative: inside).
    static qreal glowStrength(qreal outside, qreal glowRadius);

    /// One piece of the glow: where it goes in the item and which pixels of the image it shows.
    struct Patch {
        int place; ///< row × 3 + column in the nine-patch
        QRectF target;
        QRect source;
    };
    /// The corners at their own size, the edges stretched between them and the middle, of an
    /// image `imageSide` pixels square whose border is `border` item units wide, laid over
    /// `bounds`. Given `bands`, the middle is left out and each edge keeps only that many units
    /// from the outside.
    static QList<Patch> patches(const QRectF& bounds, qreal border, int imageSide,
                                const std::optional<QMarginsF>& bands = std::nullopt);
    /// The bands of the edges an opaque `cover` (its corners rounded by `coverRadius`) leaves
    /// to be drawn, of a glow whose shape is `shape` and whose patches have `border`; none when
    /// the cover does not hide the middle.
    static std::optional<QMarginsF> uncoveredBands(const QRectF& shape, qreal reach, qreal border,
                                                   const QRectF& cover, qreal coverRadius);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    /// Takes a new value of one of the look's properties: a new image on the next frame.
    template <typename T> void setLook(T& field, const T& value);

    qreal m_glowRadius = 10;
    qreal m_cornerRadius = 0;
    QColor m_color = QColor(0, 0, 0, 64);
    QRectF m_cover;
    bool m_lookChanged = true;
};
