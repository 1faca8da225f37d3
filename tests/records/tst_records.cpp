// The records example as its user meets it: first start, keyboard edits in the table and the form,
// a restart, and files it must not open (kept byte for byte).
#include "RecordsWindow.h"

#include "common/TestSupport.h"
#include "picker/PickerTestSupport.h"
#include "platform/Clock.h"

#include <Kalendo/hvDatePicker.h>

#include <QCryptographicHash>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Drives a real RecordsWindow on database files in a temporary folder and then checks what the
// files hold, through a second window, a separate SQLite connection or a digest of the bytes.
// Edits go in as key presses and mouse clicks on the table, the form's boxes and the picker's
// dialog. The helpers open a cell's editor, build files with chosen contents and read values back.
// Rows and columns count from 0 in the model while record ids count from 1, so row 3 is the record
// with id 4.
enum Column { Id, Name, Start, End, Meeting };

// Opens the date editor of a cell with F2 and empties it, so the caller types into a blank box and
// commits with Return. Returns null when no visible editor named "dateText" appeared. The pointer
// is good only until the editor closes, so fetch a new one for each cell.
QLineEdit *editCell(RecordsWindow &window, int row, int column)
{
    QTableView *table = window.table();
    table->setCurrentIndex(window.model()->index(row, column));
    table->setFocus();
    QTest::keyClick(table->viewport(), Qt::Key_F2);
    QLineEdit *edit = nullptr;
    // A closed editor waits hidden for its deletion.
    for (QLineEdit *open : table->findChildren<QLineEdit *>(QStringLiteral("dateText"))) {
        if (open->isVisible())
            edit = open;
    }
    if (edit) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    return edit;
}

// SHA-256 of the file's content. An empty result means that the file could not be opened; a
// readable file without content still gives a 32-byte hash.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A records file made by another program: \a rows are "name, start, end, meeting" SQL literals.
bool makeFile(const QString &path, const QStringList &rows)
{
    // Goes false at the first failing statement and stays so; the && then skips the remaining
    // inserts.
    bool made = true;
    {
        // The handle and the query live in this inner block because removeDatabase() must not run
        // while either still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        made = db.open()
            && q.exec(QStringLiteral("CREATE TABLE records (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                                     "start_date DATE, end_date DATE, meeting DATETIME)"));
        // Each row is pasted into the statement as SQL, so strings bring their own quotes, and
        // NULL or a bare number such as 45000 can be stored too. Ids are given in list order,
        // starting at 1.
        for (const QString &row : rows)
            made = made && q.exec(QStringLiteral("INSERT INTO records (name, start_date, end_date, meeting) VALUES (%1)").arg(row));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return made;
}

// Reads the end date over a connection of its own, so it sees what was written to the file and not
// what the window's model holds. The result is an invalid QVariant when the file does not open or
// has no such id.
QVariant endInFile(const QString &path, int id)
{
    QVariant end;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("SELECT end_date FROM records WHERE id = %1").arg(id)) && q.next())
            end = q.value(0);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return end;
}

} // namespace

class TstRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs before every test function and every data row. Today is in June, so the April days
    // clicked in the range tests can only come from the record's own start date.
    void init() { Kalendo::Clock::pin(QDateTime(QDate(2024, 6, 1), QTime(10, 0))); }

    void editsSurviveARestart();
    void formPickReachesTheFileAtOnce();
    void startAndEndAreOneRange_data();
    void startAndEndAreOneRange();
    void pickedEndReachesTheFile_data();
    void pickedEndReachesTheFile();
    void browsingKeepsTheFile();
    void filesItCannotUseAreKept_data();
    void filesItCannotUseAreKept();

private:
    // Shared by all tests and removed with the test object, so each test and data row needs a file
    // name of its own.
    QTemporaryDir m_dir;
};

