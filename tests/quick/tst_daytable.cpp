// The calendar's day table as a screen reader meets it, through the accessibility interfaces the
// platform's bridge reads: the table, its headers, week numbers, caption and day cells (which have no
// item of their own). Today is 10 December 2026, en_US. (The change events reach no one offscreen:
// Qt sends them only while a platform bridge is active; atspi/quick_order follows the moves live.)
// Also the size the days are drawn at.
#include "platform/Clock.h"
#include "quick/DayTable.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

const char *const form = R"(
import QtQuick
import Kalendo
Window {
    width: 400; height: 420
    property alias popup: popup
    CalendarPopup {
        id: popup
        closedWeekdays: 64
        markedDates: { "2026-12-25": "Christmas Day" }
        showWeekNumbers: true
    }
}
)";

} // namespace

class tst_DayTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tableShape();
    void cellsSayTheirDays();
    void pressSelectsADay();
    void movesAreFollowed();
    void pageTurnKeepsTheCells();
    void textTakesTheFontsSize_data();
    void textTakesTheFontsSize();

private:
    QAccessibleInterface *table() const { return QAccessible::queryAccessibleInterface(m_table); }
    QAccessibleInterface *cellAt(int row, int column) const { return table()->tableInterface()->cellAt(row, column); }
    void key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &release);
    }
    QObject *popup() const { return m_window->property("popup").value<QObject *>(); }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    Kalendo::DayTable *m_table = nullptr;
};

void tst_DayTable::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Kalendo::Clock::pin(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    m_engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
}

void tst_DayTable::init()
{
    QQmlComponent component(&m_engine);
    component.setData(form, QUrl());
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QMetaObject::invokeMethod(popup(), "openOn", Q_ARG(QVariant, QVariant(QDate(2026, 12, 10).startOfDay())));
    QTRY_VERIFY(popup()->property("opened").toBool());
    auto *content = popup()->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    m_table = content->findChild<Kalendo::DayTable *>(QStringLiteral("dayTable"));
    QVERIFY(m_table);
    QTRY_VERIFY(m_table->hasActiveFocus());
}

void tst_DayTable::cleanup()
{
    m_table = nullptr;
    m_window.reset();
}

void tst_DayTable::tableShape()
{
    QAccessibleInterface *t = table();
    QVERIFY(t);
    QCOMPARE(t->role(), QAccessible::Table);
    QCOMPARE(t->text(QAccessible::Name), QStringLiteral("December 2026"));
    QAccessibleTableInterface *grid = t->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 7);
    QCOMPARE(grid->caption()->text(QAccessible::Name), QStringLiteral("December 2026"));
    QCOMPARE(grid->columnDescription(0), QStringLiteral("Sunday"));
    QCOMPARE(grid->columnDescription(6), QStringLiteral("Saturday"));
    QCOMPARE(grid->rowDescription(0), QStringLiteral("Week 49"));
    // Every child knows its place and its parent; headers first, then the days row by row.
    QCOMPARE(t->childCount(), 7 + 42 + 6 + 1);
    for (int i = 0; i < t->childCount(); ++i) {
        QAccessibleInterface *child = t->child(i);
        QVERIFY2(child && child->isValid(), qPrintable(QString::number(i)));
        QCOMPARE(t->indexOfChild(child), i);
        QCOMPARE(child->parent(), t);
    }
    QCOMPARE(t->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(t->child(0)->text(QAccessible::Name), QStringLiteral("Sunday"));
    QCOMPARE(t->child(7), cellAt(0, 0));
    QCOMPARE(t->child(7 + 42)->role(), QAccessible::RowHeader);
    // The week numbers leave the table with their column.
    m_table->setShowWeekNumbers(false);
    QCOMPARE(t->childCount(), 7 + 42 + 1);
    QCOMPARE(grid->rowDescription(0), QString());
    QVERIFY(cellAt(0, 0)->tableCellInterface()->rowHeaderCells().isEmpty());
}

