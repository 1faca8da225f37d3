/*
 * Shows one SQLite table through a single QSqlTableModel shared by a table view and a form's
 * mapper. The constructor first settles the connection named by m_connection, on the file or else
 * in memory, because the model looks it up by that name. After that, showRecord() keeps both views
 * together: a new current row in the table and a reset of the model both lead there. m_row
 * remembers the shared row across resets.
 */
#include "RecordsWindow.h"

#include <Kalendo/DateDelegate.h>
#include <Kalendo/SqlRefusalReason.h>
#include <Kalendo/hvDatePicker.h>

#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardPaths>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// These are column positions in the model and must follow the column order in createTable, from id
// at 0 to meeting at 4.
enum Column { Id, Name, Start, End, Meeting };

// IF NOT EXISTS lets this run at each opening: a records table already there keeps its columns and
// rows.
const char createTable[] = "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "start_date DATE, end_date DATE, meeting DATETIME)";

bool addSampleRows(QSqlDatabase &db)
{
    struct Row {
        const char *name, *start, *end, *meeting;
    };
    static const Row rows[] = {
        {"Harbour survey", "2024-01-08", "2024-02-16", "2024-01-10T09:30:00"},
        {"Library move", "2024-02-01", nullptr, "2024-02-05T14:00:00"},
        {"Spring audit", "2024-03-04", "2024-03-29", "2024-03-31T03:30:00"},
        {"Garden plan", "2024-04-15", nullptr, nullptr},
        {"Bridge paint", "2024-05-06", "2024-06-28", "2024-05-07T08:00:00"},
        {"Summer school", "2024-07-01", "2024-08-09", "2024-06-20T16:15:00"},
        {"Archive scan", "2024-08-12", nullptr, "2024-08-12T11:00:00"},
        {"Roof repair", "2024-09-02", "2024-09-20", "2024-09-08T10:00:00"},
        {"Census", "2024-10-01", "2024-12-20", "2024-10-02T13:45:00"},
        {"Winter fair", "2024-11-25", "2024-12-01", nullptr},
        {"Budget", "2024-12-02", nullptr, "2024-12-16T15:00:00"},
        {"New year", "2025-01-02", "2025-01-31", "2025-01-06T09:00:00"},
    };
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO records (name, start_date, end_date, meeting) VALUES (?, ?, ?, ?)")))
        return false;
    // A null pointer becomes an invalid QVariant, which is bound as SQL NULL. "Library move" thus
    // gets a NULL end_date, not an empty text.
    const auto value = [](const char *text) { return text ? QVariant(QString::fromLatin1(text)) : QVariant(); };
    for (const Row &row : rows) {
        insert.addBindValue(QString::fromLatin1(row.name));
        insert.addBindValue(value(row.start));
        insert.addBindValue(value(row.end));
        insert.addBindValue(value(row.meeting));
        if (!insert.exec())
            return false;
    }
    return true;
}

// A line edit and a picker bound to it, as one row of the form.
QWidget *dateField(QWidget *form, const QString &name, Kalendo::hvDatePicker *&picker, bool useTime)
{
    auto *field = new QWidget(form);
    auto *edit = new QLineEdit(field);
    // setCtlItem() below is given this name, not a pointer, so the two must stay equal.
    edit->setObjectName(name);
    picker = new Kalendo::hvDatePicker(field);
    picker->setObjectName(name + QStringLiteral("Picker"));
    picker->setParentForm(field);
    picker->setCtlItem(name);
    picker->setUseTime(useTime);
    picker->setTimeFormat(QStringLiteral("1"));
    picker->setTypingHelp(true);
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(picker);
    return field;
}

} // namespace

