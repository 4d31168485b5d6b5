#pragma once

#include <QColor>
#include <QIcon>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/// An application's icon from its desktop entry, by the name of its executable; where no entry
/// or no icon is found, a tile in `color` with the name's first letter.
class ApplicationIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString app READ app WRITE setApp NOTIFY iconChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY iconChanged)
    Q_PROPERTY(bool found READ found NOTIFY iconChanged)

public:
    explicit ApplicationIcon(QQuickItem* parent = nullptr);

    QString app() const { return m_app; }
    void setApp(const QString& app);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    /// The desktop entry gave an icon that could be loaded.
    bool found() const { return !m_icon.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void iconChanged();

private:
    QString m_app;
    QColor m_color = Qt::gray;
    QIcon m_icon;
};
