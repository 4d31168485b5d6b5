#pragma once

#include "widgets/frame_pacing.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

/// The geometry of the area chart, apart from any view.
namespace area_chart {

using Series = QList<double>;

/// The top of the scale: the largest of `minScale` and every value, with 15 % headroom.
double scaleTop(const QList<Series>& series, double minScale);
/// The horizontal distance between neighbouring points; 0 when there are too few.
double stepOf(qsizetype count, double width, bool slide);
/// Where each value stands on a canvas of `size`. Sliding, the oldest point lies one step left
/// of the edge and the newest on the right edge. NaN counts as the top.
QList<QPointF> points(const Series& values, QSizeF size, double top, bool slide);
/// Whether scrolling from `before` to `after` draws nothing new: at a steady scale, every series
/// is a flat line at the same height in both, to within half a pixel of a chart `pixels` high.
bool slidesInvisibly(const QList<Series>& before, const QList<Series>& after, double top, double pixels);
/// The smooth line through the points: cubic segments whose control points never reach below
/// the lower end of their segment.
QPainterPath line(const QList<QPointF>& points);

/// What a chart draws, apart from its item.
struct Look {
    QList<QColor> colors; ///< one per series, repeating; grey when empty
    QColor backdrop = Qt::transparent;
    bool grid = false;
    QColor gridColor;
    bool slide = false;
};
/// The chart's picture at `size` and `top`, `ratio` pixels to the unit, its series moved
/// `shift` steps right, on a canvas `lead` units wider on the left (where a sliding chart's
/// next step comes from). On an opaque backdrop the picture is opaque (without alpha); any
/// other backdrop is left to what lies beneath.
QImage picture(const QList<Series>& series, const Look& look, QSizeF size, double ratio, double top, double shift,
               double lead = 0);

} // namespace area_chart

/// Series of numbers drawn as smoothed, filled areas over a scale that eases to its new top in
/// one second; sliding, each new set of values scrolls in from the right by one step. The
/// picture is an image in the scene graph. While the scale stands still a sliding chart draws
/// it once per set of values, one step wider than itself, and each frame of the slide only moves
/// the part shown: no drawing and no texture upload. With an opaque `backdrop` (the colour it
/// stands on) the image covers what lies beneath, which a software renderer then leaves alone.
class AreaChart : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(bool slide MEMBER m_slide NOTIFY optionsChanged)
    Q_PROPERTY(double minScale MEMBER m_minScale NOTIFY optionsChanged)
    Q_PROPERTY(bool grid MEMBER m_grid NOTIFY optionsChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY optionsChanged)
    Q_PROPERTY(QColor backdrop MEMBER m_backdrop NOTIFY optionsChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)

public:
    static constexpr int kScaleMs = 1000;
    static constexpr int kMaxImageSide = 8192;

    explicit AreaChart(QQuickItem* parent = nullptr);

    QVariantList series() const { return m_seriesInput; }
    /// Takes a new set of values: the scale eases from where it stands to their top, and a
    /// sliding chart scrolls by one step, whether or not the values changed.
    void setSeries(const QVariantList& series);
    QVariantList colors() const { return m_colorsInput; }
    void setColors(const QVariantList& colors);
    bool muted() const { return m_ticker.isMuted(); }
    void setMuted(bool muted);

    /// The scale's top on screen now.
    Q_INVOKABLE double shownTop() const;
    /// How many times the picture was drawn (tests of what a slide costs).
    int drawCount() const { return m_drawCount; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void seriesChanged();
    void colorsChanged();
    void optionsChanged();
    void mutedChanged();

private:
    double progress() const;
    double step() const;
    /// The one step a sliding picture is drawn wider by, in units on whole pixels; 0 when the
    /// picture cannot be kept for the slide.
    double leadFor(double ratio) const;
    area_chart::Look look() const;
    void invalidate();

    QVariantList m_seriesInput;
    QVariantList m_colorsInput;
    QList<area_chart::Series> m_series;
    QList<QColor> m_colors;
    bool m_slide = false;
    double m_minScale = 0;
    bool m_grid = false;
    QColor m_gridColor = QColor(0, 0, 0, 15);
    QColor m_backdrop = Qt::transparent;

    double m_from = 0;
    double m_to = 0;
    bool m_hasInputs = false;
    PacedTicker m_ticker;
    qint64 m_elapsed = kScaleMs; // complete at creation

    // The picture in the scene graph: drawn again only when `m_pictureValid` is false.
    bool m_pictureValid = false;
    int m_drawCount = 0;
};
