#include "app/sni/steady_label.h"

#include <QImage>

#include <cmath>
#include <QRegularExpression>

namespace {

/// Measures at 96 dots per inch, as GNOME Shell lays out text at a scale of one.
QFontMetricsF metricsOf(const QFont& font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return QFontMetricsF(font, &device);
}



/// The spaces that fill a line, widest first: a digit's width, a period's, a fifth and a tenth
/// of an em or so.
constexpr char16_t kFillers[] = {u'\u2007', u'\u2008', u'\u2009', u'\u200A'};

} // namespace

SteadyLabel::SteadyLabel(const QFont& font) : m_metrics(metricsOf(font))
{
    for (const char16_t filler : kFillers) {
        if (const int width = widthOf(QString(QChar(filler))); width > 0)
            m_fillers.append({QChar(filler), width});
    }
}

int SteadyLabel::widthOf(const QString& text) const
{
    // As GNOME Shell lays text out: each character's advance rounded to whole pixels (its text
    // keeps hinted metrics).
    int width = 0;
    for (const QChar c : text)
        width += int(std::lround(m_metrics.horizontalAdvance(c)));
    return width;
}

QString SteadyLabel::padded(const TrayLine& line, const TrayLine& guide) const
{
    int gap = widthOf(guide.text()) - widthOf(line.text());
    QString fill;
    for (const auto& [filler, width] : m_fillers) {
        for (; gap >= width; gap -= width)
            fill += filler;
    }
    return line.arrow + u' ' + fill + line.speed.text();
}

QString SteadyLabel::label(const TrayReading& reading) const
{
    const QList<TrayLine> lines = reading.lines();
    const QList<TrayLine> guides = reading.guideLines();
    QStringList texts;
    for (qsizetype n = 0; n < lines.size(); ++n)
        texts << (n < guides.size() ? padded(lines[n], guides[n]) : lines[n].text());
    return texts.join(QStringLiteral("  "));
}

std::optional<QFont> SteadyLabel::gnomeTopBarFont(const QString& fontName, double textScaling)
{
    // "Cantarell 11", "Noto Sans Bold 10.5": the family (and its style words), then the size in points.
    static const QRegularExpression pattern(QStringLiteral("^'?(.+?)\\s+(\\d+(?:\\.\\d+)?)'?$"));
    const QRegularExpressionMatch match = pattern.match(fontName.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const double points = match.captured(2).toDouble();
    if (points <= 0)
        return std::nullopt;
    QFont font(match.captured(1));
    font.setPointSizeF(points * (textScaling > 0 ? textScaling : 1.0));
    font.setBold(true);
    // Unhinted, so that the size stays what it is (a hinted one is rounded to whole pixels).
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
