/*
 * Draws a page of 42 days in one Qt Quick item, takes mouse picks on it and describes it to screen
 * readers as a table. The month model holds the days and the current date: a click or an
 * accessible press sets that date there, and the model's signals come back to repaint and
 * announce. repaint() marks the picture stale, updatePolish() paints it into an image, and
 * updatePaintNode() turns a new image version into a texture. Drawing, hit testing and
 * accessibility share one geometry. Fonts and laid-out texts are cached until the font changes.
 */
#include "quick/DayTable.h"

#include "quick/DayRuleSet.h"
#include "quick/MonthModel.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QSGImageNode>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cmath>

namespace Kalendo {

namespace {

// Gives the screen rectangle that accessibility asks for, in whole pixels. An item without a
// window has no place on the screen, so the result is then empty.
QRect globalRect(const QQuickItem *item, const QRectF &local)
{
    if (!item->window())
        return {};
    return QRect(item->mapToGlobal(local.topLeft()).toPoint(), local.size().toSize());
}

// As Qt Quick's items do: the nearest ancestor with an interface, or the window at the top.
QAccessibleInterface *accessibleParent(const QQuickItem *of)
{
    QQuickWindow *window = of->window();
    QQuickItem *top = window ? window->contentItem() : nullptr;
    for (QQuickItem *item = of->parentItem(); item; item = item->parentItem()) {
        // The content item stands for the window itself, so the window's interface is answered
        // instead of one for the item.
        if (item == top)
            return QAccessible::queryAccessibleInterface(window);
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
            return iface;
    }
    return nullptr;
}

class DayTableAccessible;

// A header, a day or the caption of the table: an interface with no object of its own, made and deleted by
// the table's interface.
class TablePart : public QAccessibleInterface,
                  public QAccessibleTableCellInterface,
                  public QAccessibleActionInterface
{
public:
    // The index counts within the kind: a column 0 to 6 for a header, a day 0 to 41 row by row, a
    // row 0 to 5 for a week number. The caption is single and is made with 0.
    enum Kind { ColumnHeader, Day, WeekNumber, Caption };

    TablePart(DayTableAccessible *table, Kind kind, int index) : m_table(table), m_kind(kind), m_index(index) {}

    Kind kind() const { return m_kind; }
    int index() const { return m_index; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case ColumnHeader:
            return QAccessible::ColumnHeader;
        case Day:
            return QAccessible::Cell;
        case WeekNumber:
            return QAccessible::RowHeader;
        case Caption:
            break;
        }
        return QAccessible::StaticText;
    }
    QAccessible::State state() const override;
    QRect rect() const override;
    // The class inherits the cell and action interfaces for each kind of part, but only a day may
    // offer them. For a header, a week number or the caption the null answer tells the caller that
    // it is neither a cell nor something to press.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (m_kind == Day && t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (m_kind == Day && t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface (days only)
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    // Day 17 stands in column 3 (17 % 7) of row 2 (17 / 7), both counted from 0. Mirroring changes
    // where a column is drawn, not its number.
    int columnIndex() const override { return m_index % DayTable::Columns; }
    int rowIndex() const override { return m_index / DayTable::Columns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

    // QAccessibleActionInterface: a press selects the day, as on the widgets' cells.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Not owned: the table's interface deletes its parts in its own destructor, so this pointer
    // holds for as long as the part is there.
    DayTableAccessible *m_table;
    Kind m_kind;
    int m_index;
};

// The table's own interface, and the owner of its parts through the ids they are registered under.
// It keeps no copy of days or geometry: each answer is read from the DayTable and its model at the
// time of asking, so a turned page needs events but no rebuilding.
class DayTableAccessible : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    explicit DayTableAccessible(DayTable *table) : QAccessibleObject(table) {}
    // The parts have no QObject whose end would remove them from Qt's registry, so they are
    // deleted here by id. An id of 0 is a part that was never asked for.
    ~DayTableAccessible() override
    {
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // The cast holds because dayTableFactory() makes this interface for a DayTable only.
    DayTable *table() const { return static_cast<DayTable *>(object()); }
    MonthModel *model() const { return table()->model(); }

    // The parts, made on first use and kept: 7 headers, 42 days, 6 week numbers, the caption.
    static constexpr int Headers = DayTable::Columns;
    static constexpr int Days = DayTable::Columns * DayTable::Rows;
    static constexpr int Weeks = DayTable::Rows;
    // Maps a kind and an index to one slot of m_ids: headers 0 to 6, days 7 to 48, week numbers 49
    // to 54, the caption 55. Day 10 is therefore slot 17. An index out of range gives null, and
    // callers such as selectedCells() and currentMoved() rely on that when the current day is not
    // on the page.
    QAccessibleInterface *part(TablePart::Kind kind, int index) const
    {
        int slot = index;
        switch (kind) {
        case TablePart::ColumnHeader:
            if (index < 0 || index >= Headers)
                return nullptr;
            break;
        case TablePart::Day:
            if (index < 0 || index >= Days)
                return nullptr;
            slot += Headers;
            break;
        case TablePart::WeekNumber:
            if (index < 0 || index >= Weeks)
                return nullptr;
            slot += Headers + Days;
            break;
        case TablePart::Caption:
            slot = Headers + Days + Weeks;
            break;
        }
        // A reference, so that the id registered below is stored in the slot and the next request
        // finds the same interface.
        QAccessible::Id &id = m_ids[size_t(slot)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TablePart(const_cast<DayTableAccessible *>(this), kind, index));
        return QAccessible::accessibleInterface(id);
    }
    QAccessibleInterface *day(int index) const { return part(TablePart::Day, index); }
    bool weeksShown() const { return table()->showWeekNumbers(); }

    // QAccessibleInterface. Children: the headers, then the days row by row (the widgets' table's order),
    // the week numbers while shown, the caption.
    QWindow *window() const override { return table()->window(); }
    QAccessibleInterface *parent() const override { return accessibleParent(table()); }
    // 56 children with week numbers (7 + 42 + 6 + 1), 50 without. The caption is the last in both
    // cases.
    int childCount() const override { return Headers + Days + (weeksShown() ? Weeks : 0) + 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index < Headers)
            return part(TablePart::ColumnHeader, index);
        if (index < Headers + Days)
            return day(index - Headers);
        if (weeksShown() && index < Headers + Days + Weeks)
            return part(TablePart::WeekNumber, index - Headers - Days);
        // What is left is the caption: child 49 while the week numbers are hidden, child 55 while
        // they are shown.
        return part(TablePart::Caption, 0);
    }
    // The reverse of child(), and the two must be changed together. A week number that is hidden
    // counts as no child, although its interface may still exist from when it was shown.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Tested before the cast below, which takes the child for one of the table's own parts.
        if (!child || child->parent() != this)
            return -1;
        const auto *p = static_cast<const TablePart *>(child);
        switch (p->kind()) {
        case TablePart::ColumnHeader:
            return p->index();
        case TablePart::Day:
            return Headers + p->index();
        case TablePart::WeekNumber:
            return weeksShown() ? Headers + Days + p->index() : -1;
        case TablePart::Caption:
            return childCount() - 1;
        }
        return -1;
    }
    // The point comes in screen coordinates and is brought into the item's own before the
    // rectangles are tried. Headers and days are found; elsewhere in the table the answer is null.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPointF local = table()->mapFromGlobal(QPointF(x, y));
        for (int c = 0; c < Headers; ++c) {
            if (table()->headerRect(c).contains(local))
                return part(TablePart::ColumnHeader, c);
        }
        const int index = table()->indexAt(local.x(), local.y());
        return index >= 0 ? day(index) : nullptr;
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
        s.focusable = true;
        s.focused = table()->hasActiveFocus();
        return s;
    }
    QRect rect() const override { return globalRect(table(), QRectF(0, 0, table()->width(), table()->height())); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleObject::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return part(TablePart::Caption, 0); }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= DayTable::Rows || column < 0 || column >= DayTable::Columns)
            return nullptr;
        return day(row * DayTable::Columns + column);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        // The current day is the one selected cell, found by its distance from the first day
        // shown: with 28 September first, 15 October is cell 17. A date on another page gives a
        // number below 0 or above 41, for which day() returns null and the list stays empty.
        const int current = model() ? model()->firstShown().daysTo(model()->currentDate()) : -1;
        QAccessibleInterface *cell = day(int(current));
        return cell ? QList<QAccessibleInterface *>{cell} : QList<QAccessibleInterface *>{};
    }
    QString columnDescription(int column) const override
    {
        return model() && column >= 0 && column < Headers ? model()->longDayNames().value(column) : QString();
    }
    QString rowDescription(int row) const override
    {
        if (!weeksShown() || !model() || row < 0 || row >= Weeks)
            return {};
        // Looked up under the calendar's translation context, not one of this class: context and
        // text together are the key into the catalog, so changing either one loses the
        // translation.
        return QCoreApplication::translate("Kalendo::MonthCalendar", "Week %1").arg(model()->weekNumbers().value(row).toInt());
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return DayTable::Columns; }
    int rowCount() const override { return DayTable::Rows; }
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

