#pragma once

#include <QAccessible>
#include <QColor>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Kalendo {

/*!
 * The calendar button inside a DateField: a calendar leaf drawn in its
 * parent's text \c color, a highlight in its \c selectionColor while hovered
 * or pressed, clicked() on a left click. It sits at the parent's end edge, as
 * high as the parent less 4, and says in reservedWidth how much room it and a
 * mark beside it take;
 * it is disabled while the parent is readOnly. To a screen reader it is the
 * button "Choose a date". One item drawn as one picture, its accessible
 * properties set only once accessibility is on, because a form may hold many
 * fields and a button of QML items costs as much as the field itself.
 */
class CalendarButton : public QQuickItem, public QAccessible::ActivationObserver
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered READ hovered NOTIFY stateChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY stateChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    //! Room for a mark beside the button (the field's refusal mark), counted into reservedWidth.
    Q_PROPERTY(qreal markWidth READ markWidth WRITE setMarkWidth NOTIFY reservedWidthChanged)
    Q_PROPERTY(qreal reservedWidth READ reservedWidth NOTIFY reservedWidthChanged)
    //! The room to keep at the parent's left and right edges: reservedWidth at the button's side, 4 at the other.
    Q_PROPERTY(qreal leftRoom READ leftRoom NOTIFY reservedWidthChanged)
    Q_PROPERTY(qreal rightRoom READ rightRoom NOTIFY reservedWidthChanged)
public:
    explicit CalendarButton(QQuickItem *parent = nullptr);
    ~CalendarButton() override;

    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool on);
    qreal reservedWidth() const { return m_reserved; }
    qreal markWidth() const { return m_markWidth; }
    qreal leftRoom() const { return m_rightToLeft ? m_reserved : 4; }
    qreal rightRoom() const { return m_rightToLeft ? 4 : m_reserved; }
    void setMarkWidth(qreal width);

    QColor color() const { return m_color; }
    QColor highlight() const { return m_highlight; }

    struct ParentProperties
    {
        QMetaProperty property[3];
        int notify[3] = {-1, -1, -1};
    };

signals:
    //! Before the parent's openCalendar() is called.
    void clicked();
    void stateChanged();
    void rightToLeftChanged();
    void reservedWidthChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void accessibilityActiveChanged(bool active) override;

private slots:
    void place();
    void readParent();
    void readMirroring();
    void activate();

private:
    void setState(bool hovered, bool pressed);
    void follow(QQuickItem *parent);
    void followMirroring();
    void describe();

    QColor m_color = Qt::black;
    QColor m_highlight = Qt::blue;
    QMetaObject::Connection m_links[5];
    QPointer<QObject> m_mirroring;
    QMetaObject::Connection m_mirroringLink;
    ParentProperties m_parentProperties;
    // The room told to the field, updated before the next frame: a new field's height settles in steps as
    // its text and placeholder are laid out, and each step would lay its text out again.
    qreal m_reserved = 0;
    qreal m_markWidth = 0;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_rightToLeft = false;
    bool m_readOnly = false;
    bool m_observing = false;
    bool m_described = false;
};

} // namespace Kalendo
