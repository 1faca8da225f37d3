#include "quick/DayTable.h"

#include <QAccessible>
#include <QAccessibleObject>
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

// As Qt Quick's items do: the nearest ancestor with an interface, or the window at the top.
QAccessibleInterface *accessibleParent(const QQuickItem *of)
{
    QQuickWindow *window = of->window();
    QQuickItem *top = window ? window->contentItem() : nullptr;
    for (QQuickItem *item = of->parentItem(); item; item = item->parentItem()) {
        if (item == top)
            return QAccessible::queryAccessibleInterface(window);
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
            return iface;
    }
    return nullptr;
}

QRect globalRect(const QQuickItem *item)
{
    if (!item->window())
        return {};
    return QRect(item->mapToGlobal(QPointF(0, 0)).toPoint(), item->size().toSize());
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

    QAccessibleInterface *parent() const override { return accessibleParent(table()); }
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
    QRect rect() const override { return globalRect(table()); }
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

class DayCellAccessible : public QAccessibleObject,
                          public QAccessibleTableCellInterface,
                          public QAccessibleActionInterface
{
public:
    explicit DayCellAccessible(DayCell *cell) : QAccessibleObject(cell) {}

    DayCell *cell() const { return static_cast<DayCell *>(object()); }

    DayTableAccessible *tableAccessible() const
    {
        for (QQuickItem *item = cell()->parentItem(); item; item = item->parentItem()) {
            if (qobject_cast<DayTable *>(item))
                return static_cast<DayTableAccessible *>(QAccessible::queryAccessibleInterface(item));
        }
        return nullptr;
    }
    int index() const
    {
        DayTableAccessible *t = tableAccessible();
        return t ? int(t->cells().indexOf(const_cast<DayCellAccessible *>(this))) : -1;
    }

    // QAccessibleInterface
    QWindow *window() const override { return cell()->window(); }
    QAccessibleInterface *parent() const override { return accessibleParent(cell()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return cell()->name();
        if (t == QAccessible::Description)
            return cell()->description();
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !cell()->isVisible() || !cell()->window();
        s.selectable = true;
        s.selected = cell()->isSelected();
        s.focusable = true;
        s.focused = cell()->hasActiveFocus();
        return s;
    }
    QRect rect() const override { return globalRect(cell()); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return QAccessibleObject::interface_cast(t);
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return cell()->isSelected(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        DayTableAccessible *t = tableAccessible();
        QAccessibleInterface *header = t && index() >= 0 ? t->headers().value(index() % Columns) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index() < 0 ? -1 : index() % Columns; }
    int rowIndex() const override { return index() < 0 ? -1 : index() / Columns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return tableAccessible(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit cell()->activated();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *dayTableFactory(const QString &, QObject *object)
{
    if (auto *table = qobject_cast<DayTable *>(object))
        return new DayTableAccessible(table);
    if (auto *cell = qobject_cast<DayCell *>(object))
        return new DayCellAccessible(cell);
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

DayCell::DayCell(QQuickItem *parent) : QQuickItem(parent)
{
    QAccessible::installFactory(dayTableFactory);
}

QList<QQuickItem *> DayTable::itemsWithRole(int role) const
{
    QList<QQuickItem *> found;
    collect(const_cast<DayTable *>(this), QAccessible::Role(role), found);
    return found;
}

} // namespace Kalendo
