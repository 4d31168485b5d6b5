#include "features/apps/application_icon.h"

#include "features/apps/desktop_app_icons.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

ApplicationIcon::ApplicationIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ApplicationIcon::setApp(const QString& app)
{
    if (m_app == app)
        return;
    m_app = app;
    const QString icon = DesktopAppIcons::installed().iconFor(app);
    if (icon.isEmpty())
        m_icon = QIcon();
    else if (QFileInfo(icon).isAbsolute())
        m_icon = QIcon(icon);
    else
        m_icon = QIcon::fromTheme(icon);
    if (!m_icon.isNull() && m_icon.availableSizes().isEmpty() && m_icon.pixmap(16).isNull())
        m_icon = QIcon(); // named, but not in any installed theme
    Q_EMIT iconChanged();
    update();
}

void ApplicationIcon::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT iconChanged();
    update();
}

void ApplicationIcon::paint(QPainter* painter)
{
    const QRectF area(0, 0, width(), height());
    if (!m_icon.isNull()) {
        m_icon.paint(painter, area.toAlignedRect());
        return;
    }
    const double side = std::min(area.width(), area.height());
    const QRectF tile(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    QColor fill = m_color;
    fill.setAlphaF(0.16f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(tile, side * 0.28, side * 0.28);
    QFont font = painter->font();
    font.setPixelSize(std::max(1, int(side * 0.5)));
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(m_color);
    painter->drawText(tile, Qt::AlignCenter, m_app.left(1).toUpper());
}
