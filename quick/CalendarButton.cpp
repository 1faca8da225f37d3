#include "quick/CalendarButton.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

namespace Kalendo {

namespace {

// The room the last button settled on. A form's fields share a style and so a height: a new button that
// starts with it gives its field the padding of its first layout, which is then not laid out again.
qreal settledRoom = 0;

struct LeafKey
{
    QRgb color;
    QRgb highlight;
    int width;
    int height;
    int leafX;
    int leafY;
    int leafWidth;
    int leafHeight;
    int dpr100;
    friend bool operator==(const LeafKey &a, const LeafKey &b)
    {
        return a.color == b.color && a.highlight == b.highlight && a.width == b.width && a.height == b.height
            && a.leafX == b.leafX && a.leafY == b.leafY && a.leafWidth == b.leafWidth && a.leafHeight == b.leafHeight
            && a.dpr100 == b.dpr100;
    }
    friend size_t qHash(const LeafKey &key, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, key.color, key.highlight, key.width, key.height, key.leafX, key.leafY, key.leafWidth, key.leafHeight,
                         key.dpr100);
    }
};

/*
 * The button as one picture: the leaf at (leafX, leafY) in the button's square, over the highlight
 * while hovered or pressed; without a highlight only the leaf's own rectangle. The software
 * renderer pays per node (each a region and a fill), and a form's fields share a handful of colours
 * and sizes. Render threads of several windows may ask.
 */
QImage buttonImage(const LeafKey &key, qreal dpr, QPoint *offset)
{
    const int leafX = key.leafX;
    const int leafY = key.leafY;
    *offset = qAlpha(key.highlight) ? QPoint(0, 0) : QPoint(leafX, leafY);
    static QMutex mutex;
    static QHash<LeafKey, QImage> cache;
    QMutexLocker lock(&mutex);
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;
    const QSize size = qAlpha(key.highlight) ? QSize(key.width, key.height) : QSize(key.leafWidth, key.leafHeight);
    QImage image(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (qAlpha(key.highlight))
        painter.fillRect(QRectF(0, 0, key.width, key.height), QColor::fromRgba(key.highlight));
    const qreal x = qAlpha(key.highlight) ? leafX : 0;
    const qreal y = qAlpha(key.highlight) ? leafY : 0;
    const qreal w = key.leafWidth;
    const qreal h = key.leafHeight;
    const qreal line = std::max<qreal>(1, std::round(w / 12.0));
    const QColor color = QColor::fromRgba(key.color);
    const QRectF parts[5] = {
        {x, y, w, std::max<qreal>(2, std::round(h * 0.3))}, // the header, also the top edge
        {x, y + h - line, w, line},
        {x, y, line, h},
        {x + w - line, y, line, h},
        {x + std::round(w * 0.25), y + std::round(h * 0.55), std::round(w * 0.5), line}, // a row of days
    };
    for (const QRectF &part : parts)
        painter.fillRect(part, color);
    painter.end();
    if (cache.size() > 64)
        cache.clear();
    cache.insert(key, image);
    return image;
}

// The parent's colour, selection colour and readOnly, looked up once a class: every field of a form is one.
const CalendarButton::ParentProperties &parentProperties(const QMetaObject *meta)
{
    static QHash<const QMetaObject *, CalendarButton::ParentProperties> known;
    auto found = known.find(meta);
    if (found == known.end()) {
        if (known.size() > 32)
            known.clear();
        CalendarButton::ParentProperties found_;
        const char *names[3] = {"color", "selectionColor", "readOnly"};
        for (int i = 0; i < 3; ++i) {
            const int index = meta->indexOfProperty(names[i]);
            found_.property[i] = index >= 0 ? meta->property(index) : QMetaProperty();
            found_.notify[i] = index >= 0 ? meta->property(index).notifySignalIndex() : -1;
        }
        found = known.insert(meta, found_);
    }
    return *found;
}

// The field's LayoutMirroring attached object, made as a binding on LayoutMirroring.enabled would make it.
// Its type is found by name once; the name is resolved in \a context, which imports QtQuick.
QObject *mirroringOf(QQuickItem *item, QQmlContext *context)
{
    static QQmlAttachedPropertiesFunc attach = nullptr;
    if (attach)
        return qmlAttachedPropertiesObject(item, attach, true);
    QObject *attached = QQmlProperty(item, QStringLiteral("LayoutMirroring.enabled"), context).object();
    if (!attached || attached == item)
        return nullptr;
    attach = qmlAttachedPropertiesFunction(attached, attached->metaObject());
    return attached;
}

// Holds the leaf's texture: the image node does not own it, so that it can be replaced.
struct ButtonNode : QSGNode
{
    ~ButtonNode() override { delete texture; }
    QSGImageNode *image = nullptr;
    QSGTexture *texture = nullptr;
    qint64 imageKey = 0;
};

} // namespace

CalendarButton::CalendarButton(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setObjectName(QStringLiteral("calendarButton"));
    m_reserved = settledRoom;
}

CalendarButton::~CalendarButton()
{
    if (m_observing)
        QAccessible::removeActivationObserver(this);
}

void CalendarButton::setRightToLeft(bool on)
{
    if (on == m_rightToLeft)
        return;
    m_rightToLeft = on;
    place();
    emit rightToLeftChanged();
    emit reservedWidthChanged();
}

void CalendarButton::readMirroring()
{
    if (!m_mirroring)
        return;
    static const QMetaProperty enabled = m_mirroring->metaObject()->property(m_mirroring->metaObject()->indexOfProperty("enabled"));
    setRightToLeft(enabled.read(m_mirroring).toBool());
}

void CalendarButton::activate()
{
    emit clicked();
    if (QQuickItem *field = parentItem())
        QMetaObject::invokeMethod(field, "openCalendar");
}

void CalendarButton::componentComplete()
{
    QQuickItem::componentComplete();
    // The parent's colours are read once its bindings have settled, and followed from then on.
    readParent();
    followMirroring();
    place();
    if (QAccessible::isActive()) {
        describe();
    } else {
        QAccessible::installActivationObserver(this);
        m_observing = true;
    }
}

void CalendarButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        follow(value.item);
    else if (change == ItemEnabledHasChanged)
        update();
}

