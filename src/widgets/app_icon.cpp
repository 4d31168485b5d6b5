#include "widgets/app_icon.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// One entry per meaning the pages show. A text starting with "o " is a circle "o cx cy r";
// anything else is path data.
const QHash<QString, QStringList>& iconSet()
{
    static const QHash<QString, QStringList> set = {
        {QStringLiteral("wifi"),
         {QStringLiteral("M2.5 9a13.5 13.5 0 0 1 19 0"), QStringLiteral("M5.5 12.3a9 9 0 0 1 13 0"),
          QStringLiteral("M8.6 15.6a4.6 4.6 0 0 1 6.8 0"), QStringLiteral("o 12 19 0.6")}},
        {QStringLiteral("wifiOff"),
         {QStringLiteral("M3 3l18 18"), QStringLiteral("M8.6 15.6a4.6 4.6 0 0 1 6.8 0"),
          QStringLiteral("M5.5 12.3a9 9 0 0 1 4-2.4"), QStringLiteral("M14 9.6a9 9 0 0 1 4.5 2.7"),
          QStringLiteral("M2.5 9a13.5 13.5 0 0 1 3.7-2.6"), QStringLiteral("M10.5 5.1a13.5 13.5 0 0 1 11 3.9"),
          QStringLiteral("o 12 19 0.6")}},
        {QStringLiteral("mobile"),
         {QStringLiteral("M12 11v10"), QStringLiteral("M9 21h6"), QStringLiteral("o 12 9 1.6"),
          QStringLiteral("M7.8 4.8a6 6 0 0 0 0 8.4"), QStringLiteral("M16.2 4.8a6 6 0 0 1 0 8.4"),
          QStringLiteral("M4.9 2a10 10 0 0 0 0 14"), QStringLiteral("M19.1 2a10 10 0 0 1 0 14")}},
        {QStringLiteral("ethernet"),
         {QStringLiteral("M4 7h16v10h-4v3H8v-3H4z"), QStringLiteral("M8 11v2"), QStringLiteral("M12 11v2"),
          QStringLiteral("M16 11v2")}},
        {QStringLiteral("vpn"),
         {QStringLiteral("M12 3l7.5 3v5.5c0 4.6-3.2 8.2-7.5 9.5-4.3-1.3-7.5-4.9-7.5-9.5V6z"),
          QStringLiteral("M9 12l2 2 4-4")}},
        {QStringLiteral("globe"),
         {QStringLiteral("o 12 12 9"), QStringLiteral("M3 12h18"),
          QStringLiteral("M12 3c2.5 2.5 3.8 5.5 3.8 9s-1.3 6.5-3.8 9c-2.5-2.5-3.8-5.5-3.8-9S9.5 5.5 12 3z")}},
        {QStringLiteral("arrowDown"), {QStringLiteral("M12 4v16"), QStringLiteral("M6 14l6 6 6-6")}},
        {QStringLiteral("arrowUp"), {QStringLiteral("M12 20V4"), QStringLiteral("M6 10l6-6 6 6")}},
        {QStringLiteral("timer"),
         {QStringLiteral("o 12 13 8"), QStringLiteral("M12 9v4l2.5 2.5"), QStringLiteral("M9.5 2.5h5")}},
        {QStringLiteral("stopwatch"),
         {QStringLiteral("o 12 14 7.5"), QStringLiteral("M12 10.5V14"), QStringLiteral("M10 2.5h4"),
          QStringLiteral("M12 2.5v4"), QStringLiteral("M18.4 6.6l1.4-1.4")}},
        {QStringLiteral("check"), {QStringLiteral("M4.5 12.5l5 5 10-11")}},
        {QStringLiteral("warning"),
         {QStringLiteral("M10.3 3.9L2.4 17.6A2 2 0 0 0 4.1 20.6h15.8a2 2 0 0 0 1.7-3L13.7 3.9a2 2 0 0 0-3.4 0z"),
          QStringLiteral("M12 9v4.5"), QStringLiteral("o 12 17 0.5")}},
        {QStringLiteral("close"), {QStringLiteral("M6 6l12 12"), QStringLiteral("M18 6L6 18")}},
        {QStringLiteral("refresh"),
         {QStringLiteral("M20 11a8 8 0 0 0-14.4-4.6L4 8.5"), QStringLiteral("M4 3.5v5h5"),
          QStringLiteral("M4 13a8 8 0 0 0 14.4 4.6L20 15.5"), QStringLiteral("M20 20.5v-5h-5")}},
        {QStringLiteral("history"),
         {QStringLiteral("M3.5 12a8.5 8.5 0 1 0 2.5-6"), QStringLiteral("M3.5 3.5V8H8"),
          QStringLiteral("M12 7.5V12l3 2")}},
        {QStringLiteral("trash"),
         {QStringLiteral("M4 6.5h16"), QStringLiteral("M9.5 6.5V4h5v2.5"), QStringLiteral("M6 6.5l1 13.5h10l1-13.5"),
          QStringLiteral("M10 10.5v6"), QStringLiteral("M14 10.5v6")}},
        {QStringLiteral("chart"),
         {QStringLiteral("M4 20V4"), QStringLiteral("M4 20h16"), QStringLiteral("M8 16v-4"), QStringLiteral("M12 16V8"),
          QStringLiteral("M16 16v-6")}},
        {QStringLiteral("table"),
         {QStringLiteral("M4 5h16v14H4z"), QStringLiteral("M4 10h16"), QStringLiteral("M4 14.5h16"),
          QStringLiteral("M10 10v9")}},
        {QStringLiteral("calendar"),
         {QStringLiteral("M4 6h16v14H4z"), QStringLiteral("M4 10h16"), QStringLiteral("M8 3.5v4"),
          QStringLiteral("M16 3.5v4")}},
        {QStringLiteral("chevronLeft"), {QStringLiteral("M15 5l-7 7 7 7")}},
        {QStringLiteral("chevronRight"), {QStringLiteral("M9 5l7 7-7 7")}},
        {QStringLiteral("chevronDown"), {QStringLiteral("M5 9l7 7 7-7")}},
        {QStringLiteral("chevronUp"), {QStringLiteral("M5 15l7-7 7 7")}},
        {QStringLiteral("server"),
         {QStringLiteral("M4 4h16v7H4z"), QStringLiteral("M4 13h16v7H4z"), QStringLiteral("o 8 7.5 0.6"),
          QStringLiteral("o 8 16.5 0.6")}},
        {QStringLiteral("box"),
         {QStringLiteral("M12 2.8l8.5 4.6v9.2L12 21.2l-8.5-4.6V7.4z"), QStringLiteral("M3.5 7.4L12 12l8.5-4.6"),
          QStringLiteral("M12 12v9.2")}},
        {QStringLiteral("pulse"), {QStringLiteral("M2.5 12h4l2.5-6.5 4.5 13 2.5-6.5h5.5")}},
        {QStringLiteral("gauge"),
         {QStringLiteral("M4.2 17.5a9 9 0 1 1 15.6 0"), QStringLiteral("M12 14l4-5"), QStringLiteral("o 12 14 1.2")}},
        {QStringLiteral("settings"),
         {QStringLiteral("o 12 12 3"),
          QStringLiteral("M12 2.5l1.7 2.4 2.9-.6.6 2.9 2.4 1.7-1.3 2.6 1.3 2.6-2.4 1.7-.6 2.9-2.9-.6L12 21.5l-1.7-2.4"
                         "-2.9.6-.6-2.9-2.4-1.7 1.3-2.6-1.3-2.6 2.4-1.7.6-2.9 2.9.6z")}},
        {QStringLiteral("pipette"),
         {QStringLiteral("M14.5 4.5l5 5"), QStringLiteral("M17 2.5a2.1 2.1 0 0 1 4.5 4.5l-3 3-4.5-4.5z"),
          QStringLiteral("M14 8l-9 9v3h3l9-9")}},
        {QStringLiteral("sun"),
         {QStringLiteral("o 12 12 4"), QStringLiteral("M12 2v2"), QStringLiteral("M12 20v2"),
          QStringLiteral("M4.9 4.9l1.4 1.4"), QStringLiteral("M17.7 17.7l1.4 1.4"), QStringLiteral("M2 12h2"),
          QStringLiteral("M20 12h2"), QStringLiteral("M4.9 19.1l1.4-1.4"), QStringLiteral("M17.7 6.3l1.4-1.4")}},
        {QStringLiteral("moon"), {QStringLiteral("M20.5 14.5A8.5 8.5 0 1 1 9.5 3.5a6.8 6.8 0 0 0 11 11z")}},
        {QStringLiteral("screen"),
         {QStringLiteral("M3 4.5h18v12H3z"), QStringLiteral("M9 20.5h6"), QStringLiteral("M12 16.5v4")}},
        {QStringLiteral("copy"), {QStringLiteral("M9 9h11v11H9z"), QStringLiteral("M5 15H4V4h11v1")}},
        {QStringLiteral("info"),
         {QStringLiteral("o 12 12 9"), QStringLiteral("M12 11v5.5"), QStringLiteral("o 12 7.8 0.5")}},
        {QStringLiteral("share"),
         {QStringLiteral("o 18 5.5 2.5"), QStringLiteral("o 6 12 2.5"), QStringLiteral("o 18 18.5 2.5"),
          QStringLiteral("M8.2 10.8l7.6-4.1"), QStringLiteral("M8.2 13.2l7.6 4.1")}},
        {QStringLiteral("heart"),
         {QStringLiteral("M12 20s-7.5-4.4-7.5-10A4.3 4.3 0 0 1 12 7.2 4.3 4.3 0 0 1 19.5 10c0 5.6-7.5 10-7.5 10z")}},
        {QStringLiteral("bug"),
         {QStringLiteral("M8 9.5a4 4 0 0 1 8 0V15a4 4 0 0 1-8 0z"), QStringLiteral("M9.5 6.2L8 4"),
          QStringLiteral("M14.5 6.2L16 4"), QStringLiteral("M4 12h4"), QStringLiteral("M16 12h4"),
          QStringLiteral("M4.5 17.5L8 16"), QStringLiteral("M19.5 17.5L16 16"), QStringLiteral("M12 11v8")}},
        {QStringLiteral("bulb"),
         {QStringLiteral("M9 17.5h6"), QStringLiteral("M10 21h4"),
          QStringLiteral("M9 17.5c0-2-3-3.6-3-7.5a6 6 0 0 1 12 0c0 3.9-3 5.5-3 7.5")}},
        {QStringLiteral("fileText"),
         {QStringLiteral("M6 2.5h8.5l4 4V21.5H6z"), QStringLiteral("M14.5 2.5v4h4"), QStringLiteral("M9 11h6"),
          QStringLiteral("M9 14.5h6"), QStringLiteral("M9 18h4")}},
        {QStringLiteral("export"),
         {QStringLiteral("M12 3.5v11"), QStringLiteral("M7.5 10l4.5 4.5 4.5-4.5"), QStringLiteral("M4.5 16v4h15v-4")}},
        {QStringLiteral("licence"),
         {QStringLiteral("M5 3.5h14v17H5z"), QStringLiteral("M8.5 8h7"), QStringLiteral("M8.5 11.5h7"),
          QStringLiteral("o 12 16 1.8")}},
        {QStringLiteral("arrowLeft"), {QStringLiteral("M20 12H4"), QStringLiteral("M10 6l-6 6 6 6")}},
        {QStringLiteral("merge"),
         {QStringLiteral("M6.5 3.5v4c0 4.5 5.5 5 5.5 9.5v3.5"), QStringLiteral("M17.5 3.5v4c0 4.5-5.5 5-5.5 9.5"),
          QStringLiteral("M8.5 17l3.5 3.5 3.5-3.5")}},
    };
    return set;
}

