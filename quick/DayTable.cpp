#include "quick/DayTable.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickWindow>

namespace Kalendo {

namespace {

constexpr int Columns = 7;

void collect(QQuickItem *item, QAccessible::Role role, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        // Qt Quick gives no interface to items without Accessible properties.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        if (iface && iface->role() == role)
            found.append(child);
        else
            collect(child, role, found);
    }
}

class DayTableAccessible : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    explicit DayTableAccessible(DayTable *table) : QAccessibleObject(table) {}

    DayTable *table() const { return static_cast<DayTable *>(object()); }

    QList<QAccessibleInterface *> interfaces(QAccessible::Role role) const
    {
        QList<QAccessibleInterface *> result;
        for (QQuickItem *item : table()->itemsWithRole(role))
            result.append(QAccessible::queryAccessibleInterface(item));
        return result;
    }
    QList<QAccessibleInterface *> cells() const { return interfaces(QAccessible::Cell); }
    QList<QAccessibleInterface *> headers() const { return interfaces(QAccessible::ColumnHeader); }
    // Headers first, then the days row by row: the order of the widgets' table.
    QList<QAccessibleInterface *> children() const { return headers() + cells(); }

    // QAccessibleInterface
    QWindow *window() const override { return table()->window(); }

    // As Qt Quick's items do: the nearest ancestor with an interface, or the window at the top.
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = table()->window();
        QQuickItem *top = window ? window->contentItem() : nullptr;
        for (QQuickItem *item = table()->parentItem(); item; item = item->parentItem()) {
            if (item == top)
                return QAccessible::queryAccessibleInterface(window);
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
                return iface;
        }
        return nullptr;
    }
    QAccessibleInterface *child(int index) const override { return children().value(index); }
    int childCount() const override { return int(children().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessibleInterface *child : children()) {
            if (child->rect().contains(x, y))
                return child;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? table()->title() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !table()->isVisible() || !table()->window();
        return s;
    }
    QRect rect() const override
    {
        if (!table()->window())
            return {};
        return QRect(table()->mapToGlobal(QPointF(0, 0)).toPoint(), table()->size().toSize());
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleObject::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || column >= Columns)
            return nullptr;
        return cells().value(row * Columns + column);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> result;
        for (QAccessibleInterface *cell : cells()) {
            if (cell->state().selected)
                result.append(cell);
        }
        return result;
    }
    QString columnDescription(int column) const override
    {
        QAccessibleInterface *header = headers().value(column);
        return header ? header->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Columns; }
    int rowCount() const override { return int(cells().size()) / Columns; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // A day is chosen by its cell's press action, not by rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
};

QAccessibleInterface *dayTableFactory(const QString &, QObject *object)
{
    if (auto *table = qobject_cast<DayTable *>(object))
        return new DayTableAccessible(table);
    return nullptr;
}

} // namespace

DayTable::DayTable(QQuickItem *parent) : QQuickItem(parent)
{
    // Tried for the most derived class first, before Qt Quick's factory answers for QQuickItem.
    QAccessible::installFactory(dayTableFactory);
}

void DayTable::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QList<QQuickItem *> DayTable::itemsWithRole(int role) const
{
    QList<QQuickItem *> found;
    collect(const_cast<DayTable *>(this), QAccessible::Role(role), found);
    return found;
}

} // namespace Kalendo
