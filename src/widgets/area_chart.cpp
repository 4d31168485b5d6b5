/*
 * Turns sets of numbers into one image and shows it through a scene graph node, redrawing it for a
 * frame or sliding a window over a kept one. The free functions work out scale, geometry and
 * painting without any item state. The item holds the parsed series, the two ends of the scale's
 * easing and the elapsed milliseconds. New series set these and usually start the ticker; each
 * tick stores the time and asks for a frame. The paint step then derives scale and shift from that
 * time, and redraws only if `m_pictureValid` is false or the pixel ratio or extra width has
 * changed.
 */
#include "widgets/area_chart.h"

#include "widgets/frame_pacing.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>

namespace area_chart {

double scaleTop(const QList<Series>& series, double minScale)
{
    // NaN compares false here, so it never raises the top. Values of 40 and 100 with a `minScale`
    // of 50 give 115.
    double top = minScale;
    for (const Series& values : series) {
        for (double v : values) {
            if (v > top)
                top = v;
        }
    }
    return top * 1.15;
}

double stepOf(qsizetype count, double width, bool slide)
{
    // Sliding leaves one point outside the left edge, so one gap fewer spans the width: 61 points
    // over 590 units stand 10 apart. Two sliding points leave no gap, and the step is 0.
    const qsizetype gaps = slide ? count - 2 : count - 1;
    return count >= 2 && gaps > 0 ? width / double(gaps) : 0.0;
}

QList<QPointF> points(const Series& values, QSizeF size, double top, bool slide)
{
    QList<QPointF> result;
    const qsizetype n = values.size();
    if (n < 2)
        return result;
    const double step = stepOf(n, size.width(), slide);
    const double h = size.height();
    result.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double x = step * double(slide ? i - 1 : i);
        const double ratio = top > 0 ? values[i] / top : 0.0;
        // An infinite value makes the top infinite too, and infinity over infinity is NaN, which
        // is drawn at the top. It is tested first because `std::clamp` would pass NaN on into the
        // path.
        const double v = std::isnan(ratio) ? 1.0 : std::clamp(ratio, 0.0, 1.0);
        // Two units stay free above and below, so that the 2.6 wide stroke is not cut off: at a
        // height of 100, ratio 0 lands on y = 98 and ratio 1 on y = 2.
        result.append(QPointF(x, h - v * (h - 4) - 2));
    }
    return result;
}

bool slidesInvisibly(const QList<Series>& before, const QList<Series>& after, double top, double pixels)
{
    if (before.size() != after.size() || top <= 0)
        return false;
    const double half = 0.5 * top / std::max(pixels, 1.0); // half a pixel, in values
    double level = 0;
    // Besides its answer this leaves the middle of the series in `level`, which the loop below
    // reads straight after each call. An empty series counts as not flat and leaves `level` alone.
    auto flat = [&](const Series& values) {
        if (values.isEmpty())
            return false;
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        level = (std::min(*high, top) + std::min(*low, top)) / 2;
        return std::min(*high, top) - std::min(*low, top) < half; // values above the top draw on it
    };
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (!flat(before[i]))
            return false;
        // Must be copied before the next `flat` call overwrites it. With a top of 115 on 100
        // pixels, the two levels must differ by less than 0.575.
        const double was = level;
        if (!flat(after[i]) || std::abs(level - was) >= half)
            return false;
    }
    return true;
}

QPainterPath line(const QList<QPointF>& p)
{
    QPainterPath path;
    const qsizetype n = p.size();
    if (n == 0)
        return path;
    path.moveTo(p[0]);
    auto at = [&](qsizetype i) {
        return p[std::clamp<qsizetype>(i, 0, n - 1)];
    };
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Catmull-Rom tangents turned into Bézier control points: each is a sixth of the distance
        // between the point's two neighbours. At both ends `at` repeats the outermost point in
        // place of the neighbour that is not there.
        QPointF c1 = p[i] + (p[i + 1] - at(i - 1)) / 6.0;
        QPointF c2 = p[i + 1] - (at(i + 2) - p[i]) / 6.0;
        // Screen y grows downwards: the lower end is the larger y.
        const double floor = std::max(p[i].y(), p[i + 1].y());
        // Only dips are cut off, so a curve leaving a run of zeros does not sink below the
        // baseline. Overshoot upwards stays.
        c1.setY(std::min(c1.y(), floor));
        c2.setY(std::min(c2.y(), floor));
        path.cubicTo(c1, c2, p[i + 1]);
    }
    return path;
}