private:
    // Mutable because the const queries of the interface make parts on first use. The braces start
    // each id at 0, which part() reads as not made yet.
    mutable std::array<QAccessible::Id, Headers + Days + Weeks + 1> m_ids{};
};

bool TablePart::isValid() const
{
    return m_table->isValid();
}

QWindow *TablePart::window() const
{
    return m_table->window();
}

QAccessibleInterface *TablePart::parent() const
{
    return m_table;
}

QAccessibleInterface *TablePart::table() const
{
    return m_table;
}

QString TablePart::text(QAccessible::Text t) const
{
    // A table may stand without a model. Its parts still exist then, but have no names.
    MonthModel *model = m_table->model();
    if (!model)
        return {};
    switch (m_kind) {
    case ColumnHeader:
        return t == QAccessible::Name ? model->longDayNames().value(m_index) : QString();
    case Day:
        if (t == QAccessible::Name)
            return model->accessibleName(m_index);
        if (t == QAccessible::Description)
            return model->accessibleDescription(m_index);
        return {};
    case WeekNumber:
        return t == QAccessible::Name ? m_table->rowDescription(m_index) : QString();
    case Caption:
        return t == QAccessible::Name ? m_table->table()->title() : QString();
    }
    return {};
}

QAccessible::State TablePart::state() const
{
    QAccessible::State s;
    const DayTable *table = m_table->table();
    // The interface of a week number is kept once made, so after the column is hidden its state
    // has to say that it cannot be seen.
    s.invisible = !table->isVisible() || !table->window() || (m_kind == WeekNumber && !table->showWeekNumbers());
    if (m_kind == Day) {
        MonthModel *model = m_table->model();
        const bool current = model && model->firstShown().addDays(m_index) == model->currentDate();
        // Closed or out of bounds, as the Widgets grid says it; still selectable, so a reader can go and hear why.
        s.disabled = model && !model->day(m_index).selectable;
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        // Cells are no items and take no focus of their own: the focus of the whole table is
        // reported on the current day.
        s.focused = current && table->hasActiveFocus();
    }
    return s;
}

