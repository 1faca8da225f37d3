#include "quick/CalendarButton.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace Kalendo {

CalendarButton::CalendarButton(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void CalendarButton::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void CalendarButton::setHighlight(const QColor &color)
{
    if (color == m_highlight)
        return;
    m_highlight = color;
    update();
    emit colorChanged();
}

void CalendarButton::setState(bool hovered, bool pressed)
{
    if (hovered == m_hovered && pressed == m_pressed)
        return;
    m_hovered = hovered;
    m_pressed = pressed;
    update();
    emit stateChanged();
}

void CalendarButton::mousePressEvent(QMouseEvent *event)
{
    setState(m_hovered, true);
    event->accept();
}

void CalendarButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = contains(event->position());
    setState(inside, false);
    if (inside && isEnabled())
        emit clicked();
}

void CalendarButton::mouseUngrabEvent()
{
    setState(m_hovered, false);
}

void CalendarButton::hoverEnterEvent(QHoverEvent *)
{
    setState(true, m_pressed);
}

void CalendarButton::hoverLeaveEvent(QHoverEvent *)
{
    setState(false, m_pressed);
}

QSGNode *CalendarButton::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // Children: the highlight, then the leaf's four edges and its header.
    QSGNode *root = old;
    if (!root) {
        root = new QSGNode;
        for (int i = 0; i < 6; ++i) {
            QSGRectangleNode *node = window()->createRectangleNode();
            root->appendChildNode(node);
        }
    }
    auto rect = [root](int i) { return static_cast<QSGRectangleNode *>(root->childAtIndex(i)); };
    QColor highlight = m_highlight;
    highlight.setAlphaF(m_pressed ? 0.35f : m_hovered ? 0.18f : 0.f);
    rect(0)->setRect(boundingRect());
    rect(0)->setColor(highlight);
    const qreal side = std::round(std::min(width(), height()) * 0.62);
    const qreal w = side;
    const qreal h = std::round(side * 0.85);
    const qreal x = std::round((width() - w) / 2);
    const qreal y = std::round((height() - h) / 2);
    const qreal line = std::max<qreal>(1, std::round(side / 12));
    const QColor color = isEnabled() ? m_color : QColor::fromRgbF(m_color.redF(), m_color.greenF(), m_color.blueF(), 0.4f);
    const QRectF parts[5] = {
        {x, y, w, std::max<qreal>(2, std::round(h * 0.3))}, // the header, also the top edge
        {x, y + h - line, w, line},
        {x, y, line, h},
        {x + w - line, y, line, h},
        {x + std::round(w * 0.25), y + std::round(h * 0.55), std::round(w * 0.5), line}, // a row of days
    };
    for (int i = 0; i < 5; ++i) {
        rect(i + 1)->setRect(parts[i]);
        rect(i + 1)->setColor(color);
    }
    return root;
}

} // namespace Kalendo
