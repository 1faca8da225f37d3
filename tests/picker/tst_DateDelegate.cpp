// Dates in item views and mapped forms: what the delegate shows, and what reaches a real SQLite file
// when a user edits with the keyboard (NULL kept, junk kept out, days kept in clock-change gaps).
#include "PickerTestSupport.h"

#include "common/TestSupport.h"
#include "picker/DateDelegate.h"
#include "platform/Clock.h"

#include <QAction>
#include <QFile>
#include <QTimeZone>
#include "picker/hvDatePicker_p.h"
#include <QDataWidgetMapper>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#ifdef KALENDO_HAVE_SQL
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include "picker/SqlRefusalReason.h"
#endif

#include <ctime>
#include <memory>

using namespace Kalendo;
using namespace PickerTest;

namespace {

// The open editor's line edit; a closed one waits hidden for its deletion.
QLineEdit *cellText(QAbstractItemView &view)
{
    // The search covers the whole widget tree under the view, so the line edit is found although
    // it sits inside a larger editor widget. With two visible editors the first in child order
    // would win; the tests here work with one open cell at a time.
    for (QLineEdit *edit : view.findChildren<QLineEdit *>(QStringLiteral("dateText"))) {
        if (edit->isVisible())
            return edit;
    }
    // Null doubles as "no editor is open": the tests poll !cellText(view) to learn that an editor
    // has closed.
    return nullptr;
}

// Opens the editor on \a index as a user does, with F2.
QLineEdit *openEditor(QTableView &view, const QModelIndex &index)
{
    // F2 edits the current cell, so the index has to be made current first. Moving it away from
    // another cell also closes an ordinary editor there, which may commit or report its text.
    view.setCurrentIndex(index);
    view.setFocus();
    // Sent to the viewport, the key press travels up to the view, whose edit-key trigger opens the
    // editor. If the view declines to edit, cellText() finds nothing and the caller gets null,
    // which the tests check with QVERIFY before going on.
    QTest::keyClick(view.viewport(), Qt::Key_F2);
    QLineEdit *edit = cellText(view);
    if (edit)
        edit->setFocus();
    return edit;
}

// Replaces the whole text through key events, so the box sees a user's edit and not a setText()
// from code. An empty text sends just the Delete, which leaves the box empty; the tests for NULL
// rely on that. Nothing is ended here: the caller still has to send Return, Tab or Escape, or move
// the focus.
void retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Goes by the object name of an action attached to the box, which is how a refused text shows up
// in these tests. It tells that a mark is there, not why; the reason is in the mark's or the box's
// tool tip.
bool hasMark(const QLineEdit *edit)
{
    const QList<QAction *> actions = edit->actions();
    return std::any_of(actions.begin(), actions.end(),
                       [](const QAction *a) { return a->objectName() == QLatin1String("typingMark"); });
}

//! A shown view on \a rows empty cells of one column, \a delegate on all.
struct ItemTable {
    // Neither the model nor the delegate passes to the view: setItemDelegate() takes no ownership.
    // Callers therefore declare the delegate before the table, so that it outlives the view using
    // it.
    ItemTable(int rows, QAbstractItemDelegate *delegate)
        : model(rows, 1)
    {
        view.setModel(&model);
        view.setItemDelegate(delegate);
        view.show();
    }
    // Declared before the view, so it is destroyed after it and the view does not lose its model
    // while still alive.
    QStandardItemModel model;
    QTableView view;
};

#ifdef KALENDO_HAVE_SQL
//! An SQLite file open on a connection of its own for one scope.
struct SqlFile {
    // The counter gives every instance a connection name of its own ("file1", then "file2"),
    // because addDatabase() with a name in use replaces that connection. Two objects may thus open
    // the same path one after the other. A failed open is just a warning here; the next exec()
    // then returns false and fails the test's QVERIFY.
    explicit SqlFile(const QString &path)
        : connection(QStringLiteral("file%1").arg(++count))
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            qWarning("cannot open %ls: %ls", qUtf16Printable(path), qUtf16Printable(db.lastError().text()));
    }
    // The order matters: Qt complains that a connection is still in use if a QSqlDatabase handle
    // on it is alive when it is removed, so the member is overwritten with an empty handle first.
    // Models and queries on this connection must be gone by then too, which is why the tests
    // declare them after the SqlFile.
    ~SqlFile()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    bool exec(const QString &sql) { return QSqlQuery(db).exec(sql); }
    //! The first column of the first row; an invalid QVariant when the query fails or finds nothing.
    QVariant value(const QString &sql)
    {
        // A stored NULL also comes back as a null QVariant, so isNull() on the result does not
        // tell NULL from a missing row or a failed query. Where that matters, ask for
        // typeof(column) as well, as roundTripsThroughSqlite() does.
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    QString connection;
    QSqlDatabase db;
    // Shared by the instances of the whole program run and not reset, so a name is not used twice
    // even after its file was closed.
    static inline int count = 0;
};

//! Table t of \a file in a shown view, \a delegate on \a column.
struct SqlTable {
    // The strategy decides when an edit reaches the file: OnFieldChange at once, OnRowChange when
    // the row is left or submitted, OnManualSubmit not before submitAll(). The table name has to
    // be set before select(). The delegate serves one column; the others keep the view's default
    // delegate.
    SqlTable(SqlFile &file, QSqlTableModel::EditStrategy strategy, int column, QAbstractItemDelegate *delegate)
        : model(nullptr, file.db)
    {
        model.setTable(QStringLiteral("t"));
        model.setEditStrategy(strategy);
        model.select();
        view.setModel(&model);
        view.setItemDelegateForColumn(column, delegate);
        view.show();
    }
    // Destroyed after the view and, as long as the SqlFile was declared earlier in the test,
    // before the connection it reads from.
    QSqlTableModel model;
    QTableView view;
};
#endif

} // namespace

// Qt Test runs the private slots in the order declared, calling a test once per row of its _data()
// function and init() before each of these calls. The slots share the process's locale, time zone
// and pinned clock, plus one temporary directory, so a test that changes the locale or the zone
// has to put it back.
class TstDateDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void showsCellsInThePickerStyle_data();
    void showsCellsInThePickerStyle();
    void templatePickerSettingsReachTheEditor();
    void tablesFollowTheLocaleOrder();
    void escRevertsAndJunkStaysOut();
    void focusLeavingTheEditorCommits();
    void f4AndAltDownOpenTheDialogFromTheText_data();
    void f4AndAltDownOpenTheDialogFromTheText();
    void editingKeepsTheCellsForm_data();
    void editingKeepsTheCellsForm();
    void persistentEditorCommitsEveryEdit();
    void junkLeftByAClickIsTold();
    void templatePickerIsACopy();
#ifdef KALENDO_HAVE_SQL
    void formSavedUneditedKeepsTheFile_data();
    void formSavedUneditedKeepsTheFile();
    void mappedTimeStaysWithItsRecord();
    void mappedFormWritesWhatTheUserChanged_data();
    void mappedFormWritesWhatTheUserChanged();
    void roundTripsThroughSqlite_data();
    void roundTripsThroughSqlite();
    void refusedValueIsToldAndKept();
    void refusalCarriesTheModelsReason_data();
    void refusalCarriesTheModelsReason();
    void refusalTellsNoStaleReason();
    void escLeavesOtherUnsavedEditsAlone_data();
    void escLeavesOtherUnsavedEditsAlone();
    void mappedPickerCommitsAtOnce();
#endif

private:
#ifdef KALENDO_HAVE_SQL
    // One directory for the whole run, deleted together with the test object. Tests must therefore
    // use file names of their own, or remove the file first, since CREATE TABLE t fails in a file
    // that already has the table.
    QTemporaryDir m_dir;
#endif
};