QRect TablePart::rect() const
{
    const DayTable *table = m_table->table();
    switch (m_kind) {
    case ColumnHeader:
        return globalRect(table, table->headerRect(m_index));
    case Day:
        return globalRect(table, table->cellRect(m_index));
    case WeekNumber:
        return globalRect(table, table->weekNumberRect(m_index));
    case Caption:
        break;
    }
    // The table draws no caption, so that part has a name but no rectangle.
    return {};
}

QList<QAccessibleInterface *> TablePart::columnHeaderCells() const
{
    return {m_table->part(ColumnHeader, columnIndex())};
}

QList<QAccessibleInterface *> TablePart::rowHeaderCells() const
{
    if (!m_table->weeksShown())
        return {};
    return {m_table->part(WeekNumber, rowIndex())};
}

// Goes the same way as a mouse click: the model's current date is set, and the repaint and the
// events follow from its signal. Other action names, and parts that are no days, do nothing.
void TablePart::doAction(const QString &name)
{
    MonthModel *model = m_table->model();
    if (m_kind == Day && name == pressAction() && model)
        model->setCurrentDate(model->firstShown().addDays(m_index));
}

// Null for other objects lets Qt go on to the next factory. Classes derived from DayTable are
// accepted too, since qobject_cast follows inheritance.
QAccessibleInterface *dayTableFactory(const QString &, QObject *object)
{
    if (auto *table = qobject_cast<DayTable *>(object))
        return new DayTableAccessible(table);
    return nullptr;
}

// The table's interface, only while a screen reader listens: making it costs.
DayTableAccessible *activeInterface(DayTable *table)
{
    if (!QAccessible::isActive())
        return nullptr;
    // The cast relies on dayTableFactory() answering for a DayTable, which the constructor sees to
    // by installing it.
    return static_cast<DayTableAccessible *>(QAccessible::queryAccessibleInterface(table));
}

} // namespace

DayTable::DayTable(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode(), and nothing would be seen.
    setFlag(ItemHasContents);
    // Tried for the most derived class first, before Qt Quick's factory answers for QQuickItem.
    QAccessible::installFactory(dayTableFactory);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    relayout();
}

void DayTable::setModel(MonthModel *model)
{
    if (model == m_model)
        return;
    // Cuts all connections from the old model to this table, the one for its destruction included;
    // otherwise its later changes would go on repainting and announcing here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &MonthModel::pageChanged, this, &DayTable::pageTurned);
        connect(model, &MonthModel::currentDateChanged, this, &DayTable::currentMoved);
        connect(model, &QAbstractItemModel::dataChanged, this, &DayTable::daysChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &DayTable::daysChanged);
        // The picture outlives the model, so it is drawn again to take the old days away.
        connect(model, &QObject::destroyed, this, [this] { repaint(); });
    }
    // The new model's day is taken over silently, so that the next move is compared with it and
    // not with a day of the old model.
    m_lastCurrent = currentIndex();
    emit modelChanged();
    emit pageChanged();
    repaint();
}