// Qt keeps connections in a list by name, so a fresh UUID gives each window its own.
RecordsWindow::RecordsWindow(const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_connection(QUuid::createUuid().toString())
{
    setWindowTitle(tr("Records"));
    // A failed openFile() leaves no connection under m_connection, so openInMemory() can add one
    // with the same name.
    if (!openFile(path))
        openInMemory();

    m_model = new QSqlTableModel(this, QSqlDatabase::database(m_connection));
    m_model->setTable(QStringLiteral("records"));
    m_model->setEditStrategy(QSqlTableModel::OnFieldChange);
    // Editing a name or a date cannot move a record in id order. Sorting by an editable column
    // would make m_row point to another record after a write.
    m_model->setSort(Id, Qt::AscendingOrder);
    m_model->setHeaderData(Name, Qt::Horizontal, tr("Name"));
    m_model->setHeaderData(Start, Qt::Horizontal, tr("Start"));
    m_model->setHeaderData(End, Qt::Horizontal, tr("End"));
    m_model->setHeaderData(Meeting, Qt::Horizontal, tr("Meeting"));
    m_model->select();

    auto *dates = new Kalendo::DateDelegate(this);
    // The time settings belong to a delegate's template picker, so the columns with and without a
    // time need separate delegates.
    auto *moments = new Kalendo::DateDelegate(this);
    moments->templatePicker().setUseTime(true);
    moments->templatePicker().setTimeFormat(QStringLiteral("1"));
    // A value the database refuses is told with the database's reason.
    for (Kalendo::DateDelegate *delegate : {dates, moments})
        delegate->setRefusalReason(Kalendo::sqlRefusalReason);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("records"));
    // Hiding and sizing columns needs the model's columns, so this comes first. It also connects
    // the view's own reset handling ahead of the modelReset connection below, which then restores
    // the row last.
    m_table->setModel(m_model);
    m_table->hideColumn(Id);
    m_table->setItemDelegateForColumn(Start, dates);
    m_table->setItemDelegateForColumn(End, dates);
    m_table->setItemDelegateForColumn(Meeting, moments);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setColumnWidth(Name, 150);
    m_table->setColumnWidth(Start, 120);
    m_table->setColumnWidth(End, 120);

    auto *form = new QWidget(this);
    auto *name = new QLineEdit(form);
    name->setObjectName(QStringLiteral("txtName"));
    Kalendo::hvDatePicker *range = nullptr, *meeting = nullptr;
    auto *fields = new QFormLayout(form);
    fields->addRow(tr("&Name:"), name);
    fields->addRow(tr("&Start:"), dateField(form, QStringLiteral("txtStart"), range, false));
    auto *end = new QLineEdit(form);
    end->setObjectName(QStringLiteral("txtEnd"));
    fields->addRow(tr("&End:"), end);
    fields->addRow(tr("&Meeting:"), dateField(form, QStringLiteral("txtMeeting"), meeting, true));
    // Start and end in one pick: an end before the start can be neither picked nor typed.
    range->setParentForm(form);
    // txtEnd lies outside the field that dateField() set as the parent form; the whole form holds
    // both boxes.
    range->setCtlItemEnd(QStringLiteral("txtEnd"));

    // The delegate commits a picker's every date change: no need to leave the field first.
    m_mapper = new QDataWidgetMapper(this);
    // Setting a model clears a mapper's mappings, so this must precede addMapping().
    m_mapper->setModel(m_model);
    auto *formDates = new Kalendo::DateDelegate(m_mapper);
    formDates->setRefusalReason(Kalendo::sqlRefusalReason);
    m_mapper->setItemDelegate(formDates);
    m_mapper->addMapping(name, Name);
    // One widget, one mapping: the range's end column goes through its end box (the delegate knows it).
    m_mapper->addMapping(range, Start);
    m_mapper->addMapping(end, End);
    m_mapper->addMapping(meeting, Meeting);

    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // With no current row, m_row keeps its last value for the modelReset handler.
                if (current.isValid())
                    showRecord(current.row());
            });
    // Writing a field selects the table again: the same record stays current.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showRecord(m_row); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(form);
    resize(640, 520);
    showRecord(0);
}

// Child widgets would otherwise be deleted only after this body, when the connection is already
// removed. Whatever uses the connection must go first.
RecordsWindow::~RecordsWindow()
{
    delete m_mapper;
    delete m_table;
    delete m_model;
    QSqlDatabase::database(m_connection).close();
    QSqlDatabase::removeDatabase(m_connection);
}

// The location depends on the application and organization names, so main() sets them before
// calling this.
QString RecordsWindow::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("records.sqlite"));
}

bool RecordsWindow::openFile(const QString &path)
{
    const QFileInfo info(path);
    // Taken before opening, because SQLite creates a missing file. Only a new file gets sample
    // rows; an existing one without a records table gets an empty table.
    const bool exists = info.exists();
    if (exists && (!info.isFile() || !info.isReadable() || !info.isWritable())) {
        m_problem = tr("%1 cannot be read and written: it is kept as it is.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!exists && !QDir().mkpath(info.absolutePath())) {
        m_problem = tr("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // No waiting on a lock another program holds: it is reported instead.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    // Empty means success so far; any text sends control to the cleanup below.
    QString why;
    if (!db.open()) {
        why = db.lastError().text();
    } else {
        // BEGIN IMMEDIATE asks for the write lock and the count makes SQLite read the file. The
        // query ends with this block, before the connection can be removed.
        QSqlQuery q(db);
        // Whether the file is a database we may write: nothing is changed by asking.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")) || !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))
            || !q.exec(QStringLiteral("ROLLBACK")))
            why = q.lastError().text();
        else if (!q.exec(QString::fromLatin1(createTable)))
            why = q.lastError().text();
        else if (!exists && !addSampleRows(db))
            why = db.lastError().text();
    }
    if (why.isEmpty())
        return true;
    db.close();
    // Drops this handle's hold on the connection, since removeDatabase() expects no handle still
    // in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
    m_problem = tr("%1 cannot be opened (%2): it is kept as it is.").arg(QDir::toNativeSeparators(path), why);
    return false;
}

// Leaves m_problem alone, so the reason from openFile() stays readable. The data lasts only as
// long as the connection.
void RecordsWindow::openInMemory()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    db.open();
    QSqlQuery(db).exec(QString::fromLatin1(createTable));
}

void RecordsWindow::showRecord(int row)
{
    if (m_model->rowCount() == 0)
        return;
    // A row past the end falls back to the last: with 12 rows, 15 becomes 11. The empty case has
    // returned already, as its upper bound would be -1.
    m_row = qBound(0, row, m_model->rowCount() - 1);
    m_mapper->setCurrentIndex(m_row);
    const QModelIndex current = m_table->currentIndex();
    // Setting the index calls this method again through currentRowChanged; the rows then match,
    // which ends the recursion. An invalid index has row -1, so it counts as different, and Name
    // is used because Id is hidden.
    if (current.row() != m_row)
        m_table->setCurrentIndex(m_model->index(m_row, current.isValid() ? current.column() : int(Name)));
}
