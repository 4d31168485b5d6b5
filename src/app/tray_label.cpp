#include "app/tray_label.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTransform>

namespace {

/// One half of the label as it fits a tray slot: "↓ 1.2 MB/s" → "↓1.2M", "↑ 12 Mbps" → "↑12Mb".
/// The tooltip keeps the full text.
QString compact(QString line)
{
    line = line.trimmed();
    static const QList<QPair<QString, QString>> units{
        {QStringLiteral(" KB/s"), QStringLiteral("K")},  {QStringLiteral(" MB/s"), QStringLiteral("M")},
        {QStringLiteral(" GB/s"), QStringLiteral("G")},  {QStringLiteral(" B/s"), QStringLiteral("B")},
        {QStringLiteral(" Kbps"), QStringLiteral("Kb")}, {QStringLiteral(" Mbps"), QStringLiteral("Mb")},
        {QStringLiteral(" Gbps"), QStringLiteral("Gb")}, {QStringLiteral(" bps"), QStringLiteral("b")}};
    for (const auto& [unit, shortUnit] : units) {
        if (line.endsWith(unit)) {
            line.chop(unit.size());
            line += shortUnit;
            break;
        }
    }
    if (line.size() > 1 && line.at(1) == u' ')
        line.remove(1, 1); // the blank after the arrow
    return line;
}

/// "↓ 1.2 MB/s  ↑ 35 KB/s" → its two halves, compacted; a one-direction label stays one line.
QStringList linesOf(const QString& label)
{
    QStringList lines;
    for (const QString& half : label.split(QStringLiteral("  "), Qt::SkipEmptyParts))
        lines << compact(half);
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

} // namespace

QColor trayLabelColor(bool lightTaskbar)
{
    return lightTaskbar ? QColor(0x20, 0x20, 0x24) : QColor(0xF4, 0xF4, 0xF6);
}

QImage paintTrayLabel(const QString& label, const QString& guide, int size, qreal devicePixelRatio, bool lightTaskbar)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = qMax(1, qRound(size * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);

    const QStringList lines = linesOf(label);
    const QStringList guideLines = linesOf(guide.isEmpty() ? label : guide);
    const int rows = qMax(lines.size(), guideLines.size());

    // The largest pixel size at which every guide line fits the width and all rows the height.
    QFont font;
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setWeight(QFont::DemiBold);
    const qreal width = size * 0.98;
    int pixelSize = qMax(6, int(size / rows));
    for (; pixelSize > 5; --pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetricsF metrics(font);
        bool fits = metrics.height() * rows <= size * 1.05;
        for (const QString& line : guideLines)
            fits = fits && metrics.horizontalAdvance(line) <= width;
        if (fits)
            break;
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height();
    const qreal top = (size - lineHeight * lines.size()) / 2.0;
    // A thin halo in the opposite colour keeps the text readable on a panel that is neither.
    const QColor text = trayLabelColor(lightTaskbar);
    QColor halo = trayLabelColor(!lightTaskbar);
    halo.setAlphaF(0.55);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QPainterPath path;
        const qreal advance = metrics.horizontalAdvance(lines[i]);
        path.addText(QPointF(0, top + lineHeight * qreal(i) + metrics.ascent()), font, lines[i]);
        // A line wider than the guide (bits have longer units) is narrowed, never clipped.
        const qreal squeeze = advance > width ? width / advance : 1.0;
        QTransform place;
        place.translate((size - advance * squeeze) / 2.0, 0);
        place.scale(squeeze, 1.0);
        path = place.map(path);
        painter.strokePath(path, QPen(halo, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, text);
    }
    return image;
}
