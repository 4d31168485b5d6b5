#pragma once

#include "widgets/frame_pacing.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQuickPaintedItem>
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

} // namespace area_chart

/// Series of numbers drawn as smoothed, filled areas over a scale that eases to its new top in
/// one second; sliding, each new set of values scrolls in from the right by one step. While the
/// scale stands still a sliding chart draws its series once into an image and only moves it.
class AreaChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(bool slide MEMBER m_slide NOTIFY optionsChanged)
    Q_PROPERTY(double minScale MEMBER m_minScale NOTIFY optionsChanged)
    Q_PROPERTY(bool grid MEMBER m_grid NOTIFY optionsChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY optionsChanged)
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

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void seriesChanged();
    void colorsChanged();
    void optionsChanged();
    void mutedChanged();

private:
    double progress() const;
    double step() const;
    bool canCache(double ratio) const;
    void drawSeries(QPainter& painter, QSizeF size, double top, double shift) const;
    QColor colorOf(qsizetype index) const;

    QVariantList m_seriesInput;
    QVariantList m_colorsInput;
    QList<area_chart::Series> m_series;
    QList<QColor> m_colors;
    bool m_slide = false;
    double m_minScale = 0;
    bool m_grid = false;
    QColor m_gridColor = QColor(0, 0, 0, 15);

    double m_from = 0;
    double m_to = 0;
    bool m_hasInputs = false;
    PacedTicker m_ticker;
    qint64 m_elapsed = kScaleMs; // complete at creation

    // Curves at one size and top, reused while both stay.
    mutable QSizeF m_pathSize;
    mutable double m_pathTop = -1;
    mutable QList<QPainterPath> m_lines;
    mutable QList<QList<QPointF>> m_points;

    QImage m_cache;
    bool m_cacheValid = false;
    QSizeF m_cacheSize;
    double m_cacheRatio = 0;
};