QString DayTable::title() const
{
    return m_model ? m_model->title() : QString();
}

void DayTable::setCellSize(qreal size)
{
    // Zero and negative sizes are refused because indexAt() divides by the cell size.
    if (size == m_cellSize || size <= 0)
        return;
    m_cellSize = size;
    relayout();
}

void DayTable::setHeaderHeight(qreal height)
{
    if (height == m_headerHeight || height < 0)
        return;
    m_headerHeight = height;
    relayout();
}

void DayTable::setPadding(qreal padding)
{
    if (padding == m_padding || padding < 0)
        return;
    m_padding = padding;
    relayout();
}

void DayTable::setShowWeekNumbers(bool show)
{
    if (show == m_showWeekNumbers)
        return;
    m_showWeekNumbers = show;
    relayout();
}

void DayTable::setMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    relayout();
}

void DayTable::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    // The fonts are only marked stale here. makeFonts() builds them at the next use and empties
    // the text caches with them, so several font changes before a frame cost one rebuild.
    m_fontsMade = false;
    emit looksChanged();
    repaint();
}

// The colour to change is passed by reference, so comparing, storing, announcing and repainting
// are written once for whichever colour it is. No layout is needed, as colours move nothing.
void DayTable::setColor(QColor &member, const QColor &color)
{
    if (color == member)
        return;
    member = color;
    emit looksChanged();
    repaint();
}

// Sizes the item to its content. With cells of 40, a header of 30, a padding of 10 and week
// numbers shown, the width is 20 + 40 + 280 = 340 and the height 20 + 30 + 240 = 290. Both are
// implicit, so a size set from outside still wins.
void DayTable::relayout()
{
    const qreal weeks = m_showWeekNumbers ? m_cellSize : 0;
    setImplicitSize(2 * m_padding + weeks + Columns * m_cellSize, 2 * m_padding + m_headerHeight + Rows * m_cellSize);
    emit layoutChanged();
    repaint();
}

QRectF DayTable::headerRect(int column) const
{
    if (column < 0 || column >= Columns)
        return {};
    const qreal weeks = m_showWeekNumbers ? m_cellSize : 0;
    // Mirrored, the columns start at the padding and run from right to left, with the week numbers
    // beyond them. With cells of 40, a padding of 10 and week numbers shown, column 0 stands at
    // 50, or at 250 when mirrored.
    const qreal x = m_padding + (m_mirrored ? (Columns - 1 - column) * m_cellSize : weeks + column * m_cellSize);
    return QRectF(x, m_padding, m_cellSize, m_headerHeight);
}

// Takes the header of the column, moves it down and stretches it from header height to cell
// height. With cells of 40, a header of 30 and a padding of 10, index 9 is column 2 of row 1: its
// top is 10 + 30 + 40 = 80 and its height 30 + 10 = 40.
QRectF DayTable::cellRect(int index) const
{
    if (index < 0 || index >= Rows * Columns)
        return {};
    return headerRect(index % Columns).translated(0, m_headerHeight + (index / Columns) * m_cellSize)
        .adjusted(0, 0, 0, m_cellSize - m_headerHeight);
}

QRectF DayTable::weekNumberRect(int row) const
{
    if (!m_showWeekNumbers || row < 0 || row >= Rows)
        return {};
    // The week numbers stand at the side where reading starts: before the first column, or right
    // of all seven when mirrored.
    const qreal x = m_padding + (m_mirrored ? Columns * m_cellSize : 0);
    return QRectF(x, m_padding + m_headerHeight + row * m_cellSize, m_cellSize, m_cellSize);
}

// The reverse of cellRect(), so a change in either has to be made in both. Header, week numbers
// and padding give -1. With cells of 40, a header of 30, a padding of 10 and week numbers shown,
// the point (135, 85) gives column int(85 / 40) = 2 and row int(45 / 40) = 1, index 9.
int DayTable::indexAt(qreal x, qreal y) const
{
    const qreal weeks = m_showWeekNumbers ? m_cellSize : 0;
    const qreal left = m_padding + (m_mirrored ? 0 : weeks);
    const qreal top = m_padding + m_headerHeight;
    // Tested before the divisions, since int() cuts towards zero and would put a point just left
    // of the grid into column 0. The right and bottom edges count as outside, or they would give
    // an eighth column or a seventh row.
    if (x < left || y < top || x >= left + Columns * m_cellSize || y >= top + Rows * m_cellSize)
        return -1;
    int column = int((x - left) / m_cellSize);
    if (m_mirrored)
        column = Columns - 1 - column;
    return int((y - top) / m_cellSize) * Columns + column;
}