void tst_DayTable::cellsSayTheirDays()
{
    // The page starts on Sunday 29 November; today is at row 1, column 4.
    QAccessibleInterface *today = cellAt(1, 4);
    QVERIFY(today);
    QCOMPARE(today->role(), QAccessible::Cell);
    QCOMPARE(today->text(QAccessible::Name), QStringLiteral("Thursday, December 10, 2026"));
    QCOMPARE(today->text(QAccessible::Description), QStringLiteral("today"));
    QVERIFY(today->state().selected);
    QVERIFY(today->state().focused);
    QVERIFY(!today->state().invisible);
    QCOMPARE(table()->tableInterface()->selectedCells(), QList<QAccessibleInterface *>{today});
    QAccessibleTableCellInterface *place = today->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), 1);
    QCOMPARE(place->columnIndex(), 4);
    QCOMPARE(place->table(), table());
    QCOMPARE(place->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Thursday"));
    QCOMPARE(place->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Week 50"));

    QAccessibleInterface *christmas = cellAt(3, 5);
    QCOMPARE(christmas->text(QAccessible::Name), QStringLiteral("Friday, December 25, 2026"));
    QCOMPARE(christmas->text(QAccessible::Description), QStringLiteral("Christmas Day; marked"));
    QVERIFY(!christmas->state().selected);
    QVERIFY(!christmas->state().focused);
    QCOMPARE(cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Sunday, November 29, 2026"));
    // A day that may not be chosen reads so, as on the Widgets grid; a reader can still move there.
    QVERIFY(cellAt(1, 0)->state().disabled);
    QVERIFY(cellAt(1, 0)->state().selectable);
    QVERIFY(!today->state().disabled);
    QVERIFY(!christmas->state().disabled);

    // Where a cell is drawn is where a reader finds it.
    const QRect box = christmas->rect();
    QVERIFY(table()->rect().contains(box));
    QCOMPARE(box.size(), QSizeF(m_table->cellSize(), m_table->cellSize()).toSize());
    QCOMPARE(table()->childAt(box.center().x(), box.center().y()), christmas);
    QCOMPARE(table()->childAt(cellAt(0, 6)->rect().center().x(), cellAt(0, 6)->rect().center().y()), cellAt(0, 6));

    // Closed, the popup hides its cells.
    QMetaObject::invokeMethod(popup(), "close");
    QTRY_VERIFY(!popup()->property("visible").toBool());
    QVERIFY(today->state().invisible);
}

void tst_DayTable::pressSelectsADay()
{
    QAccessibleInterface *christmas = cellAt(3, 5);
    QAccessibleActionInterface *action = christmas->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(popup()->property("currentDate").toDateTime().date(), QDate(2026, 12, 25));
    QVERIFY(christmas->state().selected);
    QVERIFY(!cellAt(1, 4)->state().selected);
}

void tst_DayTable::movesAreFollowed()
{
    key(Qt::Key_Right);
    QCOMPARE(popup()->property("currentDate").toDateTime().date(), QDate(2026, 12, 11));
    QVERIFY(cellAt(1, 5)->state().focused);
    QVERIFY(cellAt(1, 5)->state().selected);
    QVERIFY(!cellAt(1, 4)->state().focused);
    QVERIFY(!cellAt(1, 4)->state().selected);
    // The table's focus is the day's: none while the year is edited.
    m_table->setFocus(false);
    QVERIFY(!cellAt(1, 5)->state().focused);
    QVERIFY(cellAt(1, 5)->state().selected);
}

void tst_DayTable::pageTurnKeepsTheCells()
{
    QAccessibleInterface *first = cellAt(0, 0);
    key(Qt::Key_PageDown);
    QCOMPARE(table()->text(QAccessible::Name), QStringLiteral("January 2027"));
    QCOMPARE(table()->tableInterface()->caption()->text(QAccessible::Name), QStringLiteral("January 2027"));
    // The same cells now stand for January's page, which starts on Sunday 27 December.
    QCOMPARE(cellAt(0, 0), first);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Sunday, December 27, 2026"));
    QCOMPARE(cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Sunday, January 3, 2027"));
    QVERIFY(cellAt(2, 0)->state().selected);
    QCOMPARE(cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("Sunday, January 10, 2027"));
}

QTEST_MAIN(tst_DayTable)
#include "tst_daytable.moc"

void tst_DayTable::textTakesTheFontsSize_data()
{
    QTest::addColumn<bool>("sizeResolved");
    QTest::newRow("size set") << true;
    // As some styles hand it on (Material, Universal): a painter would take its device's default size.
    QTest::newRow("size left unresolved") << false;
}

void tst_DayTable::textTakesTheFontsSize()
{
    QFETCH(bool, sizeResolved);
    QFont font = m_table->font();
    font.setPixelSize(24);
    if (!sizeResolved)
        font.setResolveMask(font.resolveMask() & ~QFont::SizeResolved);
    m_table->setFont(font);
    m_table->setCellSize(40);
    QTRY_COMPARE(m_table->width() >= 7 * 40, true);
    const QImage image = m_window->grabWindow();
    // The rows with ink in a box: the text's height, give or take antialiasing.
    const auto inkedRows = [&](const QRectF &box) {
        const QRect r = m_table->mapRectToScene(box).toRect().adjusted(2, 2, -2, -2);
        const QRgb background = image.pixel(r.topLeft());
        int rows = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (qAbs(qGray(image.pixel(x, y)) - qGray(background)) > 96) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    QFont resolved = font;
    resolved.setResolveMask(QFont::AllPropertiesResolved);
    QFont bold = resolved;
    bold.setBold(true);
    const int day = inkedRows(m_table->cellRect(m_table->indexOf(QDate(2026, 12, 28).startOfDay())));
    const qreal digits = QFontMetricsF(resolved).tightBoundingRect(QStringLiteral("28")).height();
    QVERIFY2(qAbs(day - digits) <= 2, qPrintable(QStringLiteral("%1 rows inked, the digits are %2 high").arg(day).arg(digits)));
    const int header = inkedRows(m_table->headerRect(0));
    const qreal sunday = QFontMetricsF(bold).tightBoundingRect(QStringLiteral("Sun")).height();
    QVERIFY2(qAbs(header - sunday) <= 2, qPrintable(QStringLiteral("%1 rows inked, \"Sun\" is %2 high").arg(header).arg(sunday)));
}