void TstDateDelegate::initTestCase()
{
    // The texts expected below are month first and, in the delegate's default style, unpadded, as
    // en_US writes them. Set once here, not in init().
    KalendoTest::useLocale("en_US");
}

void TstDateDelegate::init()
{
    // 1 June 2024, 10:00. Relative words are read against this clock, so "tomorrow" gives 2 June
    // 2024 whatever day the tests run.
    Clock::pin(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
}

// Rows cover the kinds of value a model may hand over: real dates, ISO text as SQLite keeps it,
// and values that are no date. What cannot be read as a date has to be shown as it stands, so that
// a cell does not look empty while it holds something.
void TstDateDelegate::showsCellsInThePickerStyle_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("shown");

    QTest::newRow("null") << QVariant() << false << QString();
    QTest::newRow("null date") << QVariant(QDate()) << false << QString();
    QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << false << "1/5/2024";
    // The same value appears in two rows: without UseTime 15:05 is left out of the text, with it
    // the cell shows "1/5/2024 15:05".
    QTest::newRow("date time, no time") << QVariant(QDateTime(QDate(2024, 1, 5), QTime(15, 5))) << false << "1/5/2024";
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 1, 5), QTime(15, 5))) << true << "1/5/2024 15:05";
    QTest::newRow("iso text") << QVariant(QStringLiteral("2024-01-05")) << false << "1/5/2024";
    QTest::newRow("iso text with ms") << QVariant(QStringLiteral("2024-03-31T03:30:00.000")) << true
                                      << "3/31/2024 03:30";
    QTest::newRow("iso text, space") << QVariant(QStringLiteral("2024-03-31 03:30")) << true << "3/31/2024 03:30";
    QTest::newRow("junk text") << QVariant(QStringLiteral("next tuesday-ish")) << false << "next tuesday-ish";
    // This has the shape of an ISO date, but February 2024 has 29 days. It must stay text and not
    // roll over to 1 March.
    QTest::newRow("iso-like junk") << QVariant(QStringLiteral("2024-02-30")) << false << "2024-02-30";
    QTest::newRow("number") << QVariant(42) << false << "42";
}

void TstDateDelegate::showsCellsInThePickerStyle()
{
    QFETCH(QVariant, value);
    QFETCH(bool, useTime);
    QFETCH(QString, shown);
    DateDelegate delegate;
    // The settings go through the reference to the delegate's own template picker, so no
    // setTemplatePicker() is needed. TimeFormat "1" is the 24-hour form; rows without UseTime show
    // that it adds nothing on its own.
    delegate.templatePicker().setUseTime(useTime);
    delegate.templatePicker().setTimeFormat(QStringLiteral("1"));
    QCOMPARE(delegate.displayText(value, QLocale()), shown);
}

// Follows a host's picker settings along their whole way: into displayText(), into the picker
// inside an opened editor, and into the check made on Return. A value breaking the range or the
// day rules must leave the editor open and the model as it was.
void TstDateDelegate::templatePickerSettingsReachTheEditor()
{
    hvDatePicker style;
    style.setHvFormat(hvDatePicker::Custom);
    // In this custom pattern mm stands for the month: 9 July 2024 comes out as 2024-07-09.
    style.setSCustom(QStringLiteral("yyyy-mm-dd"));
    style.setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    style.setTypingHelp(true);
    DateDelegate delegate;
    // The locale's own order until the host sets a style: en_US writes neither day nor month padded.
    QCOMPARE(delegate.displayText(QDate(2024, 7, 9), QLocale()), QStringLiteral("7/9/2024"));
    delegate.setTemplatePicker(style);
    QCOMPARE(delegate.displayText(QDate(2024, 7, 9), QLocale()), QStringLiteral("2024-07-09"));

    ItemTable table(1, &delegate);
    QStandardItemModel &model = table.model;
    QTableView &view = table.view;
    model.setData(model.index(0, 0), QDate(2024, 7, 9));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QLineEdit *edit = openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("2024-07-09"));
    auto *picker = view.findChild<hvDatePicker *>(QStringLiteral("datePicker"));
    QVERIFY(picker);
    // The maximum date was set on "style" alone, so finding it here shows that the editor's picker
    // took over the template's settings.
    QCOMPARE(picker->maximumDate(), QDate(2024, 12, 31));
    QCOMPARE(picker->date(), QDate(2024, 7, 9));

    // Outside the template's range: kept in the editor, marked, not written.
    retype(edit, QStringLiteral("2025-01-02"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Comparing pointers shows that the same editor is still open, not that a new one was opened
    // on the cell.
    QCOMPARE(cellText(view), edit);
    QVERIFY(hasMark(edit));
    QCOMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 7, 9)));

    // The template's day rules too: a closed Sunday is kept in the editor, marked, not written.
    style.setClosedWeekdays(hvDatePicker::Sunday);
    delegate.setTemplatePicker(style);
    QLineEdit *again = openEditor(view, model.index(0, 0));
    QVERIFY(again);
    // Starts from this line edit's own parent. Searching the view would give the first picker in
    // its tree, which need not be the one belonging to this editor.
    QCOMPARE(again->parentWidget()->findChild<hvDatePicker *>(QStringLiteral("datePicker"))->closedWeekdays(),
             hvDatePicker::Weekdays(hvDatePicker::Sunday));
    // 14 July 2024 is a Sunday inside the allowed year, so the weekday rule alone can refuse it.
    // The tool tip compared below proves that it was this rule.
    retype(again, QStringLiteral("2024-07-14"));
    QTest::keyClick(again, Qt::Key_Return);
    QVERIFY(hasMark(again));
    QCOMPARE(again->toolTip(), QStringLiteral("Closed on Sundays"));
    QCOMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 7, 9)));
}

void TstDateDelegate::tablesFollowTheLocaleOrder()
{
    // In en_GB a table shows and reads 05/01/2027 as 5 January; the short style stays the host's choice.
    KalendoTest::useLocale("en_GB");
    DateDelegate delegate;
    QCOMPARE(delegate.displayText(QDate(2027, 1, 5), QLocale()), QStringLiteral("05/01/2027"));
    ItemTable table(1, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QLineEdit *edit = openEditor(table.view, table.model.index(0, 0));
    QVERIFY(edit);
    // Typed day first: read in the US order this would be 1 May, so the 5 January expected from
    // the model tells the two orders apart.
    retype(edit, QStringLiteral("05/01/2027"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(table.model.data(table.model.index(0, 0)), QVariant(QDate(2027, 1, 5)));
    // A style chosen by the host wins over the locale: SmallDate writes the month first,
    // 01/05/2027, although en_GB is still in force.
    delegate.templatePicker().setHvFormat(hvDatePicker::SmallDate);
    QCOMPARE(delegate.displayText(QDate(2027, 1, 5), QLocale()), QStringLiteral("01/05/2027"));
    // Restores what initTestCase() set once, because the tests that follow type and expect
    // month-first dates.
    KalendoTest::useLocale("en_US");
}

// Three ways out of an editor are tried: confirming junk, which keeps it open; moving to another
// cell, which drops the junk with a message; and Escape, which drops even a good date without one.
void TstDateDelegate::escRevertsAndJunkStaysOut()
{
    DateDelegate delegate;
    ItemTable table(2, &delegate);
    QStandardItemModel &model = table.model;
    QTableView &view = table.view;
    model.setData(model.index(0, 0), QDate(2024, 1, 5));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Created after the initial setData(), so its count starts at zero and shows writes made by
    // the editing alone.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    QLineEdit *edit = openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    retype(edit, QStringLiteral("not a day"));
    // Enter on the number pad has a key code of its own, apart from Return. After each key the
    // same editor must still hold the same text, so the user can correct it and need not type it
    // again.
    for (int key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter}) {
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(cellText(view), edit);
        QCOMPARE(edit->text(), QStringLiteral("not a day"));
        QVERIFY(hasMark(edit));
    }
    // Moving to another cell with junk in the editor writes nothing either, and says so.
    KalendoTest::MessageBoxRecorder boxes;
    view.setCurrentIndex(model.index(1, 0));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(boxes.calls.size(), 1);
    view.setCurrentIndex(model.index(0, 0));
    // Takes the editor if the cell still has one, and opens it otherwise, so the test does not
    // depend on whether the move above left one behind.
    edit = cellText(view) ? cellText(view) : openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    edit->setFocus();
    // A valid date this time: that nothing is written can then be due to Escape alone, not to a
    // refused text.
    retype(edit, QStringLiteral("2/3/2024"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!cellText(view));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 1, 5)));

    // A correction after the mark commits; Tab moves on.
    edit = openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    // The pinned clock turns "tomorrow" into 2 June 2024. The model is polled, so the check also
    // holds when the write comes after a turn of the event loop.
    retype(edit, QStringLiteral("tomorrow"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 6, 2)));
}

