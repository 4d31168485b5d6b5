#include "widgets/area_chart.h"

#include "widgets/frame_pacing.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace area_chart {

double scaleTop(const QList<Series>& series, double minScale)
{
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
        const double v = std::isnan(ratio) ? 1.0 : std::clamp(ratio, 0.0, 1.0);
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
        QPointF c1 = p[i] + (p[i + 1] - at(i - 1)) / 6.0;
        QPointF c2 = p[i + 1] - (at(i + 2) - p[i]) / 6.0;
        // Screen y grows downwards: the lower end is the larger y.
        const double floor = std::max(p[i].y(), p[i + 1].y());
        c1.setY(std::min(c1.y(), floor));
        c2.setY(std::min(c2.y(), floor));
        path.cubicTo(c1, c2, p[i + 1]);
    }
    return path;
}

} // namespace area_chart

namespace {

QList<double> numbersOf(const QVariant& value)
{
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

AreaChart::AreaChart(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&m_ticker, &PacedTicker::tick, this, [this](qint64 elapsed) {
        m_elapsed = elapsed;
        if (elapsed >= kScaleMs) {
            m_ticker.stop();
            m_from = m_to; // settled: the raster cache may take over
        }
        update();
    });
    connect(this, &AreaChart::optionsChanged, this, [this] {
        m_pathTop = -1;
        m_cacheValid = false;
        update();
    });
    connect(this, &QQuickItem::widthChanged, this, [this] { m_cacheValid = false; });
    connect(this, &QQuickItem::heightChanged, this, [this] { m_cacheValid = false; });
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
        m_from = m_to = top;
    } else {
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
            // second would look alike, so the cached picture stays and nothing is drawn.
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
    m_pathTop = -1;
    m_cacheValid = false;
    Q_EMIT seriesChanged();
    update();
}

void AreaChart::setColors(const QVariantList& colors)
{
    m_colorsInput = colors;
    m_colors.clear();
    for (const QVariant& c : colors)
        m_colors.append(c.value<QColor>());
    m_cacheValid = false;
    Q_EMIT colorsChanged();
    update();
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

QColor AreaChart::colorOf(qsizetype index) const
{
    return m_colors.isEmpty() ? QColor(Qt::gray) : m_colors[index % m_colors.size()];
}

bool AreaChart::canCache(double ratio) const
{
    if (!m_slide || m_from != m_to || m_series.isEmpty() || width() <= 0 || height() <= 0)
        return false;
    const qsizetype n = m_series.first().size();
    for (const auto& values : m_series) {
        if (values.size() <= 2 || values.size() != n)
            return false;
    }
    const double d = std::ceil(step() * ratio) / ratio;
    return std::ceil((width() + d) * ratio) <= kMaxImageSide && std::ceil(height() * ratio) <= kMaxImageSide;
}

void AreaChart::drawSeries(QPainter& painter, QSizeF size, double top, double shift) const
{
    if (size != m_pathSize || top != m_pathTop) {
        m_pathSize = size;
        m_pathTop = top;
        m_points.clear();
        m_lines.clear();
        for (const auto& values : m_series) {
            m_points.append(area_chart::points(values, size, top, m_slide));
            m_lines.append(area_chart::line(m_points.last()));
        }
    }
    const double stepWidth =
        m_series.isEmpty() ? 0.0 : area_chart::stepOf(m_series.first().size(), size.width(), m_slide);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_points[i].size() < 2)
            continue;
        painter.save();
        painter.translate(shift * stepWidth, 0);
        const QColor color = colorOf(i);
        QPainterPath area = m_lines[i];
        area.lineTo(m_points[i].last().x(), size.height());
        area.lineTo(m_points[i].first().x(), size.height());
        area.closeSubpath();
        QLinearGradient fill(0, 0, 0, size.height());
        QColor topColor = color;
        topColor.setAlphaF(0.35 * color.alphaF());
        QColor bottomColor = color;
        bottomColor.setAlphaF(0);
        fill.setColorAt(0, topColor);
        fill.setColorAt(1, bottomColor);
        painter.fillPath(area, fill);
        painter.strokePath(m_lines[i], QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.restore();
    }
}

void AreaChart::paint(QPainter* painter)
{
    const QSizeF size(width(), height());
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(QRectF(QPointF(0, 0), size));
    if (m_grid) {
        painter->setPen(QPen(m_gridColor, 1));
        for (double f : {0.25, 0.5, 0.75})
            painter->drawLine(QPointF(0, size.height() * f), QPointF(size.width(), size.height() * f));
    }
    const double t = progress();
    const double shift = m_slide ? 1.0 - t : 0.0;
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const bool cached = canCache(ratio);
    if (cached) {
        const double d = std::ceil(step() * ratio) / ratio;
        if (!m_cacheValid || m_cacheSize != size || m_cacheRatio != ratio) {
            m_cache = QImage(int(std::ceil((size.width() + d) * ratio)), int(std::ceil(size.height() * ratio)),
                             QImage::Format_ARGB32_Premultiplied);
            m_cache.setDevicePixelRatio(ratio);
            m_cache.fill(Qt::transparent);
            QPainter p(&m_cache);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(d, 0);
            drawSeries(p, size, m_to, 0.0);
            p.end();
            m_cacheValid = true;
            m_cacheSize = size;
            m_cacheRatio = ratio;
        }
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(QPointF(shift * step() - d, 0), m_cache);
    } else {
        if (m_cacheValid) {
            m_cache = QImage();
            m_cacheValid = false;
        }
        drawSeries(*painter, size, shownTop(), shift);
    }
}