int DayTable::indexOf(const QDateTime &date) const
{
    if (!m_model || !date.isValid())
        return -1;
    const qint64 index = m_model->firstShown().daysTo(fromQmlDate(date));
    // The range is tested on the 64-bit distance before it is narrowed, so a date far away cannot
    // wrap round into the page.
    return index >= 0 && index < Rows * Columns ? int(index) : -1;
}

// Gives -1 when the current day is not on the page. Without a model the invalid date leads to the
// same answer.
int DayTable::currentIndex() const
{
    return indexOf(m_model ? toQmlDate(m_model->currentDate()) : QDateTime());
}

// A copy of one day and its rectangle for QML, empty when there is no such cell. It does not
// follow later changes: after a turned page, new days or a new layout it has to be asked for
// again.
QVariantMap DayTable::cell(int index) const
{
    if (!m_model || index < 0 || index >= Rows * Columns)
        return {};
    const MonthModel::Day day = m_model->day(index);
    const QRectF r = cellRect(index);
    return {{QStringLiteral("date"), toQmlDate(day.date)},
            {QStringLiteral("day"), day.number},
            {QStringLiteral("inMonth"), day.inMonth},
            {QStringLiteral("selectable"), day.selectable},
            {QStringLiteral("marked"), day.marked},
            {QStringLiteral("note"), day.note},
            {QStringLiteral("isToday"), day.today},
            {QStringLiteral("isCurrent"), day.current},
            {QStringLiteral("accessibleName"), m_model->accessibleName(index)},
            {QStringLiteral("accessibleDescription"), m_model->accessibleDescription(index)},
            {QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("width"), r.width()},
            {QStringLiteral("height"), r.height()}};
}

// The flag tells updatePolish() to draw, polish() gets that called before the next frame, and
// update() gets updatePaintNode() called to take up the new image. All three are needed. Several
// calls before one frame still lead to a single drawing.
void DayTable::repaint()
{
    m_imageDirty = true;
    polish();
    update();
}

void DayTable::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The image is drawn in the item's own coordinates, so moving the item needs no new one.
    if (newGeometry.size() != oldGeometry.size())
        repaint();
}

void DayTable::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Drawn again for another screen's pixel ratio.
    if ((change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) && window()
        && !qFuzzyCompare(m_image.devicePixelRatio(), window()->effectiveDevicePixelRatio()))
        repaint();
}

void DayTable::updatePolish()
{
    // Without a window there is no pixel ratio to draw for. The flag stays set, so the drawing is
    // put off and not lost.
    if (!m_imageDirty || !window())
        return;
    m_imageDirty = false;
    const qreal dpr = window()->effectiveDevicePixelRatio();
    // The image holds device pixels: an item of 340 by 290 at a ratio of 1.5 needs 510 by 435.
    const QSize pixels = (size() * dpr).toSize();
    if (pixels.isEmpty()) {
        m_image = QImage();
    } else {
        if (m_image.size() != pixels)
            m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is made, so that paint() can work in the item's coordinates at
        // each ratio.
        m_image.setDevicePixelRatio(dpr);
        // The buffer is reused while its size stays the same, and a new one starts with undefined
        // content; the old page has to be wiped in either case.
        m_image.fill(Qt::transparent);
        QPainter painter(&m_image);
        paint(&painter);
    }
    // Counted up for an emptied image too. updatePaintNode() compares this number with the one its
    // texture was made from.
    ++m_imageVersion;
}

// May run on the render thread, but Qt Quick holds the GUI thread while it does, so m_image can be
// read without a lock. The old node is the one returned last time, or null.
QSGNode *DayTable::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_image.isNull()) {
        delete node;
        return nullptr;
    }
    // A new texture: a new node that owns it, as the old one owned the old texture.
    if (node && m_nodeVersion != m_imageVersion) {
        delete node;
        node = nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The texture then goes when the node is deleted, and no other code has to free it.
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_image));
        m_nodeVersion = m_imageVersion;
    }
    // Logical size, not pixels: 510 pixels at a ratio of 1.5 cover 340 units of the item.
    node->setRect(QRectF(QPointF(0, 0), m_image.deviceIndependentSize()));
    return node;
}