// Separates two losses of focus: to the calendar dialog, which must leave the editor open and the
// model unwritten, and to another widget of the same window, which must commit a date or keep junk
// back.
void TstDateDelegate::focusLeavingTheEditorCommits()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QStandardItemModel model(1, 1);
    // The layout makes this view and the line edit children of the window, though they live on the
    // stack. Declared after the window, they are destroyed before it and so leave its child list
    // before it could delete them.
    QTableView view;
    DateDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    QLineEdit other;
    layout->addWidget(&view);
    layout->addWidget(&other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    KalendoTest::MessageBoxRecorder boxes;
    // The calendar dialog taking the focus ends nothing.
    QLineEdit *edit = openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    {
        // The driver is set up before the key press, because keyClick() does not return until the
        // modal dialog has closed. Its timer fires inside the dialog's event loop and clicks OK
        // there. The braces end the driver so that it cannot act on a later dialog.
        DialogDriver driver(okOn(QDate(2024, 2, 29)));
        QTest::keyClick(edit, Qt::Key_F4);
    }
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(cellText(view), edit);
    // The picked day is so far in the editor's text alone; the cell is still empty, and the commit
    // below can be put down to the focus moving.
    QVERIFY(!model.data(model.index(0, 0)).isValid());

    // Another widget of the window taking it commits a date, and leaves junk open and out of the model.
    // (Offscreen, no window manager gives the window back its activation after the dialog.)
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Without the focus in the editor, other.setFocus() would take nothing away from it and the
    // commit would not be tested.
    QTRY_VERIFY(edit->hasFocus());
    other.setFocus();
    QTRY_COMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 2, 29)));
    QTRY_VERIFY(!cellText(view));
    edit = openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    retype(edit, QStringLiteral("junk"));
    other.setFocus();
    // That nothing happens cannot be polled for, as a QTRY check would pass at once. Pending
    // events get 20 ms to do their work before the editor and the model are looked at.
    QTest::qWait(20);
    QCOMPARE(cellText(view), edit);
    QVERIFY(hasMark(edit));
    QCOMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 2, 29)));
}

void TstDateDelegate::f4AndAltDownOpenTheDialogFromTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// Both keys are to do the same: open the dialog from the text and put the pick into the box
// without writing it. Writing takes the Return afterwards, so a user can still drop a pick with
// Escape.
void TstDateDelegate::f4AndAltDownOpenTheDialogFromTheText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    DateDelegate delegate;
    ItemTable table(1, &delegate);
    QStandardItemModel &model = table.model;
    QTableView &view = table.view;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QLineEdit *edit = openEditor(view, model.index(0, 0));
    QVERIFY(edit);
    {
        DialogDriver driver(okOn(QDate(2024, 2, 29)));
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Without this check a key that opened nothing would show up later as a wrong text. The
        // driver sets "shown" once it has found the dialog visible.
        QVERIFY(driver.seen.shown);
    }
    // The pick lands in the box; the editor is still open for Enter.
    QCOMPARE(cellText(view), edit);
    QCOMPARE(edit->text(), QStringLiteral("2/29/2024"));
    QVERIFY(!model.data(model.index(0, 0)).isValid());
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(model.data(model.index(0, 0)), QVariant(QDate(2024, 2, 29)));
}

#ifdef KALENDO_HAVE_SQL

// The expected values are the texts found in the file after it is reopened. In the zone column an
// empty entry keeps the zone of the process. The "typed" column needs care: "" empties the box,
// whereas a null QString() types nothing at all.
void TstDateDelegate::roundTripsThroughSqlite_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("columnType");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("shown");
    //! Typed over the whole text; a null string leaves the editor as opened.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");

    const QVariant null;
    QTest::newRow("NULL opened and closed") << QByteArray() << "DATE" << null << false << "" << QString() << null;
    QTest::newRow("NULL gets a date") << QByteArray() << "DATE" << null << false << "" << "1/5/2024"
                                      << QVariant("2024-01-05");
    QTest::newRow("date emptied") << QByteArray() << "DATE" << QVariant("2024-01-05") << false << "1/5/2024" << ""
                                  << null;
    QTest::newRow("date kept") << QByteArray() << "TEXT" << QVariant("2024-01-05") << false << "1/5/2024"
                               << QString() << QVariant("2024-01-05");
    QTest::newRow("junk text untouched") << QByteArray() << "TEXT" << QVariant("soon") << false << "soon"
                                         << QString() << QVariant("soon");
    QTest::newRow("junk text edited") << QByteArray() << "TEXT" << QVariant("soon") << false << "soon" << "7/4/2024"
                                      << QVariant("2024-07-04");
    QTest::newRow("typed words") << QByteArray() << "DATE" << null << false << "" << "tomorrow"
                                 << QVariant("2024-06-02");
    // Only a day is typed, although the cell shows a time. The stored 15:05 must go along to the
    // new day and not be reset to midnight.
    QTest::newRow("time kept when the day changes")
        << QByteArray() << "DATETIME" << QVariant("2024-01-05T15:05:00.000") << true << "1/5/2024 15:05"
        << "1/6/2024" << QVariant("2024-01-06T15:05:00.000");
    // Days whose midnight or 02:30 the clocks skip: the day stays, the time moves on by the gap.
    QTest::newRow("Santiago midnight, date") << QByteArray("America/Santiago") << "DATE" << null << false << ""
                                             << "9/8/2024" << QVariant("2024-09-08");
    // The clocks go from 00:00 straight to 01:00 on this day, so the typed midnight does not
    // exist. It is stored one hour on, as 01:00, still on 8 September and not on the evening
    // before.
    QTest::newRow("Santiago midnight, time")
        << QByteArray("America/Santiago") << "DATETIME" << null << true << "" << "9/8/2024 00:00"
        << QVariant("2024-09-08T01:00:00.000");
    QTest::newRow("Sao Paulo midnight, date") << QByteArray("America/Sao_Paulo") << "DATE" << null << false << ""
                                              << "11/4/2018" << QVariant("2018-11-04");
    QTest::newRow("Sao Paulo midnight, time")
        << QByteArray("America/Sao_Paulo") << "DATETIME" << null << true << "" << "11/4/2018 0:00"
        << QVariant("2018-11-04T01:00:00.000");
    QTest::newRow("Berlin 02:30") << QByteArray("Europe/Berlin") << "DATETIME" << null << true << ""
                                  << "3/31/2024 02:30" << QVariant("2024-03-31T03:30:00.000");
    // 03:30 is the first half hour after the gap and a real time. Opening and closing the editor
    // must not shift it again.
    QTest::newRow("Berlin gap day shown") << QByteArray("Europe/Berlin") << "DATETIME"
                                          << QVariant("2024-03-31T03:30:00.000") << true << "3/31/2024 03:30"
                                          << QString() << QVariant("2024-03-31T03:30:00.000");
}