void CalendarButton::follow(QQuickItem *parent)
{
    // Taken from its field as the field goes: the links go with it, and without a parent they do nothing.
    if (!parent)
        return;
    for (QMetaObject::Connection &link : m_links)
        disconnect(link);
    static const int width = QQuickItem::staticMetaObject.indexOfSignal("widthChanged()");
    static const int height = QQuickItem::staticMetaObject.indexOfSignal("heightChanged()");
    static const int placeSlot = staticMetaObject.indexOfSlot("place()");
    m_links[0] = QMetaObject::connect(parent, width, this, placeSlot);
    m_links[1] = QMetaObject::connect(parent, height, this, placeSlot);
    // A copy: the lookup's table may be emptied when many classes have asked.
    m_parentProperties = parentProperties(parent->metaObject());
    static const int read = staticMetaObject.indexOfSlot("readParent()");
    // The selection colour is read when the highlight shows, not followed.
    for (int i : {0, 2}) {
        const int notify = m_parentProperties.notify[i];
        if (notify >= 0)
            m_links[2 + i] = QMetaObject::connect(parent, notify, this, read);
    }
    if (isComponentComplete()) {
        readParent();
        followMirroring();
        place();
    }
}

// As the field's LayoutMirroring.enabled says, also where LayoutMirroring.childrenInherit passed it on.
void CalendarButton::followMirroring()
{
    QQuickItem *field = parentItem();
    QObject *mirroring = field ? mirroringOf(field, qmlContext(this)) : nullptr;
    if (mirroring == m_mirroring)
        return;
    disconnect(m_mirroringLink);
    m_mirroring = mirroring;
    if (mirroring) {
        static const int changed = mirroring->metaObject()->indexOfSignal("enabledChanged()");
        static const int read = staticMetaObject.indexOfSlot("readMirroring()");
        m_mirroringLink = QMetaObject::connect(mirroring, changed, this, read);
    }
    readMirroring();
}

void CalendarButton::readParent()
{
    QQuickItem *field = parentItem();
    if (!field || !isComponentComplete())
        return;
    const auto value = [&](int i) {
        const QMetaProperty &property = m_parentProperties.property[i];
        return property.isValid() ? property.read(field) : QVariant();
    };
    const QColor color = value(0).value<QColor>();
    const QColor highlight = value(1).value<QColor>();
    const bool readOnly = value(2).toBool();
    if (color.isValid() && color != m_color) {
        m_color = color;
        update();
    }
    if (highlight.isValid() && highlight != m_highlight) {
        m_highlight = highlight;
        if (m_hovered || m_pressed)
            update();
    }
    if (readOnly != m_readOnly) {
        m_readOnly = readOnly;
        setEnabled(!readOnly);
    }
}