// Lays a text out once for each font slot and keeps it. The reference points into the cache, which
// makeFonts() empties, so it must not be held across a change of font.
const QStaticText &DayTable::staticText(const QString &text, int font)
{
    auto found = m_texts[font].find(text);
    if (found == m_texts[font].end()) {
        QStaticText laidOut(text);
        // Otherwise Qt guesses the format, and a text that looks like markup would be read as rich
        // text.
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out now, so that headerNames() and paint() can measure the text before it is drawn.
        laidOut.prepare(QTransform(), m_fonts[font]);
        found = m_texts[font].insert(text, laidOut);
    }
    return *found;
}

void DayTable::makeFonts()
{
    // Days: marked (bold, underlined) | closed (struck through) << 1; then the headers' bold.
    for (int f = 0; f <= HeaderFont; ++f) {
        m_fonts[f] = m_font;
        // Slot 1 is bold and underlined, slot 2 struck through, slot 3 all three. The header slot
        // is bold alone, so it is tested by itself and not by the bits of its number.
        m_fonts[f].setBold(f & 1 || f == HeaderFont);
        m_fonts[f].setUnderline(f & 1 && f != HeaderFont);
        m_fonts[f].setStrikeOut(f & 2 && f != HeaderFont);
        // A style's font may leave its size unresolved: a painter would then fill it in from its device's
        // default font, and the days would be drawn smaller than the style's text.
        m_fonts[f].setResolveMask(QFont::AllPropertiesResolved);
        // All that was measured or looked up with the old font goes. The empty raw font is
        // invalid, which makes number() fetch a new one.
        m_texts[f].clear();
        m_numbers[f].clear();
        m_digits[f].clear();
        m_rawFonts[f] = QRawFont();
    }
    m_fontsMade = true;
}

// Needs a model: both callers, layOutTexts() and paint(), test for one first. The names are
// exchanged as a set, so one that is too wide brings narrow names to all seven columns.
QStringList DayTable::headerNames()
{
    if (!m_fontsMade)
        makeFonts();
    const QStringList names = m_model->dayNames();
    // Some languages' short names are whole words (Persian, Arabic): where one overruns its column, the narrow
    // ones. Measured as laid out for drawing, so each name is shaped once.
    if (std::any_of(names.cbegin(), names.cend(),
                    [&](const QString &name) { return staticText(name, HeaderFont).size().width() > m_cellSize; }))
        return m_model->narrowDayNames();
    return names;
}

// The sum is a slot number for makeFonts(): a marked and closed day of the month gives 1 + 2 = 3.
// A day outside the month is not struck through even when closed, as it is grey already.
int DayTable::dayFont(const MonthModel::Day &day)
{
    // Marked days are bold and underlined; closed days struck through.
    return (day.marked ? 1 : 0) | (!day.selectable && day.inMonth ? 2 : 0);
}

// By now QML has set the first properties, so the texts can be laid out while the item loads and
// not during the first frame.
void DayTable::componentComplete()
{
    QQuickItem::componentComplete();
    layOutTexts();
}

void DayTable::layOutTexts()
{
    if (!m_model)
        return;
    // The headers come first because headerNames() makes the fonts that number() below needs.
    for (const QString &name : headerNames())
        staticText(name, HeaderFont);
    for (int i = 0; i < Rows * Columns; ++i) {
        const MonthModel::Day day = m_model->day(i);
        // The same choice as in paint(): glyphs where the number has them, a laid-out text
        // otherwise. A change there belongs here too, or the wrong texts are prepared.
        if (number(day.number, dayFont(day)).glyphs.isEmpty())
            staticText(day.number, dayFont(day));
    }
}

// Digits join nothing and the days' numbers are few: their glyphs are looked up, not shaped, each digit
// once, and stand at whole pixels, so each is rasterised once; this spares a page's first drawing most of
// its work.
const DayTable::Number &DayTable::number(const QString &text, int font)
{
    auto found = m_numbers[font].find(text);
    if (found != m_numbers[font].end())
        return *found;
    Number number;
    if (!m_rawFonts[font].isValid())
        m_rawFonts[font] = QRawFont::fromFont(m_fonts[font]);
    const QRawFont &raw = m_rawFonts[font];
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal x = 0;
    for (const QChar c : text) {
        // A single character that is no digit this font can draw sends the whole text to
        // staticText(). The empty entry is stored as well, so the next call gets its answer from
        // the first lookup and does not try again.
        if (!raw.isValid() || !c.isDigit() || c.isSurrogate() || !raw.supportsCharacter(c))
            return *m_numbers[font].insert(text, {});
        auto digit = m_digits[font].find(c.unicode());
        if (digit == m_digits[font].end()) {
            const quint32 glyph = raw.glyphIndexesForString(QString(c)).value(0);
            digit = m_digits[font].insert(c.unicode(), {glyph, raw.advancesForGlyphIndexes({glyph}).value(0).x()});
        }
        glyphs.append(digit->glyph);
        // Only the place is rounded; the sum runs on unrounded, so errors do not add up. With an
        // advance of 7.4 the second digit stands at 7 and the width becomes 14.8. A glyph's place
        // is on the baseline, so the ascent makes the run start at its top left corner.
        positions.append(QPointF(std::round(x), raw.ascent()));
        x += digit->advance;
    }
    number.glyphs.setRawFont(raw);
    number.glyphs.setGlyphIndexes(glyphs);
    number.glyphs.setPositions(positions);
    // A raw font knows glyphs but no lines, so underline and strike-out are passed on to the run.
    number.glyphs.setUnderline(m_fonts[font].underline());
    number.glyphs.setStrikeOut(m_fonts[font].strikeOut());
    number.size = QSizeF(x, raw.ascent() + raw.descent());
    return *m_numbers[font].insert(text, number);
}

