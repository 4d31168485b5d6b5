#include "app/tray_label.h"

#include "widgets/ui.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace {

struct ShortUnit {
    const char* shortened;
    const char* unit;
};

// Each unit a live speed is written in (they start at kilo), with what it is cut to in a tray
// slot; both in the language shown, so the units are matched as the speeds were formatted.
constexpr ShortUnit kShortUnits[] = {
    //: The tray's compact label: "KB/s" cut short to fit a tray slot
    {QT_TRANSLATE_NOOP("TrayLabel", "K"), QT_TRANSLATE_NOOP("Units", "KB/s")},
    //: The tray's compact label: "MB/s" cut short to fit a tray slot
    {QT_TRANSLATE_NOOP("TrayLabel", "M"), QT_TRANSLATE_NOOP("Units", "MB/s")},
    //: The tray's compact label: "GB/s" cut short to fit a tray slot
    {QT_TRANSLATE_NOOP("TrayLabel", "G"), QT_TRANSLATE_NOOP("Units", "GB/s")},
    //: The tray's compact label: "Kbps" cut short to fit a tray slot
    {QT_TRANSLATE_NOOP("TrayLabel", "Kb"), QT_TRANSLATE_NOOP("Units", "Kbps")},
    //: The tray's compact label: "Mbps" cut short to fit a tray slot
    {QT_TRANSLATE_NOOP("TrayLabel", "Mb"), QT_TRANSLATE_NOOP("Units", "Mbps")},
    //: The tray's compact label: "Gbps" cut short to fit a tray slot
    {QT_TRANSLATE_NOOP("TrayLabel", "Gb"), QT_TRANSLATE_NOOP("Units", "Gbps")},
};

QString shortUnit(const QString& unit)
{
    for (const ShortUnit& entry : kShortUnits) {
        if (unit == QCoreApplication::translate("Units", entry.unit))
            return QCoreApplication::translate("TrayLabel", entry.shortened);
    }
    return unit;
}

QStringList compacted(const QList<TrayLine>& lines)
{
    QStringList texts;
    for (const TrayLine& line : lines)
        texts << compactTrayLine(line);
    return texts;
}

} // namespace

QString compactTrayLine(const TrayLine& line)
{
    return line.arrow + line.speed.value + shortUnit(line.speed.unit);
}

TrayLabelColors TrayLabelColors::choose(std::optional<QColor> trayForeground, bool lightTaskbar)
{
    if (trayForeground && trayForeground->isValid())
        return {*trayForeground, std::nullopt};
    const QColor dark(0x20, 0x20, 0x24), light(0xF4, 0xF4, 0xF6);
    QColor halo = lightTaskbar ? light : dark;
    halo.setAlphaF(0.7f);
    return {lightTaskbar ? dark : light, halo};
}

QImage paintTrayLabel(const TrayReading& reading, int size, qreal devicePixelRatio, const TrayLabelColors& colors)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = qMax(1, qRound(size * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);

    const QStringList lines = compacted(reading.lines());
    const QStringList guideLines = compacted(reading.guideLines());
    const int rows = qMax(lines.size(), guideLines.size());

    // The largest pixel size at which every guide line fits the width and all rows the height.
    QFont font;
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setWeight(QFont::DemiBold);
    setTabularFigures(font);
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
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height();
    const qreal top = (size - lineHeight * lines.size()) / 2.0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Text drawn (not filled as a path) keeps the font's hinting: at tray sizes that is what
        // makes strokes land on whole pixels instead of greying out.
        const qreal advance = metrics.horizontalAdvance(lines[i]);
        const qreal squeeze = advance > width ? width / advance : 1.0; // a line wider than the guide
        painter.save();
        painter.translate((size - advance * squeeze) / 2.0, top + lineHeight * qreal(i));
        painter.scale(squeeze, 1.0);
        const QPointF baseline(0, metrics.ascent());
        if (colors.halo) {
            // One device pixel all around: enough to part the text from any panel, too little to
            // blur it.
            painter.setPen(*colors.halo);
            const qreal step = 1.0 / ratio;
            for (const QPointF offset :
                 {QPointF(-step, 0), QPointF(step, 0), QPointF(0, -step), QPointF(0, step), QPointF(-step, -step),
                  QPointF(step, -step), QPointF(-step, step), QPointF(step, step)})
                painter.drawText(baseline + offset, lines[i]);
        }
        painter.setPen(colors.text);
        painter.drawText(baseline, lines[i]);
        painter.restore();
    }
    return image;
}