QVariantList elementsOf(const QStringList& specs)
{
    QVariantList elements;
    for (const QString& spec : specs) {
        if (spec.startsWith(u"o ")) {
            const QStringList parts = spec.mid(2).split(u' ');
            elements.append(QVariantMap{{QStringLiteral("cx"), parts.value(0).toDouble()},
                                        {QStringLiteral("cy"), parts.value(1).toDouble()},
                                        {QStringLiteral("r"), parts.value(2).toDouble()}});
        } else {
            elements.append(QVariantMap{{QStringLiteral("d"), spec}});
        }
    }
    return elements;
}

} // namespace

namespace icons {

QVariantList named(const QString& name)
{
    const auto found = iconSet().constFind(name);
    return found == iconSet().cend() ? QVariantList{} : elementsOf(*found);
}

QStringList names()
{
    QStringList all = iconSet().keys();
    all.sort();
    return all;
}

QString forNetwork(const QString& type)
{
    if (type == u"wifi" || type == u"mobile" || type == u"ethernet" || type == u"vpn")
        return type;
    if (type == u"none")
        return QStringLiteral("wifiOff");
    return QStringLiteral("globe");
}

QByteArray svgOf(const QVariantList& elements, const QColor& color, double strokeWidth)
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                                 "<g fill=\"none\" stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"%3\" "
                                 "stroke-linecap=\"round\" stroke-linejoin=\"round\">")
                      .arg(color.name(QColor::HexRgb))
                      .arg(color.alphaF())
                      .arg(strokeWidth);
    for (const QVariant& element : elements) {
        const QVariantMap map = element.toMap();
        if (map.contains(QStringLiteral("d"))) {
            svg += QStringLiteral("<path d=\"%1\"/>").arg(map.value(QStringLiteral("d")).toString().toHtmlEscaped());
        } else if (map.contains(QStringLiteral("r"))) {
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"/>")
                       .arg(map.value(QStringLiteral("cx")).toDouble())
                       .arg(map.value(QStringLiteral("cy")).toDouble())
                       .arg(map.value(QStringLiteral("r")).toDouble());
        }
    }
    svg += QStringLiteral("</g></svg>");
    return svg.toUtf8();
}

} // namespace icons

AppIcon::AppIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

AppIcon::~AppIcon() = default;

void AppIcon::setName(const QString& name)
{
    if (std::exchange(m_name, name) != name)
        invalidate();
}

void AppIcon::setElements(const QVariantList& data)
{
    if (data != m_data) {
        m_data = data;
        invalidate();
    }
}

void AppIcon::setColor(const QColor& color)
{
    if (std::exchange(m_color, color) != color)
        invalidate();
}

void AppIcon::setStrokeWidth(double width)
{
    if (!qFuzzyCompare(std::exchange(m_strokeWidth, width), width))
        invalidate();
}

void AppIcon::setSize(double size)
{
    if (qFuzzyCompare(std::exchange(m_size, size), size))
        return;
    setImplicitSize(size, size);
    invalidate();
}

void AppIcon::invalidate()
{
    m_renderer.reset();
    Q_EMIT iconChanged();
    update();
}

void AppIcon::paint(QPainter* painter)
{
    if (!m_renderer) {
        const QVariantList elements = m_data.isEmpty() ? icons::named(m_name) : m_data;
        m_renderer = std::make_unique<QSvgRenderer>(icons::svgOf(elements, m_color, m_strokeWidth));
    }
    const double side = std::min(width(), height());
    m_renderer->render(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}