void DayTable::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_cellColor);
    // The background is drawn even without a model; such a table is an empty rounded panel.
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 2, 2);
    if (!m_model)
        return;

    if (!m_fontsMade)
        makeFonts();
    // Qt 6.4 draws a static text's underline and strike-out at doubled offsets under a scaled painter
    // (HiDPI): there every text is drawn as plain text, in the same place.
    const bool scaled = !qFuzzyCompare(m_image.devicePixelRatio(), 1.0);
    // Centres a text in its box and rounds to whole pixels, which keeps the glyphs sharp: a width
    // of 15 in a cell from 130 to 170 starts at 142.5, rounded to 143. Glyph runs are tried first,
    // but only at a ratio of 1.
    const auto draw = [&](const QRectF &box, const QString &text, int font) {
        if (!scaled) {
            const Number &n = number(text, font);
            if (!n.glyphs.isEmpty()) {
                const QPointF at(std::round(box.center().x() - n.size.width() / 2),
                                 std::round(box.center().y() - n.size.height() / 2));
                painter->drawGlyphRun(at, n.glyphs);
                return;
            }
        }
        // The font has to be the one the static text was prepared with, or Qt lays it out again
        // while drawing.
        painter->setFont(m_fonts[font]);
        const QStaticText &laidOut = staticText(text, font);
        const QSizeF size = laidOut.size();
        const QPointF at(std::round(box.center().x() - size.width() / 2), std::round(box.center().y() - size.height() / 2));
        // drawText() takes the baseline and drawStaticText() the top left corner, so the ascent is
        // added here to put both at the same height.
        if (scaled)
            painter->drawText(at + QPointF(0, QFontMetricsF(m_fonts[font], painter->device()).ascent()), text);
        else
            painter->drawStaticText(at, laidOut);
    };

    painter->setPen(m_dayColor);
    const QStringList names = headerNames();
    for (int c = 0; c < Columns; ++c)
        draw(headerRect(c), names.value(c), HeaderFont);

    if (m_showWeekNumbers) {
        const QVariantList weeks = m_model->weekNumbers();
        painter->setOpacity(0.75);
        for (int r = 0; r < Rows; ++r)
            draw(weekNumberRect(r), QLocale().toString(weeks.value(r).toInt()), 0);
        // Set back, or the days drawn next would be faint as well.
        painter->setOpacity(1);
    }

    for (int i = 0; i < Rows * Columns; ++i) {
        const MonthModel::Day day = m_model->day(i);
        const QRectF r = cellRect(i);
        // Each cell is drawn from the bottom up: the fill of the current day, the frame of today,
        // then the number. In another order the fill would cover the other two.
        if (day.current) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_highlightColor);
            painter->drawRoundedRect(r, 2, 2);
        }
        if (day.today) {
            // A two-pixel frame inside the cell.
            painter->setPen(QPen(day.current ? m_highlightedTextColor : m_highlightColor, 2));
            painter->setBrush(Qt::NoBrush);
            // Half of the pen lies on each side of the line: one pixel inwards, a line two wide
            // ends just at the cell's edge.
            painter->drawRoundedRect(r.adjusted(1, 1, -1, -1), 1, 1);
        }
        // Grey outside the month and on days that cannot be chosen.
        painter->setPen(day.current ? m_highlightedTextColor
                                    : (day.inMonth && day.selectable) ? m_dayColor : m_greyColor);
        draw(r, day.number, dayFont(day));
    }
}

void DayTable::mousePressEvent(QMouseEvent *event)
{
    m_pressedIndex = indexAt(event->position().x(), event->position().y());
    // A press beside the days is refused and goes on to the items underneath.
    event->setAccepted(m_pressedIndex >= 0);
}

