#include "widgets/app_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kGaugeTurn = 0.72;

// Box widths whose three passes approximate a Gaussian of sigma (the usual three-box recipe).
std::vector<int> boxesFor(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 4 * 3 * lower - 3 * 3) / (-4 * lower - 4));
    std::vector<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes.push_back(i < m ? lower : upper);
    return sizes;
}

// One horizontal box pass over rows of premultiplied ARGB, from `in` to `out`.
void boxPass(const QImage& in, QImage& out, int radius)
{
    const int w = in.width();
    const int h = in.height();
    const double scale = 1.0 / (2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        double sum[4] = {0, 0, 0, 0};
        auto add = [&](int x, double sign) {
            if (x < 0 || x >= w)
                return; // transparent beyond the edges
            const QRgb p = src[x];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        for (int x = -radius; x <= radius; ++x)
            add(x, 1);
        for (int x = 0; x < w; ++x) {
            auto channel = [&](int i) {
                return std::clamp(int(std::lround(sum[i] * scale)), 0, 255);
            };
            const int a = channel(0);
            dst[x] = qRgba(std::min(channel(1), a), std::min(channel(2), a), std::min(channel(3), a), a);
            add(x - radius, -1);
            add(x + radius + 1, 1);
        }
    }
}

QImage transposed(const QImage& image)
{
    return image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

// Draws `draw` into a layer the size of the painter's device, blurs it and lays it over.
template <typename Draw> void drawBlurred(QPainter& painter, double side, double ratio, double sigmaLogical, Draw draw)
{
    const int pixels = int(std::ceil(side * ratio));
    QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        draw(p);
    }
    gaussianBlur(layer, sigmaLogical * ratio);
    painter.drawImage(QRectF(0, 0, side, side), layer);
}

void strokeArrow(QPainter& p, QPointF centre, double s, bool down, const QColor& color)
{
    const double half = 0.125 * s;
    const double head = 0.062 * s;
    QPen pen(color, 0.062 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double dir = down ? 1 : -1;
    const QPointF tip(centre.x(), centre.y() + dir * half);
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - dir * half);
    path.lineTo(tip);
    path.moveTo(tip.x() - head, tip.y() - dir * head);
    path.lineTo(tip);
    path.lineTo(tip.x() + head, tip.y() - dir * head);
    p.drawPath(path);
}

} // namespace

void gaussianBlur(QImage& image, double sigma)
{
    if (sigma < 0.3 || image.isNull())
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage scratch(image.size(), image.format());
    for (int box : boxesFor(sigma)) {
        boxPass(image, scratch, (box - 1) / 2);
        std::swap(image, scratch);
    }
    image = transposed(image);
    scratch = QImage(image.size(), image.format());
    for (int box : boxesFor(sigma)) {
        boxPass(image, scratch, (box - 1) / 2);
        std::swap(image, scratch);
    }
    image = transposed(image);
}

void paintAppLogo(QPainter& painter, double s, double ratio)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, s, s), 0.28 * s, 0.28 * s);
    painter.setClipPath(clip);

    // Background: the diagonal gradient, a highlight at the top left, a shade at the bottom right.
    QLinearGradient background(0, 0, s, s);
    background.setColorAt(0, QColor(0xFF, 0xA4, 0x45));
    background.setColorAt(0.5, QColor(0xFF, 0x6D, 0x00));
    background.setColorAt(1, QColor(0xE5, 0x3A, 0x1E));
    painter.fillRect(QRectF(0, 0, s, s), background);
    auto glow = [&](double ax, double ay, double radius, QColor color) {
        const QPointF centre((ax + 1) / 2 * s, (ay + 1) / 2 * s);
        QRadialGradient gradient(centre, radius * s);
        gradient.setColorAt(0, color);
        color.setAlphaF(0);
        gradient.setColorAt(1, color);
        painter.fillRect(QRectF(0, 0, s, s), gradient);
    };
    glow(-0.65, -0.75, 0.95, QColor::fromRgbF(1, 1, 1, 0.26));
    glow(0.8, 1.0, 0.9, QColor::fromRgbF(0, 0, 0, 0.28));

    // Gauge: the track, the glowing arc, the arc, the dot at its head.
    const QPointF c(s / 2, s / 2);
    const double a = 0.285 * s;
    const double k = 0.07 * s;
    const QRectF ring(c.x() - a, c.y() - a, 2 * a, 2 * a);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.24), k));
    painter.drawEllipse(ring);
    const int start = 90 * 16;                                 // 12 o'clock
    const int span = -int(std::lround(kGaugeTurn * 360 * 16)); // clockwise
    drawBlurred(painter, s, ratio, 0.7 * k, [&](QPainter& p) {
        QColor warm(0xFF, 0xF1, 0xC9);
        warm.setAlphaF(0.55);
        p.setPen(QPen(warm, 1.6 * k, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, start, span);
    });
    painter.setPen(QPen(Qt::white, k, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, start, span);
    const double head = -M_PI / 2 + kGaugeTurn * 2 * M_PI; // clockwise from 3 o'clock
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x7A, 0x1A));
    painter.drawEllipse(QPointF(c.x() + a * std::cos(head), c.y() + a * std::sin(head)), 0.32 * k, 0.32 * k);

    // The arrows, each over its own soft shadow.
    QColor shadow(0x7A, 0x18, 0x00);
    shadow.setAlphaF(0.32);
    const QPointF left(c.x() - 0.082 * s, c.y());
    const QPointF right(c.x() + 0.082 * s, c.y());
    const QPointF drop(0, 0.012 * s);
    drawBlurred(painter, s, ratio, 0.022 * s, [&](QPainter& p) { strokeArrow(p, left + drop, s, true, shadow); });
    strokeArrow(painter, left, s, true, Qt::white);
    drawBlurred(painter, s, ratio, 0.022 * s, [&](QPainter& p) { strokeArrow(p, right + drop, s, false, shadow); });
    strokeArrow(painter, right, s, false, QColor::fromRgbF(1, 1, 1, 0.72));
    painter.restore();
}

QImage renderAppLogo(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintAppLogo(painter, pixels, 1.0);
    painter.end();
    return image;
}

AppLogo::AppLogo(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

void AppLogo::setSize(double size)
{
    if (qFuzzyCompare(std::exchange(m_size, size), size))
        return;
    setImplicitSize(size, size);
    Q_EMIT sizeChanged();
    update();
}

void AppLogo::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    paintAppLogo(*painter, side, ratio);
}