void CalendarButton::place()
{
    QQuickItem *field = parentItem();
    if (!field || !isComponentComplete())
        return;
    const qreal side = std::max<qreal>(0, field->height() - 4);
    setSize(QSizeF(side, side));
    setPosition(QPointF(m_rightToLeft ? 2 : field->width() - 2 - side, (field->height() - side) / 2));
    if (side + 2 + m_markWidth != m_reserved)
        polish();
}

void CalendarButton::updatePolish()
{
    settledRoom = width() + 2;
    if (width() + 2 + m_markWidth != m_reserved) {
        m_reserved = width() + 2 + m_markWidth;
        emit reservedWidthChanged();
    }
}

void CalendarButton::setMarkWidth(qreal width)
{
    if (width == m_markWidth)
        return;
    // At once: the mark comes and goes as the user types, in frames already laid out.
    m_markWidth = width;
    m_reserved = this->width() + 2 + m_markWidth;
    emit reservedWidthChanged();
}

void CalendarButton::accessibilityActiveChanged(bool active)
{
    if (active)
        describe();
}

void CalendarButton::describe()
{
    if (m_described)
        return;
    QQmlContext *context = qmlContext(this);
    QQmlProperty role(this, QStringLiteral("Accessible.role"), context);
    QObject *attached = role.object();
    if (!attached || attached == this)
        return;
    m_described = true;
    role.write(int(QAccessible::Button));
    QQmlProperty(this, QStringLiteral("Accessible.name"), context)
        .write(QCoreApplication::translate("Kalendo::hvDatePicker", "Choose a date"));
    QQmlProperty(this, QStringLiteral("Accessible.description"), context)
        .write(QCoreApplication::translate("Kalendo::hvDatePicker", "Opens a calendar"));
    connect(attached, SIGNAL(pressAction()), this, SLOT(activate()));
    // Qt Quick reaches only items that have an Accessible object; a text field made while accessibility is
    // on gets none of its own.
    if (QQuickItem *field = parentItem())
        QQmlProperty(field, QStringLiteral("Accessible.description"), context);
}

void CalendarButton::setState(bool hovered, bool pressed)
{
    if (hovered == m_hovered && pressed == m_pressed)
        return;
    if (!m_hovered && !m_pressed)
        readParent();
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
        activate();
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
    const qreal side = std::round(std::min(width(), height()) * 0.62);
    LeafKey key{};
    key.width = int(std::ceil(width()));
    key.height = int(std::ceil(height()));
    key.leafWidth = int(side);
    key.leafHeight = int(std::round(side * 0.85));
    key.leafX = int(std::round((width() - key.leafWidth) / 2));
    key.leafY = int(std::round((height() - key.leafHeight) / 2));
    if (key.leafWidth <= 0 || key.leafHeight <= 0 || key.width < key.leafWidth || key.height < key.leafHeight) {
        delete old;
        return nullptr;
    }
    const QColor color = isEnabled() ? m_color : QColor::fromRgbF(m_color.redF(), m_color.greenF(), m_color.blueF(), 0.4f);
    key.color = color.rgba();
    if (m_hovered || m_pressed) {
        QColor highlight = m_highlight;
        highlight.setAlphaF(m_pressed ? 0.35f : 0.18f);
        key.highlight = highlight.rgba();
    }
    const qreal dpr = window()->effectiveDevicePixelRatio();
    key.dpr100 = int(std::lround(dpr * 100));

    // One node, made with the root: the software renderer misplaces a child added to a node already shown.
    auto *root = static_cast<ButtonNode *>(old);
    if (!root) {
        root = new ButtonNode;
        root->image = window()->createImageNode();
        root->image->setFiltering(QSGTexture::Nearest);
        root->appendChildNode(root->image);
    }
    QPoint offset;
    const QImage image = buttonImage(key, dpr, &offset);
    if (!root->texture || root->imageKey != image.cacheKey()) {
        QSGTexture *texture = window()->createTextureFromImage(
            image, QQuickWindow::CreateTextureOptions(QQuickWindow::TextureCanUseAtlas | QQuickWindow::TextureHasAlphaChannel));
        root->image->setTexture(texture);
        delete root->texture;
        root->texture = texture;
        root->imageKey = image.cacheKey();
    }
    root->image->setRect(QRectF(offset, image.deviceIndependentSize()));
    return root;
}

} // namespace Kalendo