void TstRecords::initTestCase()
{
    // The typed dates depend on this locale: 3/15/2024 is read with the month first.
    KalendoTest::useLocale("en_US");
    QVERIFY(m_dir.isValid());
}

void TstRecords::editsSurviveARestart()
{
    // The folder "sub" does not exist yet, so the window has to create it along with the file.
    const QString path = m_dir.filePath(QStringLiteral("sub/records.sqlite"));
    {
        RecordsWindow window(path);
        QVERIFY2(window.problem().isEmpty(), qPrintable(window.problem()));
        // A new file starts with twelve sample records; later tests rely on their dates as well.
        QCOMPARE(window.model()->rowCount(), 12);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QLineEdit *edit = editCell(window, 0, Start);
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("3/15/2024"));
        QTest::keyClick(edit, Qt::Key_Return);
        // editCell() has already emptied the box, so Return alone commits an empty end, which must
        // be stored as NULL.
        edit = editCell(window, 0, End);
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_Return);
        edit = editCell(window, 1, Meeting);
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("2/6/2024 10:00"));
        QTest::keyClick(edit, Qt::Key_Return);
        // The form follows the current record.
        QTRY_COMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtMeeting"))->text(),
                     QStringLiteral("02/06/2024 10:00"));
    }
    // The first window is gone by now, so everything below has been read back from the file.
    RecordsWindow window(path);
    QVERIFY(window.problem().isEmpty());
    QSqlTableModel *model = window.model();
    QCOMPARE(model->rowCount(), 12);
    QCOMPARE(model->index(0, Start).data().toString(), QStringLiteral("2024-03-15"));
    QVERIFY(model->index(0, End).data().isNull());
    // Written back in the column's own text form, as the sample rows store it.
    QCOMPARE(model->index(1, Meeting).data().toString(), QStringLiteral("2024-02-06T10:00:00"));
    // Row 2 was never edited and must keep its sample value.
    QCOMPARE(model->index(2, Start).data().toString(), QStringLiteral("2024-03-04"));
    // No row is selected in this window: the form shows the first record from the start.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtStart"))->text(), QStringLiteral("03/15/2024"));
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtEnd"))->text(), QString());
}

void TstRecords::formPickReachesTheFileAtOnce()
{
    const QString path = m_dir.filePath(QStringLiteral("form.sqlite"));
    RecordsWindow window(path);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.table()->setCurrentIndex(window.model()->index(3, Name));
    auto *txtEnd = window.findChild<QLineEdit *>(QStringLiteral("txtEnd"));
    QCOMPARE(txtEnd->text(), QString());
    txtEnd->setFocus();
    QTest::keyClicks(txtEnd, QStringLiteral("5/31/2024"));
    QTest::keyClick(txtEnd, Qt::Key_Return);
    // With the focus still in the box, the write checked below was caused by Return and not by
    // leaving the field.
    QVERIFY(txtEnd->hasFocus());

    // Reads the file while the window is still open, so a write put off until closing or a change
    // of record would be missed here.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT end_date FROM records WHERE id = 4")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2024-05-31"));
    }
    db.close();
    // Drops the last handle to the connection; removeDatabase() warns about a connection still in
    // use otherwise.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    QCOMPARE(window.table()->currentIndex().row(), 3);
}

// Garden plan (row 3) starts 2024-04-15 with no end. "type:TEXT" types an end; "pick:D1,D2" clicks those
// April days in the form's one range dialog, then OK; "start:TEXT" types the end 4/25/2024, then TEXT as the start.
void TstRecords::startAndEndAreOneRange_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end"); // as the file holds them; empty: NULL

    QTest::newRow("typed end after the start") << "type:5/31/2024" << "2024-04-15" << "2024-05-31";
    QTest::newRow("typed end on the start") << "type:4/15/2024" << "2024-04-15" << "2024-04-15";
    // The end is refused, so the file keeps NULL although the box still shows 4/1/2024.
    QTest::newRow("typed end before the start") << "type:4/1/2024" << "2024-04-15" << "";
    QTest::newRow("picked end") << "pick:20" << "2024-04-15" << "2024-04-20";
    // The 10th lies before the start on the 15th and becomes the new start; the 12th then closes
    // the range.
    QTest::newRow("picked day before the start starts anew") << "pick:10,12" << "2024-04-10" << "2024-04-12";
    // The end is 4/25 by then, so a start of 5/31 is refused and both stored dates stay as they
    // were.
    QTest::newRow("typed start after the end") << "start:5/31/2024" << "2024-04-15" << "2024-04-25";
    QTest::newRow("typed start before the end") << "start:4/20/2024" << "2024-04-20" << "2024-04-25";
}