void TstDateDelegate::roundTripsThroughSqlite()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, columnType);
    QFETCH(QVariant, stored);
    QFETCH(bool, useTime);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    // Set before the delegate or the table reads a date, since local times are worked out in the
    // zone of the process. Its destructor restores the old zone also when a check below returns
    // early.
    ZoneScope zoneScope(zone);
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentDataTag()));
    QFile::remove(path);
    {
        // This block closes the database before the file is opened again, so the last checks read
        // what was saved, through a new connection, and not what a model still holds in memory.
        SqlFile file(path);
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, day %1)").arg(columnType)));
        QSqlQuery insert(file.db);
        // The value is bound, so a null QVariant is stored as NULL and text as it stands. The
        // column type cannot be bound and is put into the statement above instead.
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO t (id, name, day) VALUES (1, 'a', ?)")));
        insert.addBindValue(stored);
        QVERIFY(insert.exec());

        DateDelegate delegate;
        delegate.templatePicker().setUseTime(useTime);
        delegate.templatePicker().setTimeFormat(QStringLiteral("1"));
        // With manual submitting an edit stays in the model as a pending change. isDirty() can
        // then tell whether the delegate wrote anything.
        SqlTable table(file, QSqlTableModel::OnManualSubmit, 2, &delegate);
        QVERIFY(QTest::qWaitForWindowExposed(&table.view));
        const QModelIndex cell = table.model.index(0, 2);
        QCOMPARE(delegate.displayText(cell.data(), QLocale()), shown);

        QLineEdit *edit = openEditor(table.view, cell);
        QVERIFY(edit);
        QCOMPARE(edit->text(), shown);
        // Asks isNull(), not isEmpty(): the "date emptied" row has an empty text that must be
        // typed, whereas a null one leaves the box untouched.
        if (!typed.isNull())
            retype(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!cellText(table.view));
        // Return in an untouched editor must close it without writing. Even writing back the same
        // value could count as a change, and for "soon" there is no date that could be written.
        QCOMPARE(table.model.isDirty(), !typed.isNull());
        QVERIFY2(table.model.submitAll(), qPrintable(table.model.lastError().text()));
    }
    SqlFile reopened(path);
    const QVariant day = reopened.value(QStringLiteral("SELECT day FROM t WHERE id = 1"));
    // Both sides are compared for NULL before their text, since the text of a null value is empty
    // as well. For an expected NULL, typeof() then confirms that the row exists and holds NULL and
    // not an empty string.
    QCOMPARE(day.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(day.toString(), expected.toString());
    else
        QCOMPARE(reopened.value(QStringLiteral("SELECT typeof(day) FROM t WHERE id = 1")).toString(),
                 QStringLiteral("null"));
}

// Here it is the database that refuses, not the picker: each date typed is fine by itself and
// fails on a constraint. How the user is told depends on whether the editor can stay open (a mark)
// or the view has closed it (a message box).
void TstDateDelegate::refusedValueIsToldAndKept()
{
    QVERIFY(m_dir.isValid());
    SqlFile file(m_dir.filePath(QStringLiteral("refused.sqlite")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, day DATE NOT NULL "
                                     "CHECK (day >= '2024-01-01'))")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO t VALUES (1, '2024-05-01')")));
    DateDelegate delegate;
    // With OnFieldChange the model sends every edit to the database at once, so a broken
    // constraint is known while the editor is still there to be marked.
    SqlTable table(file, QSqlTableModel::OnFieldChange, 1, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QSqlTableModel &model = table.model;
    const QModelIndex cell = model.index(0, 1);

    // Refused on Enter: the editor stays, marked with the reason; no message box.
    KalendoTest::MessageBoxRecorder boxes;
    QLineEdit *edit = openEditor(table.view, cell);
    QVERIFY(edit);
    // Becomes '2023-12-31', which compares as less than '2024-01-01' and so breaks the CHECK. ISO
    // dates stored as text sort in date order, which is what makes this constraint work.
    retype(edit, QStringLiteral("12/31/2023"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(cellText(table.view), edit);
    QVERIFY(hasMark(edit));
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("2024-05-01"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!cellText(table.view));

    // Emptied (NOT NULL) and left by a click elsewhere: the view closes the editor, a box says so.
    edit = openEditor(table.view, cell);
    QVERIFY(edit);
    retype(edit, QString());
    table.view.setCurrentIndex(model.index(0, 0));
    QTRY_VERIFY(!cellText(table.view));
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("2024-05-01"));
    // The refused value must not stay behind as a pending change, or a later save would try to
    // write it again.
    QVERIFY(!model.isDirty());
    QCOMPARE(file.value(QStringLiteral("SELECT day FROM t")).toString(), QStringLiteral("2024-05-01"));
}

// The column viewCloses picks the way out and with it the place of the message: false sends Return
// and reads the mark's tool tip, true moves to another cell and reads the message box. A null
// "typed" empties the box, which the delegate writes as NULL.
void TstDateDelegate::refusalCarriesTheModelsReason_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("viewCloses");
    QTest::addColumn<QString>("reason");
    QTest::newRow("CHECK, Enter") << "12/31/2023" << false << "CHECK constraint failed";
    QTest::newRow("CHECK, the view closes it") << "12/31/2023" << true << "CHECK constraint failed";
    QTest::newRow("NOT NULL, Enter") << QString() << false << "NOT NULL constraint failed";
    QTest::newRow("NOT NULL, the view closes it") << QString() << true << "NOT NULL constraint failed";
}

// The database's own words, from a real file's constraints, in the mark or the message box.
void TstDateDelegate::refusalCarriesTheModelsReason()
{
    QFETCH(QString, typed);
    QFETCH(bool, viewCloses);
    QFETCH(QString, reason);
    QVERIFY(m_dir.isValid());
    // The row's tag makes the file name unique within the shared directory; its blanks become
    // underscores.
    SqlFile file(m_dir.filePath(QStringLiteral("reason%1.sqlite").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, day DATE NOT NULL "
                                     "CHECK (day >= '2024-01-01'))")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO t VALUES (1, '2024-05-01')")));
    DateDelegate delegate;
    // Without this hook the delegate does not get the model's own error text. The test then looks
    // for the constraint's name in what the user is told.
    delegate.setRefusalReason(Kalendo::sqlRefusalReason);
    SqlTable table(file, QSqlTableModel::OnFieldChange, 1, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QSqlTableModel &model = table.model;
    const QModelIndex cell = model.index(0, 1);

    // Stays in place for the mapped form below as well, so the count there includes a box already
    // recorded for the table.
    KalendoTest::MessageBoxRecorder boxes;
    QLineEdit *edit = openEditor(table.view, cell);
    QVERIFY(edit);
    retype(edit, typed);
    QString told;
    if (viewCloses) {
        table.view.setCurrentIndex(model.index(0, 0));
        QTRY_VERIFY(!cellText(table.view));
        QCOMPARE(boxes.calls.size(), 1);
        told = boxes.calls.first().text;
    } else {
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(boxes.calls.isEmpty());
        QAction *mark = edit->findChild<QAction *>(QStringLiteral("typingMark"));
        QVERIFY(mark);
        told = mark->toolTip();
    }
    // The delegate's own sentence comes first and the database's words follow, so the two are
    // checked separately.
    QVERIFY2(told.startsWith(QStringLiteral("The table did not take this value")), qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("2024-05-01"));
    QCOMPARE(file.value(QStringLiteral("SELECT day FROM t")).toString(), QStringLiteral("2024-05-01"));

    // A mapped form is told the same, and its box shows the record again.
    HostForm host;
    // The form's picker gives no typing help here, so the refusal has to arrive as a message box
    // and not as a mark in the text box.
    host.picker->setTypingHelp(false);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    // setItemDelegate() takes no ownership, so the mapper is made the parent and deletes the
    // delegate together with itself.
    auto *formDates = new DateDelegate(&mapper);
    formDates->setRefusalReason(Kalendo::sqlRefusalReason);
    mapper.setItemDelegate(formDates);
    mapper.addMapping(host.picker, 1);
    mapper.toFirst();
    host.txtDate->setFocus();
    host.txtDate->selectAll();
    QTest::keyClicks(host.txtDate, typed);
    // For an empty "typed" keyClicks() sends nothing and the old text would stay. Backspace then
    // deletes the selection made above.
    if (typed.isEmpty())
        QTest::keyClick(host.txtDate, Qt::Key_Backspace);
    QTest::keyClick(host.txtDate, Qt::Key_Return);
    // The form adds one box in either case. When the view closed the table's editor one was there
    // before, so 1 + 1 = 2; after a refusal on Return it is the first.
    QCOMPARE(boxes.calls.size(), viewCloses ? 2 : 1);
    QVERIFY2(boxes.calls.last().text.contains(reason), qPrintable(boxes.calls.last().text));
    // The text box must drop the refused value and show the record again. The zeros come from the
    // style of the form's own picker; the delegate's default style would write 5/1/2024.
    QCOMPARE(host.txtDate->text(), QStringLiteral("05/01/2024"));
    QCOMPARE(file.value(QStringLiteral("SELECT day FROM t")).toString(), QStringLiteral("2024-05-01"));
}

// A cell a table saving row by row will not let be edited: the model's last error is of another edit.
void TstDateDelegate::refusalTellsNoStaleReason()
{
    QVERIFY(m_dir.isValid());
    SqlFile file(m_dir.filePath(QStringLiteral("stale.sqlite")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, day DATE CHECK (day >= '2024-01-01'))")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO t VALUES (1, '2024-05-01'), (2, '2024-05-02')")));
    DateDelegate delegate;
    delegate.setRefusalReason(Kalendo::sqlRefusalReason);
    // Under OnRowChange an edit waits in the model until its row is submitted, and while one row
    // waits, the model does not accept edits to another. This gives a refusal that has nothing to
    // do with the database's last error.
    SqlTable table(file, QSqlTableModel::OnRowChange, 1, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QSqlTableModel &model = table.model;
    table.view.setCurrentIndex(model.index(1, 1));
    // The editor on the second row is in place before the first row gets its failing change, so
    // there is a box to type into although the model will then refuse the value.
    table.view.openPersistentEditor(model.index(1, 1));
    // setData() succeeds because the value is just held back. submitAll() then breaks the CHECK,
    // leaving the first row unsaved and an error text about CHECK in the model.
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("2023-01-01")));
    QVERIFY(!model.submitAll());
    QVERIFY(model.lastError().text().contains(QStringLiteral("CHECK")));

    KalendoTest::MessageBoxRecorder boxes;
    QLineEdit *edit = cellText(table.view);
    QVERIFY(edit);
    edit->setFocus();
    // 1 June 2024 satisfies the constraint, so a mark quoting CHECK could have got it from the
    // earlier failure alone.
    retype(edit, QStringLiteral("06/01/2024"));
    QTest::keyClick(edit, Qt::Key_Return);
    QAction *mark = edit->findChild<QAction *>(QStringLiteral("typingMark"));
    QVERIFY(mark);
    QVERIFY2(!mark->toolTip().contains(QStringLiteral("CHECK")), qPrintable(mark->toolTip()));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("2024-05-02"));
}