void DayTable::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().x(), event->position().y());
    // A pick needs press and release on the same day, so dragging away before letting go cancels
    // it.
    if (index >= 0 && index == m_pressedIndex && m_model)
        m_model->setCurrentDate(m_model->firstShown().addDays(index));
    m_pressedIndex = -1;
}

void DayTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().x(), event->position().y());
    if (index < 0 || !m_model) {
        event->ignore();
        return;
    }
    // The release that ends the double click finds no pressed day and does not pick a second time.
    m_pressedIndex = -1;
    // Worked out before the current date is set: if that turns the page, the same index stands for
    // another day. The signal comes last, so its listeners meet a model that already has the date.
    const QDate date = m_model->firstShown().addDays(index);
    m_model->setCurrentDate(date);
    emit dayDoubleClicked(toQmlDate(date));
}

void DayTable::hoverEnterEvent(QHoverEvent *event)
{
    hoverMoveEvent(event);
}

void DayTable::hoverMoveEvent(QHoverEvent *event)
{
    // A move inside the same day asks the model nothing.
    const int index = indexAt(event->position().x(), event->position().y());
    if (index != m_hoveredIndex)
        setHoveredIndex(index);
}

void DayTable::hoverLeaveEvent(QHoverEvent *)
{
    setHoveredIndex(-1);
}

// Index and note are announced apart, each only when it differs: moving between two days without
// notes sends the index alone. The note is read even for an unchanged index, because daysChanged()
// calls with the same one.
void DayTable::setHoveredIndex(int index)
{
    if (index != m_hoveredIndex) {
        m_hoveredIndex = index;
        emit hoveredIndexChanged();
    }
    const QString note = m_model && index >= 0 ? m_model->day(index).note : QString();
    if (note == m_hoveredNote)
        return;
    m_hoveredNote = note;
    emit hoveredNoteChanged();
}

void DayTable::focusInEvent(QFocusEvent *)
{
    // A screen reader follows the current day, not the table around it.
    if (DayTableAccessible *iface = activeInterface(this)) {
        if (QAccessibleInterface *cell = iface->day(currentIndex())) {
            QAccessibleEvent event(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
            return;
        }
        // The current day is not on this page, so the table itself is announced.
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void DayTable::focusOutEvent(QFocusEvent *)
{
    if (DayTableAccessible *iface = activeInterface(this)) {
        if (QAccessibleInterface *cell = iface->day(currentIndex())) {
            // The event says which flag has changed, not its new value; a reader asks the cell's
            // state() for that.
            QAccessible::State focused;
            focused.focused = true;
            QAccessibleStateChangeEvent event(cell, focused);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void DayTable::daysChanged()
{
    repaint();
    // The mouse may rest on a day whose note has just changed; asking again with the same index
    // brings the new note.
    if (m_hoveredIndex >= 0)
        setHoveredIndex(m_hoveredIndex);
}

void DayTable::currentMoved()
{
    repaint();
    const int previous = m_lastCurrent;
    m_lastCurrent = currentIndex();
    // Compared by cell, not by date. If a turned page puts the new date in the old cell, the
    // selected cell is the same one, and pageTurned() reports its new name.
    if (previous == m_lastCurrent)
        return;
    if (DayTableAccessible *iface = activeInterface(this)) {
        QAccessible::State selection;
        selection.selected = true;
        // One cell has lost the selection and the other gained it, and both get the same event. An
        // index of -1 gives no cell and is passed over.
        for (int index : {previous, m_lastCurrent}) {
            if (QAccessibleInterface *cell = iface->day(index)) {
                QAccessibleStateChangeEvent event(cell, selection);
                QAccessible::updateAccessibility(&event);
            }
        }
        QAccessibleInterface *cell = iface->day(m_lastCurrent);
        // Only while the table has the focus: a date set from elsewhere must not pull the reader
        // away from where the user is.
        if (cell && hasActiveFocus()) {
            QAccessibleEvent event(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void DayTable::pageTurned()
{
    emit pageChanged();
    repaint();
    if (DayTableAccessible *iface = activeInterface(this)) {
        // The same 42 cells now stand for other days.
        QAccessibleTableModelChangeEvent reset(iface, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        // The cells' interfaces are kept from page to page, so besides the reset each one is told
        // that its name and description are new. Those are read from the model when asked for.
        for (int i = 0; i < Rows * Columns; ++i) {
            QAccessibleEvent name(iface->day(i), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
            QAccessibleEvent description(iface->day(i), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&description);
        }
        // The caption's name is the title, which goes with the page.
        QAccessibleEvent caption(iface->caption(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&caption);
    }
}

} // namespace Kalendo