QImage picture(const QList<Series>& series, const Look& look, QSizeF size, double ratio, double top, double shift,
               double lead)
{
    const bool opaque = look.backdrop.alpha() == 255;
    QImage image(int(std::ceil((size.width() + lead) * ratio)), int(std::ceil(size.height() * ratio)),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // An image without pixels, from an empty size or a failed allocation, cannot be painted on.
    if (image.isNull())
        return image;
    // From here on the painter works in the item's units and the ratio is applied by Qt.
    image.setDevicePixelRatio(ratio);
    image.fill(opaque ? look.backdrop : QColor(Qt::transparent)); // a see-through one is already beneath
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.grid) {
        // Level lines look alike wherever a slide shows them: they span the whole canvas.
        painter.setPen(QPen(look.gridColor, 1));
        for (double f : {0.25, 0.5, 0.75})
            painter.drawLine(QPointF(0, size.height() * f), QPointF(size.width() + lead, size.height() * f));
    }
    const double stepWidth = series.isEmpty() ? 0.0 : stepOf(series.first().size(), size.width(), look.slide);
    // With a shift of 1 the newest point stands one step beyond the right edge; as the shift falls
    // to 0 it moves onto the edge. The step comes from the first series and moves all of them
    // alike.
    painter.translate(lead + shift * stepWidth, 0);
    for (qsizetype i = 0; i < series.size(); ++i) {
        const QList<QPointF> at = points(series[i], size, top, look.slide);
        if (at.size() < 2)
            continue;
        const QColor color = look.colors.isEmpty() ? QColor(Qt::gray) : look.colors[i % look.colors.size()];
        const QPainterPath curve = line(at);
        // The area is the curve closed along the bottom of the canvas. The stroke uses the open
        // curve, so no line is drawn down the sides.
        QPainterPath area = curve;
        area.lineTo(at.last().x(), size.height());
        area.lineTo(at.first().x(), size.height());
        area.closeSubpath();
        QLinearGradient fill(0, 0, 0, size.height());
        QColor topColor = color;
        topColor.setAlphaF(0.35 * color.alphaF());
        QColor bottomColor = color;
        bottomColor.setAlphaF(0);
        fill.setColorAt(0, topColor);
        fill.setColorAt(1, bottomColor);
        painter.fillPath(area, fill);
        painter.strokePath(curve, QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return image;
}

} // namespace area_chart

namespace {

/// The chart's picture in the scene graph and the texture it shows.
class ChartNode : public QSGNode
{
public:
    // A child of this node, deleted along with it. It shows the texture but does not own it.
    QSGImageNode* image = nullptr;
    std::unique_ptr<QSGTexture> texture;
    // The pixel ratio and extra width the texture was drawn with; when either differs from the
    // current one, the picture is drawn again.
    double ratio = 0;
    double lead = 0;
};

QList<double> numbersOf(const QVariant& value)
{
    // A list that already holds doubles is taken as it is; any other goes through variants, where
    // an entry that is no number becomes 0.
    if (value.metaType() == QMetaType::fromType<QList<double>>())
        return value.value<QList<double>>();
    QList<double> numbers;
    const QVariantList list = value.toList();
    numbers.reserve(list.size());
    for (const QVariant& v : list)
        numbers.append(v.toDouble());
    return numbers;
}

} // namespace

AreaChart::AreaChart(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&m_ticker, &PacedTicker::tick, this, [this](qint64 elapsed) {
        m_elapsed = elapsed;
        if (elapsed >= kScaleMs) {
            // Equal ends also let `leadFor` return a step again, so the next frame draws the wider
            // picture once, ready to be slid.
            m_ticker.stop();
            m_from = m_to; // settled: the picture may be kept for the next slide
        }
        update();
    });
    connect(this, &AreaChart::optionsChanged, this, &AreaChart::invalidate);
    connect(this, &QQuickItem::widthChanged, this, &AreaChart::invalidate);
    connect(this, &QQuickItem::heightChanged, this, &AreaChart::invalidate);
}

void AreaChart::invalidate()
{
    // Only marks the picture as stale. The drawing waits for the next frame, so several changes
    // before it cost one picture.
    m_pictureValid = false;
    update();
}

void AreaChart::setSeries(const QVariantList& series)
{
    m_seriesInput = series;
    QList<area_chart::Series> before = std::exchange(m_series, {});
    for (const QVariant& values : series)
        m_series.append(numbersOf(values));
    const double top = area_chart::scaleTop(m_series, m_minScale);
    if (!m_hasInputs) {
        m_hasInputs = true;
        // The first set appears at once: `m_elapsed` is already complete, so nothing eases or
        // slides.
        m_from = m_to = top;
    } else {
        // Read before `m_to` and `m_elapsed` change, since it depends on both. An easing that is
        // interrupted thus goes on from the height on screen without a jump.
        m_from = shownTop();
        m_to = top;
        m_elapsed = 0;
        const double pixels = (height() - 4) * (window() ? window()->effectiveDevicePixelRatio() : 1.0);
        // A scale that moves by less than half a pixel at the top counts as standing (samples
        // arrive a hair before the last second's easing ends).
        if (m_to > 0 && std::abs(m_to - m_from) / m_to * pixels < 0.5)
            m_from = m_to;
        if (m_from == m_to && m_slide && area_chart::slidesInvisibly(before, m_series, top, pixels)) {
            // Flat lines scrolling at a standing scale (a quiet connection): every frame of the
            // second would look alike, so the picture stays and nothing is drawn.
            m_elapsed = kScaleMs;
            m_ticker.stop();
            Q_EMIT seriesChanged();
            return;
        }
        if (m_from == m_to && !m_slide) {
            m_elapsed = kScaleMs; // nothing moves: one frame shows the new values
            m_ticker.stop();
        } else {
            m_ticker.start();
        }
    }
    Q_EMIT seriesChanged();
    invalidate();
}