// The persistent case sits on the third record, apart from the waiting edit on the first. In the
// other case the editor is opened on the very cell whose change is still waiting.
void TstDateDelegate::escLeavesOtherUnsavedEditsAlone_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("persistent");
    QTest::newRow("an editor on the record edited elsewhere") << 0 << false;
    QTest::newRow("a persistent editor on another record") << 2 << true;
}

// An edit confirmed elsewhere (a mapped form) waits in a table saving row by row; Esc in a date editor
// drops the editor's text and nothing else.
void TstDateDelegate::escLeavesOtherUnsavedEditsAlone()
{
    QFETCH(int, row);
    QFETCH(bool, persistent);
    QVERIFY(m_dir.isValid());
    SqlFile file(m_dir.filePath(QStringLiteral("esc%1.sqlite").arg(row)));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, day)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO t VALUES (1, '2024-05-01'), (2, '2024-05-02'), (3, '2024-05-03')")));
    DateDelegate delegate;
    // A view that closes an editor with the RevertModelCache hint calls revert() on its model, and
    // under OnRowChange that throws away the waiting change. This strategy is therefore the one on
    // which Escape could do harm outside its own editor.
    SqlTable table(file, QSqlTableModel::OnRowChange, 1, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QSqlTableModel &model = table.model;
    const QModelIndex cell = model.index(row, 1);
    // The view's current row first: moving it would save the waiting edit.
    table.view.setCurrentIndex(cell);
    if (persistent)
        table.view.openPersistentEditor(cell);
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("2024-06-30")));
    // The cell is already current, so F2 alone opens the editor and the current row does not move.
    if (!persistent) {
        table.view.setFocus();
        QTest::keyClick(table.view.viewport(), Qt::Key_F2);
    }
    QLineEdit *edit = cellText(table.view);
    QVERIFY(edit);
    // Kept for the persistent editor, which does not close on Escape and has to return to this
    // text.
    const QString shown = edit->text();
    edit->setFocus();
    retype(edit, QStringLiteral("01/09/2024"));
    QTest::keyClick(edit, Qt::Key_Escape);

    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("2024-06-30"));
    QVERIFY(model.isDirty(model.index(0, 1)));
    // For row 0 the cell is the waiting one itself: Escape goes back to the unsaved 2024-06-30,
    // not to the 2024-05-01 still in the file. Row 2 keeps its stored value.
    QCOMPARE(model.data(cell).toString(), row == 0 ? QStringLiteral("2024-06-30") : QStringLiteral("2024-05-03"));
    if (persistent)
        QCOMPARE(edit->text(), shown);
    else
        QTRY_VERIFY(!cellText(table.view));
    // Saving afterwards proves that the change was still pending and complete, not just still
    // visible.
    QVERIFY(model.submitAll());
    QCOMPARE(file.value(QStringLiteral("SELECT day FROM t WHERE id = 1")).toString(), QStringLiteral("2024-06-30"));
}

