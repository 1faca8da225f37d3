#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Kalendo {

/*!
 * The calendar button inside a DateField: a calendar leaf drawn in \c color,
 * a highlight while hovered or pressed, clicked() on a left click. One item
 * with its own scene-graph nodes, because a form may hold many fields and a
 * button of QML items costs as much as the field itself.
 */
class CalendarButton : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor highlight READ highlight WRITE setHighlight NOTIFY colorChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY stateChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY stateChanged)
public:
    explicit CalendarButton(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor highlight() const { return m_highlight; }
    void setHighlight(const QColor &color);
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }

signals:
    void clicked();
    void colorChanged();
    void stateChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void setState(bool hovered, bool pressed);

    QColor m_color = Qt::black;
    QColor m_highlight = Qt::blue;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace Kalendo