void AreaChart::setColors(const QVariantList& colors)
{
    m_colorsInput = colors;
    m_colors.clear();
    for (const QVariant& c : colors)
        m_colors.append(c.value<QColor>());
    Q_EMIT colorsChanged();
    invalidate();
}

void AreaChart::setMuted(bool muted)
{
    if (muted == m_ticker.isMuted())
        return;
    m_ticker.setMuted(muted);
    Q_EMIT mutedChanged();
}

double AreaChart::progress() const
{
    // Ticks may come later than the full second, hence the clamp.
    return std::clamp(double(m_elapsed) / kScaleMs, 0.0, 1.0);
}

double AreaChart::shownTop() const
{
    return m_from + (m_to - m_from) * PacedAnimation::easeOutCubic(progress());
}

double AreaChart::step() const
{
    return m_series.isEmpty() ? 0.0 : area_chart::stepOf(m_series.first().size(), width(), m_slide);
}

double AreaChart::leadFor(double ratio) const
{
    // While the scale moves, every frame needs other heights, so no picture can be reused.
    if (!m_slide || m_from != m_to || m_series.isEmpty() || width() <= 0 || height() <= 0)
        return 0;
    const qsizetype n = m_series.first().size();
    for (const auto& values : m_series) {
        // One step has to fit all series, so they must be equally long, and more than two points
        // are needed for a step at all.
        if (values.size() <= 2 || values.size() != n)
            return 0;
    }
    // Rounded up to whole device pixels: a step of 7.3 at ratio 1.5 is 10.95 pixels, which becomes
    // 11, or 7.33 units.
    const double lead = std::ceil(step() * ratio) / ratio;
    const bool fits = std::ceil((width() + lead) * ratio) <= kMaxImageSide && std::ceil(height() * ratio) <= kMaxImageSide;
    return fits ? lead : 0;
}

area_chart::Look AreaChart::look() const
{
    return {m_colors, m_backdrop, m_grid, m_gridColor, m_slide};
}

QSGNode* AreaChart::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // Qt blocks the GUI thread during this call, which is why the item's members can be read and
    // written here.
    auto* node = static_cast<ChartNode*>(old);
    const QSizeF size(width(), height());
    const double ratio = window()->effectiveDevicePixelRatio();
    if (size.width() <= 0 || size.height() <= 0 || std::ceil(size.height() * ratio) > kMaxImageSide
        || std::ceil(size.width() * ratio) > kMaxImageSide) {
        // Returning null takes the chart off the scene, and a later call with a usable size starts
        // again with a new node.
        delete node;
        m_pictureValid = false;
        return nullptr;
    }
    if (!node) {
        node = new ChartNode;
        node->image = window()->createImageNode();
        // The picture is shown pixel for pixel, so smoothing between pixels would only blur it.
        node->image->setFiltering(QSGTexture::Nearest);
        node->appendChildNode(node->image);
        m_pictureValid = false;
    }
    // The slide runs evenly with time, while the scale follows the easing curve.
    const double shift = m_slide ? 1.0 - progress() : 0.0;
    const double lead = leadFor(ratio);
    if (!m_pictureValid || node->ratio != ratio || node->lead != lead) {
        // A kept picture stands at rest, a step wider; any other is this moment's.
        const QImage image = area_chart::picture(m_series, look(), size, ratio, lead > 0 ? m_to : shownTop(),
                                                 lead > 0 ? 0.0 : shift, lead);
        ++m_drawCount;
        std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(
            image, image.hasAlphaChannel() ? QQuickWindow::CreateTextureOptions() : QQuickWindow::TextureIsOpaque));
        node->image->setTexture(texture.get());
        node->texture = std::move(texture); // the old one goes once the node shows the new
        node->ratio = ratio;
        node->lead = lead;
        // A widened picture lasts until something invalidates it. Without the extra width it lasts
        // only if the ticker is at rest; during an animation the next frame must draw anew.
        m_pictureValid = lead > 0 || !m_ticker.isActive();
    }
    // A kept picture slides by whole pixels under a window the size of the item.
    const double offset = lead > 0 ? std::round((lead - shift * step()) * ratio) : 0.0;
    node->image->setRect(QRectF(QPointF(0, 0), size));
    // The source is given in pixels of the texture, the target rectangle above in units of the
    // item.
    node->image->setSourceRect(QRectF(offset, 0, size.width() * ratio, size.height() * ratio));
    return node;
}