// Follows one record through a mapper: the mapper hands values to the picker, the picker shows
// them in its text box, and a change goes back through the model to the file without a call to
// submit(). Showing a record must not write anything.
void TstDateDelegate::mappedPickerCommitsAtOnce()
{
    QVERIFY(m_dir.isValid());
    SqlFile file(m_dir.filePath(QStringLiteral("mapped.sqlite")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, day DATE)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO t VALUES (1, '2024-05-01'), (2, NULL)")));
    QSqlTableModel model(nullptr, file.db);
    model.setTable(QStringLiteral("t"));
    // Saves each change as it is made, so the queries below can look for it in the file right
    // after the user's action.
    model.setEditStrategy(QSqlTableModel::OnFieldChange);
    QVERIFY(model.select());

    HostForm host;
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.setItemDelegate(new DateDelegate(&mapper));
    mapper.addMapping(host.picker, 1);
    mapper.toFirst();
    QCOMPARE(host.txtDate->text(), QStringLiteral("05/01/2024"));
    // The second record holds NULL. The box must become empty and not keep the date of the record
    // before.
    mapper.toNext();
    QCOMPARE(host.txtDate->text(), QString());
    QCOMPARE(host.picker->date(), QDate());
    // Visiting a NULL row writes nothing.
    mapper.toFirst();
    mapper.toNext();
    // Asks the database directly and not the model, so the answer is what was written and not what
    // the model shows.
    const QString day = QStringLiteral("SELECT day FROM t WHERE id = 2");
    QVERIFY(file.value(day).isNull());

    // A pick reaches the file at once; the focus never moved.
    host.txtDate->setFocus();
    // Show() runs the whole pick and returns after OK, so the file can be checked in the next
    // statement. The text box keeps the focus throughout, which rules out a commit caused by
    // leaving it.
    pick(host.picker, okOn(QDate(2024, 9, 8)));
    QCOMPARE(file.value(day).toString(), QStringLiteral("2024-09-08"));

    // So does a typed date when editing finishes, and an emptied box writes NULL.
    host.txtDate->selectAll();
    QTest::keyClicks(host.txtDate, QStringLiteral("12/24/2024"));
    QTest::keyClick(host.txtDate, Qt::Key_Return);
    QCOMPARE(file.value(day).toString(), QStringLiteral("2024-12-24"));
    // A date cleared from code counts as a change too and is written as NULL, without a key press
    // or a move of the focus.
    host.picker->setDate(QDate());
    QVERIFY(file.value(day).isNull());
    QCOMPARE(file.value(QStringLiteral("SELECT day FROM t WHERE id = 1")).toString(), QStringLiteral("2024-05-01"));
}

#endif

// An edit must keep what the text does not show: the type of the value, its zone or offset, its
// seconds, and for text the way it is written. "shown" is in local time, while "expected" is in
// the cell's own form.
void TstDateDelegate::editingKeepsTheCellsForm_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");

    // The zone is Central European: UTC+1 in January.
    QTest::newRow("UTC, day only") << QVariant(QDateTime(QDate(2024, 1, 10), QTime(9, 30), Qt::UTC)) << false
                                   << "01/10/2024" << "01/12/2024"
                                   << QVariant(QDateTime(QDate(2024, 1, 12), QTime(9, 30), Qt::UTC));
    // 23:30 UTC is 00:30 on the next day in local time, so the cell shows 11 January. Typing the
    // 12th means 12 January 00:30 local, which is 11 January 23:30 UTC: the stored day is one less
    // than the typed one.
    QTest::newRow("UTC, new day late in the evening")
        << QVariant(QDateTime(QDate(2024, 1, 10), QTime(23, 30), Qt::UTC)) << true << "01/11/2024 00:30"
        << "01/12/2024" << QVariant(QDateTime(QDate(2024, 1, 11), QTime(23, 30), Qt::UTC));
    // 09:30 at +05:00 is 04:30 UTC and shows as 05:30. The typed 06:45 is 05:45 UTC, or 10:45 at
    // +05:00, and the offset must stay with the value.
    QTest::newRow("offset, new time") << QVariant(QDateTime(QDate(2024, 1, 10), QTime(9, 30), Qt::OffsetFromUTC, 5 * 3600)) << true
                                      << "01/10/2024 05:30" << "01/10/2024 06:45"
                                      << QVariant(QDateTime(QDate(2024, 1, 10), QTime(10, 45), Qt::OffsetFromUTC, 5 * 3600));
    // The box shows 09:30 without the 15 seconds. As the typed time is the same minute, the
    // seconds are kept and not set to zero.
    QTest::newRow("local with seconds, same minute typed")
        << QVariant(QDateTime(QDate(2024, 1, 10), QTime(9, 30, 15))) << true << "01/10/2024 09:30"
        << "01/12/2024 09:30" << QVariant(QDateTime(QDate(2024, 1, 12), QTime(9, 30, 15)));
    QTest::newRow("local, date-only delegate") << QVariant(QDateTime(QDate(2024, 1, 10), QTime(9, 30, 15))) << false
                                               << "01/10/2024" << "01/12/2024"
                                               << QVariant(QDateTime(QDate(2024, 1, 12), QTime(9, 30, 15)));
    QTest::newRow("text, blank and seconds") << QVariant(QStringLiteral("2024-01-10 09:30:15")) << false
                                             << "01/10/2024" << "01/12/2024"
                                             << QVariant(QStringLiteral("2024-01-12 09:30:15"));
    QTest::newRow("text, T and ms") << QVariant(QStringLiteral("2024-03-31T03:30:00.000")) << true
                                    << "03/31/2024 03:30" << "04/01/2024"
                                    << QVariant(QStringLiteral("2024-04-01T03:30:00.000"));
    // A new time is written in the cell's own form: the text had no seconds, so 10:45 is stored
    // without them.
    QTest::newRow("text, minutes only") << QVariant(QStringLiteral("2024-01-10T09:30")) << true
                                        << "01/10/2024 09:30" << "01/12/2024 10:45"
                                        << QVariant(QStringLiteral("2024-01-12T10:45"));
    QTest::newRow("text, date only") << QVariant(QStringLiteral("2024-01-10")) << false << "01/10/2024"
                                     << "01/12/2024" << QVariant(QStringLiteral("2024-01-12"));
    // UseTime is on in this row, but a QDate has no place for a time and must remain a QDate.
    QTest::newRow("date, no time form") << QVariant(QDate(2024, 1, 10)) << true << "01/10/2024" << "01/12/2024"
                                        << QVariant(QDate(2024, 1, 12));
}

