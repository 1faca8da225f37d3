#pragma once

#include <QWidget>

class QDataWidgetMapper;
class QLineEdit;
class QSqlTableModel;
class QTableView;

namespace Kalendo {
class hvDatePicker;
}

/*!
 * A table of records (name, start, end that may be empty, a meeting's date and time) in an SQLite
 * file, with a form below showing the current record. Dates are edited with Kalendo's DateDelegate
 * in the table and with pickers in the form; every change is written to the file at once.
 */
class RecordsWindow : public QWidget
{
    Q_OBJECT
public:
    /*!
     * Opens the database at \a path, creating it with sample rows when there is no file. A file that
     * cannot be opened, read or written is left as it is: the window then works on an empty table in
     * memory, and problem() says why.
     */
    explicit RecordsWindow(const QString &path, QWidget *parent = nullptr);
    ~RecordsWindow() override;

    //! Why the file was not opened; empty when it was.
    QString problem() const { return m_problem; }
    //! The default database: records.sqlite in the user's data folder.
    static QString defaultPath();

    QTableView *table() const { return m_table; }
    QSqlTableModel *model() const { return m_model; }

private:
    bool openFile(const QString &path);
    void openInMemory();
    void showRecord(int row);

    QString m_connection;
    QString m_problem;
    QSqlTableModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QDataWidgetMapper *m_mapper = nullptr;
    int m_row = 0;
};