void TstRecords::startAndEndAreOneRange()
{
    QFETCH(QString, action);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // The row's tag makes the name, for example "range-picked-end.sqlite", so each row begins with
    // a new file and untouched sample records.
    const QString path = m_dir.filePath(QStringLiteral("range-%1.sqlite").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    RecordsWindow window(path);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.table()->setCurrentIndex(window.model()->index(3, Name));
    auto *txtEnd = window.findChild<QLineEdit *>(QStringLiteral("txtEnd"));
    auto *picker = window.findChild<Kalendo::hvDatePicker *>(QStringLiteral("txtStartPicker"));
    QVERIFY(txtEnd && picker);
    // The picker beside the start box also serves the end box, which makes the two dates one
    // range.
    QCOMPARE(picker->ctlItemEnd().toString(), QStringLiteral("txtEnd"));

    // Everything after the first colon: "pick:10,12" gives "10,12".
    const QString arg = action.section(QLatin1Char(':'), 1);
    if (action.startsWith(QLatin1String("start:"))) {
        auto *txtStart = window.findChild<QLineEdit *>(QStringLiteral("txtStart"));
        txtEnd->setFocus();
        QTest::keyClicks(txtEnd, QStringLiteral("4/25/2024"));
        QTest::keyClick(txtEnd, Qt::Key_Return);
        txtStart->setFocus();
        // The start box already holds a date, so it is selected to be overtyped. The end box of
        // this record is empty and needs no such step.
        txtStart->selectAll();
        QTest::keyClicks(txtStart, arg);
        QTest::keyClick(txtStart, Qt::Key_Return);
        // A refused start stays in the box as typed; the picker keeps the last good one.
        const bool kept = start == QLatin1String("2024-04-15");
        // An accepted date is rewritten with two digits, 4/20/2024 as 04/20/2024, while a refused
        // one keeps the typed form. The text therefore shows which of the two happened.
        QCOMPARE(txtStart->text(), kept ? arg : QDate::fromString(start, Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(picker->date(), QDate::fromString(start, Qt::ISODate));
    } else if (action.startsWith(QLatin1String("type:"))) {
        txtEnd->setFocus();
        QTest::keyClicks(txtEnd, arg);
        QTest::keyClick(txtEnd, Qt::Key_Return);
        // A refused end stays in the box as typed; the picker keeps no end.
        QCOMPARE(txtEnd->text(), end.isEmpty() ? arg : QDate::fromString(end, Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy")));
        if (end.isEmpty())
            QVERIFY(!picker->endDate().isValid());
    } else {
        // Stays false unless the dialog is still open after the clicks, which is checked below.
        bool leftOpen = false;
        PickerTest::pick(picker, [&arg](Kalendo::frmHVCalendar *d) {
            for (const QString &day : arg.split(QLatin1Char(',')))
                QTest::mouseClick(PickerTest::msCal(d), Qt::LeftButton, {}, PickerTest::dayCell(d, day.toInt()));
            PickerTest::clickOk(d);
        }, &leftOpen);
        QVERIFY(!leftOpen);
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT start_date, end_date FROM records WHERE id = 4")) && q.next());
        QCOMPARE(q.value(0).toString(), start);
        // A separate check, because NULL and an empty string both read as "" in the next
        // comparison.
        QCOMPARE(q.value(1).isNull(), end.isEmpty());
        QCOMPARE(q.value(1).toString(), end);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
}

// The record shown before ends on 2024-04-20; this one starts on 2024-04-15 with an end the picker cannot
// take as it stands. A range picked up to 2024-04-20 writes that end: the end control's reading belongs to
// its record, not to the record before.
void TstRecords::pickedEndReachesTheFile_data()
{
    QTest::addColumn<QString>("end");
    // The inner quotes belong to the SQL literal that makeFile() pastes into its INSERT.
    QTest::newRow("junk") << "'later'";
    QTest::newRow("outside the range") << "'1850-07-09'";
    QTest::newRow("before the start") << "'2024-04-01'";
}

void TstRecords::pickedEndReachesTheFile()
{
    QFETCH(QString, end);
    const QString path = m_dir.filePath(QStringLiteral("end-%1.sqlite").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY(makeFile(path, {QStringLiteral("'before', '2024-04-10', '2024-04-20', NULL"),
                            QStringLiteral("'this', '2024-04-15', %1, NULL").arg(end)}));
    RecordsWindow window(path);
    QVERIFY2(window.problem().isEmpty(), qPrintable(window.problem()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moves on from row 0, which the window shows first and whose end is the very day picked
    // below. An end carried over from it would make the pick look like no change.
    window.table()->setCurrentIndex(window.model()->index(1, Name));
    auto *picker = window.findChild<Kalendo::hvDatePicker *>(QStringLiteral("txtStartPicker"));
    QVERIFY(picker);
    bool leftOpen = false;
    // One click is enough: the record's start on the 15th is already set, so the 20th becomes the
    // end.
    PickerTest::pick(picker, [](Kalendo::frmHVCalendar *d) {
        QTest::mouseClick(PickerTest::msCal(d), Qt::LeftButton, {}, PickerTest::dayCell(d, 20));
        PickerTest::clickOk(d);
    }, &leftOpen);
    QVERIFY(!leftOpen);
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtEnd"))->text(), QStringLiteral("04/20/2024"));
    QCOMPARE(endInFile(path, 2).toString(), QStringLiteral("2024-04-20"));
}

// A file made elsewhere, every record looked at in the table and the form, the focus through every field,
// a range pick and a time pick cancelled: not a byte changes.
void TstRecords::browsingKeepsTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("browse.sqlite"));
    QVERIFY(makeFile(path, {
        QStringLiteral("'utc', '2024-01-08', '2024-02-16', '2024-01-10T09:30:00Z'"),
        QStringLiteral("'offset', '2024-02-01', '2024-02-03', '2024-02-05T14:00:00+05:30'"),
        QStringLiteral("'seconds', '2024-03-04', '2024-03-29', '2024-03-31T03:30:15'"),
        QStringLiteral("'ms', '2024-04-15', NULL, '2024-04-15T10:00:00.123'"),
        QStringLiteral("'blank', '2024-05-06', '2024-06-28', '2024-05-07 08:00'"),
        QStringLiteral("'nulls', NULL, NULL, NULL"),
        QStringLiteral("'junk', 'soon', 'later', 'whenever'"),
        QStringLiteral("'old', '1850-07-01', '1850-07-09', '1850-07-01T09:00:00'"),
        QStringLiteral("'reversed', '2024-09-20', '2024-09-02', '2024-09-08T10:00:00'"),
        QStringLiteral("'date only', '2024-10-01', '2024-12-20', '2024-10-02'"),
        QStringLiteral("'no such day', '2024-02-30', '2024-13-01', '2024-02-30T25:00:00'"),
        QStringLiteral("'numbers', 45000, 45001, 45000.5"),
        QStringLiteral("'skipped hour', '2024-03-31', '2024-03-31', '2024-03-31T02:30:00'"),
    }));
    // Taken before any window opens the file, so a write made by merely opening it would count as
    // a change.
    const QByteArray before = digest(path);
    {
        // In this zone the clocks jump from 02:00 to 03:00 on 2024-03-31, so the "skipped hour"
        // record holds a time that does not exist. Declared before the window, the zone applies
        // for the window's whole life.
        PickerTest::ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
        RecordsWindow window(path);
        QVERIFY2(window.problem().isEmpty(), qPrintable(window.problem()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Widgets take the keyboard focus only in the active window; the focus tour below would do
        // nothing without this.
        QApplication::setActiveWindow(&window);
        auto *range = window.findChild<Kalendo::hvDatePicker *>(QStringLiteral("txtStartPicker"));
        auto *meeting = window.findChild<Kalendo::hvDatePicker *>(QStringLiteral("txtMeetingPicker"));
        QVERIFY(range && meeting);
        const QStringList fields{QStringLiteral("txtName"), QStringLiteral("txtStart"), QStringLiteral("txtStartPicker"),
                                 QStringLiteral("txtEnd"), QStringLiteral("txtMeeting"), QStringLiteral("txtMeetingPicker")};
        for (int row = 0; row < window.model()->rowCount(); ++row) {
            window.table()->setCurrentIndex(window.model()->index(row, Name));
            window.table()->setFocus();
            for (const QString &name : fields)
                window.findChild<QWidget *>(name)->setFocus();
            // Takes the focus out of the last field too, so every field has been both entered and
            // left.
            window.table()->setFocus();
            for (Kalendo::hvDatePicker *picker : {range, meeting})
                PickerTest::pick(picker, [](Kalendo::frmHVCalendar *d) { QTest::keyClick(d, Qt::Key_Escape); });
            // Checked after each record, so a failure stops at the row that caused the write.
            QCOMPARE(digest(path), before);
        }
    }
    // Checked again once the window is destroyed, to catch a write made on closing.
    QCOMPARE(digest(path), before);
}

void TstRecords::filesItCannotUseAreKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "junk";
    QTest::newRow("locked by another program") << "locked";
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("a folder") << "folder";
}

void TstRecords::filesItCannotUseAreKept()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(kind + QStringLiteral(".sqlite"));
    std::unique_ptr<RecordsWindow> locker;
    QSqlDatabase lock;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("junk")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes without the SQLite header. SQLite reads the header only when it first needs
        // the content, so opening such a file can succeed and a later statement fail.
        f.write(QByteArray(4096, 'x'));
    } else {
        // Creating and closing a window leaves a proper records file behind, so only the
        // permissions or the lock set next can stand in the way.
        delete new RecordsWindow(path);
        if (kind == QLatin1String("unreadable")) {
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
            if (geteuid() == 0)
                QSKIP("root reads any file");
        } else {
            lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
            lock.setDatabaseName(path);
            QVERIFY(lock.open());
            // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read
            // or write.
            QVERIFY(QSqlQuery(lock).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
    }
    const QByteArray before = digest(path);
    {
        RecordsWindow window(path);
        QVERIFY(!window.problem().isEmpty());
        // The message must name the file, written with the platform's own separators.
        QVERIFY2(window.problem().contains(QDir::toNativeSeparators(path)), qPrintable(window.problem()));
        QCOMPARE(window.model()->rowCount(), 0);
        // The table in memory takes a row.
        QVERIFY(window.model()->insertRow(0));
        QVERIFY(window.model()->setData(window.model()->index(0, Name), QStringLiteral("new")));
    }
    // Only the "locked" row has a valid connection here. The lock is held until the window above
    // is gone, then released, and the handle is cleared before the connection is removed.
    if (lock.isValid()) {
        QSqlQuery(lock).exec(QStringLiteral("ROLLBACK"));
        lock.close();
        lock = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(digest(path), before);
}

QTEST_MAIN(TstRecords)
#include "tst_records.moc"