void TstDateDelegate::editingKeepsTheCellsForm()
{
    QFETCH(QVariant, value);
    QFETCH(bool, useTime);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    // In a POSIX zone rule the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs
    // from the last Sunday in March to the last Sunday in October.
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DateDelegate delegate;
    // The cases are written in the short style, whatever the locale's own order.
    delegate.templatePicker().setHvFormat(hvDatePicker::SmallDate);
    // On for every row; the TimeFormat set next is what decides whether a time appears in the
    // text.
    delegate.templatePicker().setUseTime(true);
    // "2" has no time form: a date-only text, as a pick writes none.
    delegate.templatePicker().setTimeFormat(useTime && value.typeId() != QMetaType::QDate ? QStringLiteral("1")
                                                                                          : QStringLiteral("2"));
    ItemTable table(1, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.model.setData(table.model.index(0, 0), value, Qt::EditRole);
    QLineEdit *edit = openEditor(table.view, table.model.index(0, 0));
    QVERIFY(edit);
    QCOMPARE(edit->text(), shown);
    retype(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(!cellText(table.view));
    const QVariant stored = table.model.index(0, 0).data(Qt::EditRole);
    // The type is compared first, since a text cell turned into a QDateTime may look the same on
    // screen but would reach the database in another form.
    QCOMPARE(stored.typeId(), expected.typeId());
    // QDateTime's own comparison goes by the moment: 10:45 at +05:00 equals 06:45 in Central
    // Europe. The ISO text and the time spec are compared instead, so that a lost zone or offset
    // is noticed.
    if (expected.typeId() == QMetaType::QDateTime) {
        QCOMPARE(stored.toDateTime().toString(Qt::ISODateWithMs), expected.toDateTime().toString(Qt::ISODateWithMs));
        QCOMPARE(stored.toDateTime().timeSpec(), expected.toDateTime().timeSpec());
    } else {
        QCOMPARE(stored, expected);
    }
}

// A persistent editor does not close after a commit, so the same line edit has to write its first
// edit and the later ones too, both on Return and when the focus leaves it.
void TstDateDelegate::persistentEditorCommitsEveryEdit()
{
    DateDelegate delegate;
    ItemTable table(2, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    const QModelIndex cell = table.model.index(0, 0);
    table.view.openPersistentEditor(cell);
    QLineEdit *edit = cellText(table.view);
    QVERIFY(edit);
    const char *const days[] = {"05/01/2024", "05/02/2024", "05/03/2024"};
    for (const char *day : days) {
        QApplication::setActiveWindow(&table.view);
        edit->setFocus();
        retype(edit, QString::fromLatin1(day));
        QTest::keyClick(edit, Qt::Key_Return);
        // Read straight after the key press, with no polling: the value has to be in the model
        // before the next round types over it.
        QCOMPARE(cell.data(Qt::EditRole).toDate(), QDate::fromString(QString::fromLatin1(day), QStringLiteral("MM/dd/yyyy")));
    }
    // The focus leaving it commits too.
    edit->setFocus();
    retype(edit, QStringLiteral("05/09/2024"));
    table.view.setFocus();
    QTRY_COMPARE(cell.data(Qt::EditRole).toDate(), QDate(2024, 5, 9));
}

// When the view itself closes the editor, nothing is left to carry a mark. The junk is dropped,
// the cell keeps its date, and one message box tells the user why.
void TstDateDelegate::junkLeftByAClickIsTold()
{
    DateDelegate delegate;
    ItemTable table(2, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.model.setData(table.model.index(0, 0), QDate(2024, 5, 1), Qt::EditRole);
    KalendoTest::MessageBoxRecorder boxes;
    QLineEdit *edit = openEditor(table.view, table.model.index(0, 0));
    QVERIFY(edit);
    retype(edit, QStringLiteral("sometime soon"));
    // Does what a click on the other cell would: it moves the current index, upon which the view
    // closes the open editor.
    table.view.setCurrentIndex(table.model.index(1, 0));
    QTRY_VERIFY(!cellText(table.view));
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY2(boxes.calls.at(0).text.contains(QStringLiteral("Not a date")), qPrintable(boxes.calls.at(0).text));
    QCOMPARE(table.model.index(0, 0).data(Qt::EditRole).toDate(), QDate(2024, 5, 1));
}

// setTemplatePicker() copies the settings. Changing the delegate's template afterwards must not
// reach the picker on the host's form, which the user may still be working with.
void TstDateDelegate::templatePickerIsACopy()
{
    HostForm host;
    host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    DateDelegate delegate;
    delegate.setTemplatePicker(*host.picker);
    QCOMPARE(delegate.templatePicker().closedWeekdays(), hvDatePicker::Weekdays(hvDatePicker::Sunday));
    delegate.templatePicker().setClosedWeekdays(hvDatePicker::Saturday);
    delegate.templatePicker().setMarkedDates({{QDate(2024, 5, 1), QStringLiteral("Fair")}});
    QCOMPARE(host.picker->closedWeekdays(), hvDatePicker::Weekdays(hvDatePicker::Sunday));
    // The host's picker is asked about actual days: 1 May has no note, Sunday 5 May is still
    // closed and Saturday 4 May is still open, although the template was switched to closed
    // Saturdays.
    QVERIFY(PickerAccess::dayInfo(*host.picker, QDate(2024, 5, 1)).note.isEmpty());
    QVERIFY(!PickerAccess::dayInfo(*host.picker, QDate(2024, 5, 5)).selectable);
    QVERIFY(PickerAccess::dayInfo(*host.picker, QDate(2024, 5, 4)).selectable);

    // Without a caption of its own the dialog is titled with the column's header.
    ItemTable table(1, &delegate);
    // The header is set before the editor opens, so that it is there when the editor's picker is
    // given its caption.
    table.model.setHorizontalHeaderLabels({QStringLiteral("Delivery")});
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QLineEdit *edit = openEditor(table.view, table.model.index(0, 0));
    QVERIFY(edit);
    auto *picker = edit->parentWidget()->findChild<hvDatePicker *>(QStringLiteral("datePicker"));
    QVERIFY(picker);
    QCOMPARE(picker->Caption(), QStringLiteral("Delivery"));
}

#ifdef KALENDO_HAVE_SQL
namespace {

// An unreadable file gives an empty array, so two failed reads would compare as equal. The caller
// therefore checks that the first result is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! A form of two pickers (a date, a moment), built and mapped before it is shown.
struct MappedForm {
    // Builds the widgets first and maps them last. The mapper gets its model before the mappings,
    // because QDataWidgetMapper::setModel() clears the existing ones. Columns 1 to 3 are the name,
    // the day and the moment; column 0, the key, is left unmapped.
    explicit MappedForm(QSqlTableModel &model, const QString &timeFormat, bool help)
    {
        auto *layout = new QVBoxLayout(&form);
        name = new QLineEdit(&form);
        name->setObjectName(QStringLiteral("txtName"));
        layout->addWidget(name);
        const auto field = [&](const QString &boxName, bool useTime) {
            auto *box = new QLineEdit(&form);
            box->setObjectName(boxName);
            auto *picker = new hvDatePicker(&form);
            // The picker is bound to its box by object name, so the box is created and named
            // before this call.
            picker->setCtlItem(boxName);
            picker->setUseTime(useTime);
            picker->setTimeFormat(timeFormat);
            picker->setTypingHelp(help);
            // The range and the closed Sunday are stricter than some stored records on purpose of
            // the tests: such records still have to be shown and saved unchanged.
            picker->setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
            picker->setClosedWeekdays(hvDatePicker::Sunday);
            layout->addWidget(box);
            layout->addWidget(picker);
            return picker;
        };
        day = field(QStringLiteral("txtDay"), false);
        moment = field(QStringLiteral("txtMoment"), true);
        mapper.setModel(&model);
        mapper.setItemDelegate(new DateDelegate(&mapper));
        mapper.addMapping(name, 1);
        mapper.addMapping(day, 2);
        mapper.addMapping(moment, 3);
    }
    // Null if the picker is bound to nothing or to something other than a line edit. Both pickers
    // made above are bound to line edits.
    QLineEdit *box(hvDatePicker *picker) const { return qobject_cast<QLineEdit *>(PickerAccess::boundControl(*picker)); }
    QWidget form;
    QLineEdit *name = nullptr;
    hvDatePicker *day = nullptr;
    hvDatePicker *moment = nullptr;
    // Declared last and so destroyed first, while the mapped widgets still exist.
    QDataWidgetMapper mapper;
};

//! Table t of \a file, saved by hand, in a shown form with 24-hour times and typing help.
struct ShownForm {
    // The model is filled before the form is mapped to it. No record is shown yet: the mapper has
    // no current row until the test calls toFirst(). Edits stay in the model, so the tests read
    // them there and not from the file.
    explicit ShownForm(SqlFile &file)
        : model(nullptr, file.db)
    {
        model.setTable(QStringLiteral("t"));
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        model.select();
        form = std::make_unique<MappedForm>(model, QStringLiteral("1"), true);
        form->form.show();
    }
    QSqlTableModel model;
    // Held by pointer because it can be built only after the model has been set up in the
    // constructor's body. As the later member it is destroyed before the model.
    std::unique_ptr<MappedForm> form;
};

} // namespace

// The time settings vary because a stored moment need not fit them: one hidden by the TimeFormat
// must survive as well as one that is shown.
void TstDateDelegate::formSavedUneditedKeepsTheFile_data()
{
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<bool>("help");

    QTest::newRow("24-hour, typing help") << "1" << true;
    QTest::newRow("12-hour") << "0" << false;
    QTest::newRow("TimeFormat 2, typing help") << "2" << true;
    QTest::newRow("TimeFormat empty") << "" << false;
}

// Walks through every record as a user would who changes nothing, then saves. The file must be the
// same byte for byte, which also catches a rewrite of a value in another text form that means the
// same moment.
void TstDateDelegate::formSavedUneditedKeepsTheFile()
{
    QFETCH(QString, timeFormat);
    QFETCH(bool, help);
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("unedited-%1.sqlite").arg(QTest::currentDataTag()).replace(' ', '_'));
    {
        SqlFile file(path);
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, day DATE, moment DATETIME)")));
        // In the range and out of it, a closed Sunday, NULL, junk, and moments in several text forms.
        QVERIFY(file.exec(QStringLiteral(
            "INSERT INTO t VALUES (1, 'a', '2024-05-01', '2024-01-10T09:30:15'), (2, 'b', '2023-02-01', NULL), "
            "(3, 'c', '2024-06-02', '2024-03-31T02:30:00.000'), (4, 'd', NULL, '2024-01-10 09:30'), "
            "(5, 'e', 'next week', 'soon'), (6, 'f', '2024-05-03', '2024-05-03'), "
            "(7, 'g', '2024-05-04', '2024-01-10T09:30:00Z'), (8, 'h', '2024-05-05', '2024-01-10T09:30:00.250+05:30')")));
    }
    // Read after the block above has closed the connection, so the inserts are complete in the
    // file.
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());
    {
        ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
        SqlFile file(path);
        QSqlTableModel model(nullptr, file.db);
        model.setTable(QStringLiteral("t"));
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY(model.select());
        MappedForm form(model, timeFormat, help);
        // An empty TimeFormat makes a time pick fail with a message box.
        KalendoTest::MessageBoxRecorder boxes;
        // The usual order: mapped, first record, then shown.
        form.mapper.toFirst();
        QCOMPARE(form.box(form.day)->text(), QStringLiteral("05/01/2024"));
        form.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.form));
        QApplication::setActiveWindow(&form.form);
        // Each of the eight records is visited, left untouched and submitted. Checking for pending
        // changes inside the loop names the record at fault, which the final comparison of bytes
        // could not.
        for (int row = 0; row < model.rowCount(); ++row) {
            form.mapper.setCurrentIndex(row);
            // Tabbing through the form, the focus passing through every picker and box.
            for (QWidget *w : {static_cast<QWidget *>(form.box(form.day)), static_cast<QWidget *>(form.day),
                               static_cast<QWidget *>(form.box(form.moment)), static_cast<QWidget *>(form.moment),
                               static_cast<QWidget *>(form.name)})
                w->setFocus();
            // A cancelled pick.
            pick(form.moment, [](frmHVCalendar *d) { QTest::mouseClick(cmdAction(d, 1), Qt::LeftButton); });
            // submit() has the delegate hand the mapped widgets' values to the model. Here it must
            // succeed without setting anything, also for junk, for dates out of range and for a
            // closed Sunday.
            QVERIFY(form.mapper.submit());
            QVERIFY2(!model.isDirty(), qPrintable(QStringLiteral("row %1").arg(row + 1)));
        }
        // Index 4 is the record with id 5, whose day is junk: the words are shown as they are, and
        // with typing help on they are marked.
        form.mapper.setCurrentIndex(4);
        QCOMPARE(form.box(form.day)->text(), QStringLiteral("next week"));
        if (help)
            QVERIFY(hasMark(form.box(form.day)));
        // The record with id 2 has a day in 2023, before the allowed range. It is still shown and
        // read as a date; the range does not blank what is already stored.
        form.mapper.setCurrentIndex(1);
        QCOMPARE(form.day->date(), QDate(2023, 2, 1));
        QVERIFY(model.submitAll());
    }
    QVERIFY(fileBytes(path) == before);
}

// The picker keeps a time between uses while the mapper moves over the records. The time of one
// record, or of the last pick, must not slip into another when a day is typed alone.
void TstDateDelegate::mappedTimeStaysWithItsRecord()
{
    QVERIFY(m_dir.isValid());
    SqlFile file(m_dir.filePath(QStringLiteral("times.sqlite")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, day DATE, moment DATETIME)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO t VALUES (1, 'a', NULL, '2024-01-10T09:30:00'), "
                                     "(2, 'b', NULL, '2024-02-01')")));
    ShownForm shown(file);
    QSqlTableModel &model = shown.model;
    MappedForm &form = *shown.form;
    QVERIFY(QTest::qWaitForWindowExposed(&form.form));
    form.mapper.toFirst();
    QCOMPARE(form.box(form.moment)->text(), QStringLiteral("01/10/2024 09:30"));
    // A new time on the record's own day is written too.
    pick(form.moment, okOnTime(QDate(2024, 1, 10), QStringLiteral("11"), QStringLiteral("45")));
    // Written in the form the record had, with T and seconds, although the dialog picks hours and
    // minutes.
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("2024-01-10T11:45:00"));
    pick(form.moment, okOnTime(QDate(2024, 1, 11), QStringLiteral("14"), QStringLiteral("20")));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("2024-01-11T14:20:00"));
    form.mapper.toNext();
    // The second record is a date without a time and shows 00:00, not the 14:20 picked for the
    // record before.
    QCOMPARE(form.box(form.moment)->text(), QStringLiteral("02/01/2024 00:00"));
    // A day typed alone keeps the record's own time, not the last pick's.
    form.mapper.toFirst();
    QApplication::setActiveWindow(&form.form);
    form.box(form.moment)->setFocus();
    retype(form.box(form.moment), QStringLiteral("1/12/2024"));
    QTest::keyClick(form.box(form.moment), Qt::Key_Return);
    // The day comes from the typed text and 14:20 from the record, which got that time from the
    // second pick.
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("2024-01-12T14:20:00"));
    form.mapper.toNext();
    retype(form.box(form.moment), QStringLiteral("2/3/2024"));
    QTest::keyClick(form.box(form.moment), Qt::Key_Return);
    // The stored text had no time, so a day typed alone gives a date alone again; the 00:00 on
    // display is not written.
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("2024-02-03"));
}

void TstDateDelegate::mappedFormWritesWhatTheUserChanged_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");

    // Text with a zone is shown in local time and keeps its zone and its time when only the day changes.
    QTest::newRow("UTC text, new day") << "2024-01-10T09:30:00Z" << "01/10/2024 10:30" << "1/12/2024"
                                       << QVariant("2024-01-12T09:30:00Z");
    QTest::newRow("offset text, new day") << "2024-01-10T15:00+05:30" << "01/10/2024 10:30" << "1/12/2024"
                                          << QVariant("2024-01-12T15:00+05:30");
    // 15:00 at +05:30 is 09:30 UTC and shows as 10:30. The typed 12:00 is 11:00 UTC, which is
    // 16:30 at +05:30.
    QTest::newRow("offset text, new time") << "2024-01-10T15:00+05:30" << "01/10/2024 10:30" << "1/10/2024 12:00"
                                           << QVariant("2024-01-10T16:30+05:30");
    // Junk emptied: the date read stays "none", the text changed all the same.
    QTest::newRow("junk emptied") << "soon" << "soon" << "" << QVariant();
}

void TstDateDelegate::mappedFormWritesWhatTheUserChanged()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    // Fixes local time at UTC+1 for January, on which the "shown" column is based.
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("changed-%1.sqlite").arg(QTest::currentDataTag()).replace(' ', '_'));
    QFile::remove(path);
    SqlFile file(path);
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, day DATE, moment DATETIME)")));
    QSqlQuery insert(file.db);
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO t VALUES (1, 'a', NULL, ?)")));
    insert.addBindValue(stored);
    QVERIFY(insert.exec());
    ShownForm shownForm(file);
    QSqlTableModel &model = shownForm.model;
    MappedForm &form = *shownForm.form;
    QVERIFY(QTest::qWaitForWindowExposed(&form.form));
    QApplication::setActiveWindow(&form.form);
    form.mapper.toFirst();
    QLineEdit *box = form.box(form.moment);
    QCOMPARE(box->text(), shown);
    box->setFocus();
    // For the junk row this empties the box. The picker had no date before and has none after, so
    // the change can be seen in the text alone.
    retype(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    const QVariant now = model.index(0, 3).data();
    // NULL is compared before the text, since a null value and an empty string both read as an
    // empty text.
    QCOMPARE(now.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(now.toString(), expected.toString());
}
#endif

// Creates the application object and runs the tests. The class is declared in a .cpp file with
// Q_OBJECT, so its moc output has to be included after it, or the program would not link.
QTEST_MAIN(TstDateDelegate)
#include "tst_DateDelegate.moc"
