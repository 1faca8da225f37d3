// The walk through forms on a real model: an SQLite file behind a QSqlTableModel, a mapped form with a
// picker (DateDelegate on a QDataWidgetMapper) and a table with cell editors and one persistent editor.
// After every step: a record nobody edited reads back, in the model and in the file, byte for byte as
// stored; an edited one holds what the user confirmed.

#include "Walker.h"

#include <calendar/frmHVCalendar.h>
#include <picker/DateDelegate.h>
#include <picker/SqlRefusalReason.h>
#include <picker/hvDatePicker.h>
#include <platform/Clock.h>
#include <platform/PlatformError.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>
#include <random>
#include <cstdlib>

using Kalendo::DateDelegate;
using Kalendo::frmHVCalendar;
using Kalendo::hvDatePicker;

namespace Walk {

namespace {

constexpr int Rows = 8;
constexpr int DateColumn = 1;
// Range worlds: the end of each record's range, mapped through the form's end box.
constexpr int EndColumn = 2;

// What a cell held in the file: SQLite's storage class and the text, byte for byte.
struct Raw {
    bool null = true;
    QString text;
    bool operator==(const Raw &) const = default;
    QString show() const { return null ? QStringLiteral("NULL") : QLatin1Char('"') + text + QLatin1Char('"'); }
};

// A value the user confirmed: a day, with the time when the picker carries one (else the cell's own
// time, or none, is kept); an empty date is an emptied box (NULL).
struct Confirmed {
    QDate date;
    QTime time;
    // What the cell held when the user confirmed: its time and text form are the ones kept.
    QVariant base;
};

// What a cell may hold: its stored value, or one of the values confirmed since.
struct Expect {
    bool original = true;
    QList<Confirmed> confirmed;
};

// ISO text as the walk's cells hold it; the form (separator, seconds, fraction, zone) must survive a write.
struct IsoForm {
    bool valid = false;
    bool dateOnly = false;
    QChar separator;
    bool seconds = false, fraction = false;
    QString zone; // "", "Z" or "+hh:mm"
    bool operator==(const IsoForm &) const = default;
};

IsoForm isoForm(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\d{4}-\d{2}-\d{2}(?:([T ])\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})?)?$)"));
    const QRegularExpressionMatch m = re.match(text);
    IsoForm f;
    if (!m.hasMatch())
        return f;
    f.valid = true;
    f.dateOnly = m.capturedLength(1) == 0;
    if (!f.dateOnly) {
        f.separator = m.captured(1).at(0);
        f.seconds = m.capturedLength(2) > 0;
        f.fraction = m.capturedLength(3) > 0;
        f.zone = m.capturedLength(4) ? (m.captured(4) == QLatin1String("Z") ? QStringLiteral("Z") : QStringLiteral("+"))
                                     : QString();
    }
    return f;
}

// The local day and time a cell's value stands for; no time for a date alone.
std::optional<std::pair<QDate, QTime>> moment(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return std::pair{v.toDate(), QTime()};
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime local = v.toDateTime().toLocalTime();
        return std::pair{local.date(), local.time()};
    }
    const QString text = v.toString();
    const IsoForm form = isoForm(text);
    if (!form.valid)
        return std::nullopt;
    if (form.dateOnly)
        return std::pair{QDate::fromString(text, Qt::ISODate), QTime()};
    QString t = text;
    t[10] = QLatin1Char('T');
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        return std::nullopt;
    const QDateTime local = dt.toLocalTime();
    return std::pair{local.date(), local.time()};
}

const char *const CustomPatterns[][2] = {{"yyyy-mm-dd", "yyyy-MM-dd"}, {"dd/mm/yyyy", "dd/MM/yyyy"}, {"d mmm yyyy", "d MMM yyyy"}};

// The text a user types for \a d in \a p's style, with the time the way its lists write it.
QString typedText(const hvDatePicker &p, QDate d, QTime t)
{
    static const QLocale us(QStringLiteral("en_US"));
    QString date;
    switch (p.hvFormat()) {
    case hvDatePicker::SmallDate:
        date = us.toString(d, QStringLiteral("MM/dd/yyyy"));
        break;
    case hvDatePicker::MedDate:
        date = us.toString(d, QStringLiteral("MMM dd, yyyy"));
        break;
    case hvDatePicker::LongDate:
        date = us.toString(d, QStringLiteral("MMMM dd, yyyy"));
        break;
    default:
        for (const auto &pattern : CustomPatterns) {
            if (p.sCustom() == QLatin1String(pattern[0]))
                date = us.toString(d, QLatin1String(pattern[1]));
        }
        break;
    }
    if (!p.UseTime() || !t.isValid())
        return date;
    if (p.TimeFormat() == QLatin1String("0"))
        return date + QStringLiteral(" %1:%2 %3").arg((t.hour() + 11) % 12 + 1).arg(t.minute(), 2, 10, QLatin1Char('0')).arg(t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
    if (p.TimeFormat() == QLatin1String("1"))
        return date + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm"));
    return date;
}

bool carriesTime(const hvDatePicker &p)
{
    return p.UseTime() && (p.TimeFormat() == QLatin1String("0") || p.TimeFormat() == QLatin1String("1"));
}

class FormRun : public QObject
{
public:
    FormRun(quint64 seed, const QList<Action> *script, int budget, bool keepGoing = false)
        : m_keepGoing(keepGoing)
        // A third of the worlds refuse every 13th in the file. Drawn apart from the world's own stream, and
        // none of the cases kept in cases/ draws it, so those replay in the worlds they were found in.
        , m_refuses13th(((seed * 0x11A25CD6ED909A23ull) >> 32) % 3 == 0)
        // A third of the worlds have a range (Start and End boxes, one picker), drawn apart as well and
        // again none of the kept cases does.
        , m_range(rangeWorld(seed))
        , m_rangeRng(seed * 0xD1342543DE82EF95ull + 11)
        , m_rng(seed)
        , m_actionRng(seed * 0x9E3779B97F4A7C15ull + 7)
        , m_script(script)
        , m_budget(script ? int(script->size()) : budget)
    {
        static int runs = 0;
        m_connection = QStringLiteral("formwalk%1").arg(++runs);
    }

    ~FormRun() override
    {
        delete m_form.data();
        delete m_table.data();
        delete m_mapper;
        delete m_model;
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    Outcome exec()
    {
        if (!buildWorld())
            return m_outcome;
        check();
        while ((!m_outcome.failed || m_keepGoing) && m_index < m_budget) {
            const Action action = m_script ? (*m_script)[m_index] : generate();
            ++m_index;
            m_outcome.performed.append(action);
            for (int row = 0; row < Rows; ++row) {
                const QModelIndex index = m_model->index(row, DateColumn);
                m_before[row] = m_model->data(index, Qt::EditRole);
                if (m_range)
                    m_beforeEnd[row] = m_model->data(m_model->index(row, EndColumn), Qt::EditRole);
            }
            try {
                perform(action);
            } catch (const Kalendo::PlatformError &e) {
                fail(QStringLiteral("exception"), QStringLiteral("%1 threw %2").arg(toText(action), e.description()));
            } catch (const std::exception &e) {
                fail(QStringLiteral("exception"), QStringLiteral("%1 threw %2").arg(toText(action), QString::fromUtf8(e.what())));
            }
            closeDialog();
            QCoreApplication::processEvents();
            if (m_trace)
                trace(action);
            check();
        }
        return m_outcome;
    }

    static bool rangeWorld(quint64 seed) { return ((seed * 0xF1E7195579A358D7ull) >> 32) % 3 == 1; }

private:
    quint64 rand(quint64 n) { return m_rng() % n; }
    quint64 rangeRand(quint64 n) { return m_rangeRng() % n; }

    Raw randomRaw() { return randomRaw([this](quint64 n) { return rand(n); }); }

    template<typename Rand>
    Raw randomRaw(Rand rand)
    {
        const QDate d = m_today.addDays(qint64(rand(400)) - 200);
        const QTime t(int(rand(24)), int(rand(60)), int(rand(60)), int(rand(1000)));
        const QString day = d.toString(Qt::ISODate);
        switch (rand(10)) {
        case 0:
            return {};
        case 1:
        case 2:
            return {false, day};
        case 3:
            return {false, day + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss"))};
        case 4:
            return {false, day + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm"))};
        case 5:
            return {false, day + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss.zzz"))};
        case 6:
            return {false, day + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('Z')};
        case 7:
            return {false, day + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("+05:30")};
        case 8:
            return {false, QStringLiteral("not a date %1").arg(rand(100))};
        default:
            return {false, QStringLiteral("31/02/%1").arg(d.year())};
        }
    }

    void configure(hvDatePicker &p)
    {
        p.setHvFormat(int(rand(4)));
        p.setSCustom(QLatin1String(CustomPatterns[rand(std::size(CustomPatterns))][0]));
        p.setUseTime(rand(3) == 0);
        const char *const timeFormats[] = {"0", "1", "1", "0", "2", ""};
        p.setTimeFormat(QLatin1String(timeFormats[rand(std::size(timeFormats))]));
        if (rand(3) == 0) {
            const QDate min = m_today.addDays(-qint64(rand(300)));
            p.setDateRange(min, min.addDays(qint64(rand(500))));
        }
        switch (rand(4)) {
        case 0:
            p.setClosedWeekdays(hvDatePicker::Sunday);
            break;
        case 1:
            p.setDayRule([](QDate d) { return Kalendo::DayInfo{d.day() % 10 != 3, false, QStringLiteral("Booked")}; });
            p.setProperty("walkRule", true);
            break;
        default:
            break;
        }
        p.setTypingHelp(rand(2) == 0);
    }

    bool buildWorld()
    {
        m_today = QDate(2026, 12, 16).addDays(qint64(rand(2000)) - 1000);
        Kalendo::Clock::pin(QDateTime(m_today, QTime(10, 30)));
        if (!m_dir.isValid()) {
            fail(QStringLiteral("setup"), QStringLiteral("no temporary directory"));
            return false;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("walk.sqlite")));
        if (!db.open()) {
            fail(QStringLiteral("setup"), QStringLiteral("the SQLite file does not open"));
            return false;
        }
        QSqlQuery q(db);
        // The file is read back, not kept: no waiting for the disk at every write.
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        const QString endColumn = m_range ? QStringLiteral(", e") : QString();
        q.exec(m_refuses13th ? QStringLiteral("CREATE TABLE records (id INTEGER PRIMARY KEY, "
                                              "d CHECK (d IS NULL OR substr(d, 9, 2) <> '13')%1)").arg(endColumn)
                             : QStringLiteral("CREATE TABLE records (id INTEGER PRIMARY KEY, d%1)").arg(endColumn));
        const auto bound = [](const Raw &raw) { return raw.null ? QVariant(QMetaType::fromType<QString>()) : QVariant(raw.text); };
        for (int r = 0; r < Rows; ++r) {
            Raw raw = randomRaw();
            if (m_refuses13th && !raw.null && violates(raw.text))
                raw.text.replace(8, 2, QStringLiteral("14"));
            q.prepare(m_range ? QStringLiteral("INSERT INTO records VALUES (?, ?, ?)") : QStringLiteral("INSERT INTO records VALUES (?, ?)"));
            q.addBindValue(r + 1);
            q.addBindValue(bound(raw));
            if (m_range) {
                // Ends mostly after their starts, some before, some junk: all as a file may hold them.
                Raw end = randomRaw([this](quint64 n) { return rangeRand(n); });
                const auto start = moment(raw.null ? QVariant() : QVariant(raw.text));
                if (start && !end.null && isoForm(end.text).valid && rangeRand(3)) {
                    const QDate e = start->first.addDays(qint64(rangeRand(20)));
                    end.text.replace(0, 10, e.toString(Qt::ISODate));
                }
                q.addBindValue(bound(end));
                m_storedEnd.append(end);
            }
            q.exec();
            m_stored.append(raw);
        }
        m_db = QList<Expect>(Rows);
        m_cache = QList<Expect>(Rows);
        m_dbEnd = QList<Expect>(Rows);
        m_cacheEnd = QList<Expect>(Rows);

        m_model = new QSqlTableModel(nullptr, db);
        m_model->setTable(QStringLiteral("records"));
        const QSqlTableModel::EditStrategy strategies[] = {QSqlTableModel::OnFieldChange, QSqlTableModel::OnRowChange,
                                                           QSqlTableModel::OnManualSubmit};
        m_model->setEditStrategy(strategies[rand(3)]);
        m_model->setSort(0, Qt::AscendingOrder);
        m_model->select();
        // A row is written whenever Qt's views decide (a table taking the focus picks a current row and a
        // model saving row by row submits): the file then holds what the model held.
        connect(m_model, &QSqlTableModel::beforeUpdate, this, [this](int row, QSqlRecord &record) {
            // A value the file refuses leaves it as it was; the model keeps the row waiting.
            if (row >= 0 && row < Rows && !(m_refuses13th && violates(record.value(DateColumn)))) {
                m_db[row] = m_cache[row];
                m_dbEnd[row] = m_cacheEnd[row];
            }
        });

        m_form = new QWidget;
        m_form->setObjectName(QStringLiteral("recordForm"));
        m_form->resize(520, 400);
        m_box = new QLineEdit(m_form);
        m_box->setObjectName(QStringLiteral("txtDate"));
        m_box->setGeometry(10, 10, 220, 24);
        m_other = new QLineEdit(m_form);
        m_other->setObjectName(QStringLiteral("txtOther"));
        m_other->setGeometry(10, 50, 220, 24);
        m_picker = new hvDatePicker(m_form);
        m_picker->setObjectName(QStringLiteral("datePicker1"));
        m_picker->move(240, 10);
        m_picker->setCtlItem(QStringLiteral("txtDate"));
        m_picker->setCaption(QStringLiteral("Record"));
        configure(*m_picker);
        connect(m_picker, &hvDatePicker::picked, this, [this](const QDateTime &when) {
            const int row = m_mapper ? m_mapper->currentIndex() : -1;
            confirmInForm(row, Confirmed{when.date(), carriesTime(*m_picker) ? when.time() : QTime()});
        });
        if (m_range)
            buildRange();

        m_mapper = new QDataWidgetMapper;
        m_mapper->setModel(m_model);
        m_mapper->setSubmitPolicy(rand(2) ? QDataWidgetMapper::AutoSubmit : QDataWidgetMapper::ManualSubmit);
        auto *formDelegate = new DateDelegate(m_mapper);
        formDelegate->setRefusalReason(Kalendo::sqlRefusalReason);
        m_mapper->setItemDelegate(formDelegate);
        const bool mapFirst = rand(2);
        if (mapFirst) {
            m_mapper->addMapping(m_picker, DateColumn);
            if (m_range)
                m_mapper->addMapping(m_endBox, EndColumn);
            m_mapper->toFirst();
        }
        m_form->show();
        (void)QTest::qWaitForWindowExposed(m_form);
        if (!mapFirst) {
            m_mapper->addMapping(m_picker, DateColumn);
            if (m_range)
                m_mapper->addMapping(m_endBox, EndColumn);
            m_mapper->toFirst();
        }

        // In the form's window: one window, active, so focus moves as a user's do.
        m_table = new QTableView(m_form);
        m_table->setObjectName(QStringLiteral("recordTable"));
        m_table->setModel(m_model);
        m_cellDelegate = new DateDelegate(m_table);
        m_cellDelegate->setRefusalReason(Kalendo::sqlRefusalReason);
        configure(m_cellDelegate->templatePicker());
        m_table->setItemDelegateForColumn(DateColumn, m_cellDelegate);
        m_table->setGeometry(10, 90, 500, 300);
        // The end is edited in the form only.
        if (m_range)
            m_table->setColumnHidden(EndColumn, true);
        m_persistentRow = int(rand(Rows));
        m_table->show();
        m_table->openPersistentEditor(m_model->index(m_persistentRow, DateColumn));
        QCoreApplication::processEvents();
        return true;
    }

    // Start and End share the form's picker, as a records form maps a range: one mapping a widget, the end
    // column through the end box. Drawn from the range stream only.
    void buildRange()
    {
        m_endBox = new QLineEdit(m_form);
        m_endBox->setObjectName(QStringLiteral("txtEnd"));
        m_endBox->setGeometry(240, 50, 220, 24);
        m_picker->setCtlItemEnd(QStringLiteral("txtEnd"));
        if (rangeRand(3) == 0)
            m_picker->setMinimumRangeDays(int(rangeRand(4)));
        if (rangeRand(3) == 0)
            m_picker->setMaximumRangeDays(int(m_picker->minimumRangeDays() + rangeRand(15)));
        m_picker->setRangeSpansClosedDays(rangeRand(2));
        // The start an end is checked against: the one dateChanged last reported, which a refused typed
        // start leaves as it was (date() reads the box as it stands).
        connect(m_picker, &hvDatePicker::dateChanged, this, [this](QDate d) { m_startTaken = d; });
        connect(m_picker, &hvDatePicker::rangePicked, this, [this](const QDateTime &start, const QDateTime &end) {
            const int row = m_mapper ? m_mapper->currentIndex() : -1;
            if (!start.isValid() || !end.isValid() || end.date() < start.date())
                fail(QStringLiteral("range"), QStringLiteral("a range pick confirmed %1 to %2")
                                                  .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate)));
            const bool withTime = carriesTime(*m_picker);
            if (m_trace)
                qInfo().noquote() << "  range picked" << start.toString(Qt::ISODate) << end.toString(Qt::ISODate)
                                  << "boxes" << m_box->text() << m_endBox->text();
            confirmInForm(row, Confirmed{start.date(), withTime ? start.time() : QTime()});
            // A start the file refuses at once (a 13th, or the day beside in a zoned cell) may keep the end out.
            const bool startRefused = m_refuses13th && m_model->editStrategy() == QSqlTableModel::OnFieldChange
                && std::abs(start.date().day() - 13) <= 1;
            confirmEndInForm(row, Confirmed{end.date(), withTime ? end.time() : QTime()}, !startRefused);
        });
    }

    QDate startTaken() const { return m_startTaken ? *m_startTaken : m_picker->date(); }

    // Whether a range from \a start to \a end keeps the picker's limits and, where it must, open days between.
    bool rangeKeeps(QDate start, QDate end) const
    {
        const qint64 days = start.daysTo(end) + 1;
        // A start the record holds outside the picker's range puts the range outside it.
        if (start < m_picker->minimumDate() || end > m_picker->maximumDate())
            return false;
        if (days < 1 || (m_picker->minimumRangeDays() && days < m_picker->minimumRangeDays())
            || (m_picker->maximumRangeDays() && days > m_picker->maximumRangeDays()))
            return false;
        const auto closed = [this](QDate d) {
            return (m_picker->closedWeekdays().testFlag(hvDatePicker::Sunday) && d.dayOfWeek() == 7)
                || (m_picker->property("walkRule").toBool() && d.day() % 10 == 3);
        };
        // The ends are always days that may be chosen, also a start the record holds.
        if (closed(start) || closed(end))
            return false;
        if (!m_picker->rangeSpansClosedDays()) {
            for (QDate d = start.addDays(1); d < end; d = d.addDays(1)) {
                if (closed(d))
                    return false;
            }
        }
        return true;
    }

    // An end the user confirmed; \a certain false: one the walk cannot tell is taken, which may stand.
    void confirmEnd(int row, Confirmed c, bool certain = true)
    {
        if (row < 0 || row >= Rows)
            return;
        c.base = m_beforeEnd.value(row);
        if (!certain || !m_model->flags(m_model->index(row, EndColumn)).testFlag(Qt::ItemIsEditable)) {
            m_cacheEnd[row].confirmed.append(c);
            return;
        }
        m_cacheEnd[row].original = false;
        m_cacheEnd[row].confirmed = {c};
    }

    void confirmEndInForm(int row, const Confirmed &c, bool certain = true)
    {
        if (m_mapper->submitPolicy() == QDataWidgetMapper::AutoSubmit) {
            confirmEnd(row, c, certain);
            return;
        }
        m_endPending = FormPending{row, c, QString(), certain};
    }

    // ---- what the user confirmed ----

    void confirm(int row, QDate date, QTime time)
    {
        if (row < 0 || row >= Rows)
            return;
        // A table saving row by row refuses an edit while another row waits to be saved; the user is told, and
        // an editor still showing the text commits it again later.
        if (!m_model->flags(m_model->index(row, DateColumn)).testFlag(Qt::ItemIsEditable)) {
            m_cache[row].confirmed.append(Confirmed{date, time, m_before.value(row)});
            return;
        }
        // A model writing each field at once refuses a 13th there and then: the cell keeps its value. A cell
        // in UTC or with an offset is written in its own zone, where the day may be the one beside.
        if (m_refuses13th && date.isValid() && m_model->editStrategy() == QSqlTableModel::OnFieldChange) {
            if (zoned(m_before.value(row)) ? std::abs(date.day() - 13) <= 1 : date.day() == 13) {
                if (!zoned(m_before.value(row)))
                    return;
                m_cache[row].confirmed.append(Confirmed{date, time, m_before.value(row)});
                return;
            }
        }
        m_cache[row].original = false;
        m_cache[row].confirmed = {Confirmed{date, time, m_before.value(row)}};
        // The persistent editor still holding a text refused so: its next commit (Enter, the focus leaving)
        // writes it over this.
        if (m_persistentRefused && row == m_persistentRow && persistentEditor()
            && persistentEditor()->text() == m_persistentRefused->text)
            m_cache[row].confirmed.append(m_persistentRefused->c);
    }

    // A mapper that submits by hand writes the form's value only on Save, if the box still shows it then.
    void confirmInForm(int row, const Confirmed &c, bool certain = true)
    {
        if (m_mapper->submitPolicy() == QDataWidgetMapper::AutoSubmit) {
            if (certain)
                confirm(row, c.date, c.time);
            else if (row >= 0 && row < Rows)
                m_cache[row].confirmed.append(Confirmed{c.date, c.time, m_before.value(row)});
            return;
        }
        m_formPending = FormPending{row, c, QString(), certain};
    }

    // The box's text once the action that confirmed is over (typing help may have rewritten it).
    void notePendingText()
    {
        if (m_formPending && m_formPending->text.isNull())
            m_formPending->text = m_box->text();
        if (m_endPending && m_endPending->text.isNull())
            m_endPending->text = m_endBox->text();
    }

    // What the file's CHECK refuses, read as the SQLite driver writes the value.
    static bool violates(const QVariant &v)
    {
        if (v.isNull())
            return false;
        QString text;
        if (v.typeId() == QMetaType::QDate)
            text = v.toDate().toString(Qt::ISODate);
        else if (v.typeId() == QMetaType::QDateTime)
            text = v.toDateTime().toString(Qt::ISODateWithMs);
        else
            text = v.toString();
        return text.mid(8, 2) == QLatin1String("13");
    }

    static bool zoned(const QVariant &v)
    {
        if (v.isNull())
            return false;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().timeSpec() != Qt::LocalTime;
        return !isoForm(v.toString()).zone.isEmpty();
    }

    // ---- checks ----

    bool matches(const Raw &stored, const Expect &e, const QVariant &value, QString *why) const
    {
        const bool sameAsStored = stored.null ? value.isNull() : (!value.isNull() && value.typeId() == QMetaType::QString && value.toString() == stored.text);
        if (e.original && sameAsStored)
            return true;
        const auto now = moment(value);
        for (const Confirmed &c : e.confirmed) {
            const auto before = moment(c.base);
            const bool baseIsText = c.base.typeId() == QMetaType::QString && !c.base.isNull();
            const IsoForm baseForm = baseIsText ? isoForm(c.base.toString()) : IsoForm();
            if (!c.date.isValid()) {
                if (value.isNull())
                    return true;
                continue;
            }
            if (!now || now->first != c.date)
                continue;
            if (c.time.isValid()) {
                // Shown and picked to the minute: seconds the cell had may stay.
                if (now->second.isValid() && (now->second.hour() != c.time.hour() || now->second.minute() != c.time.minute()))
                    continue;
            } else if (before && before->second.isValid() && now->second != before->second) {
                *why = QStringLiteral("a new day lost the cell's time %1").arg(before->second.toString(Qt::ISODateWithMs));
                continue;
            }
            // ISO text keeps its form; a date alone that got a time is the one change of form allowed.
            if (baseForm.valid && !(baseForm.dateOnly && c.time.isValid())
                && !(value.typeId() == QMetaType::QString && isoForm(value.toString()) == baseForm)) {
                *why = QStringLiteral("the text form changed");
                continue;
            }
            return true;
        }
        return false;
    }

    QString expected(int row, const Expect &e) const { return expected(m_stored[row], e); }

    QString expected(const Raw &stored, const Expect &e) const
    {
        QStringList out;
        if (e.original)
            out << stored.show();
        for (const Confirmed &c : e.confirmed)
            out << (c.date.isValid() ? c.date.toString(Qt::ISODate) + (c.time.isValid() ? QLatin1Char(' ') + c.time.toString(QStringLiteral("HH:mm")) : QString()) : QStringLiteral("NULL"));
        return out.join(QStringLiteral(" or "));
    }

    QString valueText(const QVariant &v) const
    {
        return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1 \"%2\"").arg(QLatin1String(v.typeName()), v.toString());
    }

    void check()
    {
        if (m_outcome.failed && !m_keepGoing)
            return;
        QSqlQuery q(QSqlDatabase::database(m_connection));
        q.exec(m_range ? QStringLiteral("SELECT id, d, e FROM records ORDER BY id") : QStringLiteral("SELECT id, d FROM records ORDER BY id"));
        QList<QVariant> file, fileEnd;
        while (q.next()) {
            file.append(q.value(1));
            fileEnd.append(m_range ? q.value(2) : QVariant());
        }
        checkColumn(DateColumn, file, m_stored, m_cache, m_db, m_lost, QString());
        if (m_range)
            checkColumn(EndColumn, fileEnd, m_storedEnd, m_cacheEnd, m_dbEnd, m_lostEnd, QStringLiteral("end "));
    }

    void checkColumn(int column, const QList<QVariant> &file, const QList<Raw> &stored, const QList<Expect> &cache,
                     QList<Expect> &db, QSet<int> &lost, const QString &what)
    {
        for (int row = 0; row < Rows; ++row) {
            // Walking on past a finding: its record is checked no more, the others still are.
            if (lost.contains(row))
                continue;
            const QModelIndex index = m_model->index(row, column);
            const QVariant value = m_model->data(index, Qt::EditRole);
            // Flushed rows: the file now holds what the model held.
            if (!m_model->isDirty(index))
                db[row] = cache[row];
            QString why;
            if (!matches(stored[row], cache[row], value, &why)) {
                fail(what + QStringLiteral("record"), QStringLiteral("%1record %2 (stored %3) reads %4 in the model, expected %5%6")
                                                   .arg(what).arg(row + 1).arg(stored[row].show(), valueText(value), expected(stored[row], cache[row]),
                                                        why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)));
                lost.insert(row);
                continue;
            }
            const QVariant inFile = file.value(row);
            if (!matches(stored[row], db[row], inFile, &why)) {
                fail(what + QStringLiteral("file"), QStringLiteral("%1record %2 (stored %3) reads %4 in the file, expected %5")
                                                 .arg(what).arg(row + 1).arg(stored[row].show(), valueText(inFile), expected(stored[row], db[row])));
                lost.insert(row);
            }
        }
    }

    void fail(const QString &kind, const QString &what) { m_outcome.fail(kind, what, m_index - 1); }

    // KALENDO_WALK_TRACE: each action, then every record the model holds beside what the walk expects.
    void trace(const Action &action) const
    {
        qInfo().noquote() << toText(action) << "| strategy" << int(m_model->editStrategy()) << "mapper row"
                          << m_mapper->currentIndex() << "box" << m_box->text()
                          << (m_range ? QStringLiteral("end box %1").arg(m_endBox->text()) : QString());
        for (int row = 0; row < Rows; ++row) {
            const QModelIndex index = m_model->index(row, DateColumn);
            qInfo().noquote() << "   " << row + 1 << valueText(m_model->data(index, Qt::EditRole))
                              << (m_model->isDirty(index) ? "dirty" : "") << "expect" << expected(row, m_cache[row]);
            if (m_range)
                qInfo().noquote() << "      end" << valueText(m_model->data(m_model->index(row, EndColumn), Qt::EditRole))
                                  << "expect" << expected(m_storedEnd[row], m_cacheEnd[row]);
        }
    }

    // ---- actions ----

    Action generate()
    {
        static constexpr int weights[] = {
            // next, previous, row, tab, focus-picker, type, pick, save, revert, select, cell-type, cell-pick,
            // cell-escape, persistent-type, cell-away
            10, 6, 6, 10, 5, 10, 10, 6, 2, 2, 8, 6, 4, 6, 4};
        // Range worlds: end-type too (a world without a range draws exactly as before).
        static constexpr int rangeWeights[] = {10, 6, 6, 10, 5, 10, 12, 6, 2, 2, 8, 6, 4, 6, 4, 10};
        static_assert(std::size(rangeWeights) == size_t(Op::Count) - size_t(Op::FormNext));
        static_assert(std::size(weights) + 1 == std::size(rangeWeights));
        const int *table = m_range ? rangeWeights : weights;
        const size_t count = m_range ? std::size(rangeWeights) : std::size(weights);
        int total = 0;
        for (size_t i = 0; i < count; ++i)
            total += table[i];
        int r = int(m_actionRng() % quint64(total));
        Action action;
        for (size_t i = 0; i < count; ++i) {
            r -= table[i];
            if (r < 0) {
                action.op = Op(int(Op::FormNext) + int(i));
                break;
            }
        }
        action.a = int(m_actionRng() % 100000);
        action.b = int(m_actionRng() % 100000);
        return action;
    }

    // A date a user would type or pick for an action: near the record's, today's, or anywhere.
    QDate someDate(int a) const
    {
        return m_today.addDays(a % 700 - 350);
    }

    QTime someTime(int b) const
    {
        return QTime(b % 24, (b / 24) % 60);
    }

    // What the user does in the modal dialog a pick is about to open, once it shows.
    void whenDialogShows(std::function<void(frmHVCalendar *)> act)
    {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        m_dialogTimer = timer;
        connect(timer, &QTimer::timeout, this, [this, timer, act = std::move(act)] {
            frmHVCalendar *d = frmHVCalendar::instance();
            if (!d->isVisible()) {
                if (++m_dialogTries < 100)
                    timer->start(1);
                return;
            }
            act(d);
        });
        m_dialogTries = 0;
        timer->start(0);
    }

    // A dialog step armed before a pick opens the modal dialog: keys in the grid, then OK or Cancel.
    void armDialog(int a, int b)
    {
        whenDialogShows([a, b](frmHVCalendar *d) {
            QWidget *grid = d->findChild<QWidget *>(QStringLiteral("msCal"));
            static const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown};
            for (int i = 0; i < a % 4; ++i)
                QTest::keyClick(grid, keys[(b + i) % std::size(keys)]);
            const char *const buttons[] = {"cmdAction_0", "cmdAction_0", "cmdAction_1", "cmdAction_2"};
            auto *button = d->findChild<QAbstractButton *>(QLatin1String(buttons[b % 4]));
            if (button->isEnabled())
                button->click();
            if (d->isVisible() && b % 4 == 3 && d->findChild<QAbstractButton *>(QStringLiteral("cmdAction_0"))->isEnabled())
                d->findChild<QAbstractButton *>(QStringLiteral("cmdAction_0"))->click();
            // A closed day leaves OK disabled: the user gives up.
            if (d->isVisible())
                d->findChild<QAbstractButton *>(QStringLiteral("cmdAction_1"))->click();
        });
    }

    // A range pick's dialog: OK on the range it opened on, a preset, clicks and keys in the two months; then
    // OK, Cancel or Esc. A range OK refuses leaves the user cancelling.
    void armRangeDialog(int a, int b)
    {
        whenDialogShows([a, b](frmHVCalendar *d) {
            auto *ok = d->findChild<QAbstractButton *>(QStringLiteral("cmdAction_0"));
            const auto okIfEnabled = [d, ok] {
                if (d->isVisible() && ok->isEnabled())
                    ok->click();
            };
            const int mode = b % 6;
            if (mode == 0) {
                okIfEnabled();
            } else {
                if (mode == 1) {
                    if (auto *preset = d->findChild<QAbstractButton *>(QStringLiteral("cmdPreset_%1").arg(a % 5));
                        preset && preset->isVisible() && preset->isEnabled())
                        preset->click();
                }
                static const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up,
                                               Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Return};
                for (int i = 0; i < (mode == 1 ? 0 : 1 + a % 6) && d->isVisible(); ++i) {
                    const int step = (a / 7 + i * 13 + b / 6) % 10;
                    QWidget *grid = d->findChild<QWidget *>(QLatin1String(step % 2 ? "msCal2" : "msCal"));
                    if (!grid || !grid->isVisible())
                        grid = d->findChild<QWidget *>(QStringLiteral("msCal"));
                    if (step < 3) {
                        // A click somewhere on the month: a day, or its header.
                        const QPoint at(int((a + 37 * i) % qMax(1, grid->width())),
                                        int((b + 53 * i) % qMax(1, grid->height())));
                        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
                    } else {
                        QTest::keyClick(grid, keys[(b / 6 + i) % std::size(keys)]);
                    }
                }
                if (mode <= 3)
                    okIfEnabled();
                else if (mode == 5 && d->isVisible())
                    QTest::keyClick(d, Qt::Key_Escape);
            }
            if (d->isVisible())
                d->findChild<QAbstractButton *>(QStringLiteral("cmdAction_1"))->click();
        });
    }

    void closeDialog()
    {
        delete m_dialogTimer.data();
        frmHVCalendar *d = frmHVCalendar::instance();
        if (d->isVisible())
            d->findChild<QAbstractButton *>(QStringLiteral("cmdAction_1"))->click();
    }

    QLineEdit *persistentEditor() const
    {
        QWidget *w = m_table->indexWidget(m_model->index(m_persistentRow, DateColumn));
        return w ? w->findChild<QLineEdit *>(QStringLiteral("dateText")) : nullptr;
    }

    QLineEdit *visibleEditor() const
    {
        for (QLineEdit *e : m_table->findChildren<QLineEdit *>(QStringLiteral("dateText"))) {
            if (e->isVisible() && (e->hasFocus() || e->parentWidget()->isAncestorOf(QApplication::focusWidget())
                                   || !m_table->isPersistentEditorOpen(m_model->index(m_persistentRow, DateColumn))
                                   || e != persistentEditor()))
                return e;
        }
        return nullptr;
    }

    QLineEdit *openCell(int row)
    {
        const QModelIndex index = m_model->index(row, DateColumn);
        m_table->setCurrentIndex(index);
        m_table->setFocus();
        if (row == m_persistentRow) {
            for (QLineEdit *e : m_table->findChildren<QLineEdit *>(QStringLiteral("dateText"))) {
                if (e->isVisible()) {
                    e->setFocus();
                    return e;
                }
            }
            return nullptr;
        }
        QTest::keyClick(m_table->viewport(), Qt::Key_F2);
        QWidget *focus = QApplication::focusWidget();
        auto *edit = qobject_cast<QLineEdit *>(focus);
        return edit && edit->objectName() == QLatin1String("dateText") ? edit : nullptr;
    }

    void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // The text typed by action (a, b) for \a picker, and what it confirms (no date: emptied; nullopt: junk).
    std::pair<QString, std::optional<Confirmed>> typing(const hvDatePicker &picker, int a, int b) const
    {
        switch (b % 8) {
        case 0:
            return {QString(), Confirmed{}};
        case 1:
            return {QStringLiteral("no date %1").arg(a % 10), std::nullopt};
        default: {
            const QDate d = someDate(a);
            const QTime t = carriesTime(picker) ? someTime(b) : QTime();
            return {typedText(picker, d, t), Confirmed{d, t}};
        }
        }
    }

    // Whether a typed day is one the picker takes for certain: inside its range and open.
    // Without typing help every date typed is taken; with it, only one in the range on an open day.
    static bool takes(const hvDatePicker &picker, QDate d)
    {
        if (!picker.typingHelp() || !d.isValid())
            return true;
        if (d < picker.minimumDate() || d > picker.maximumDate())
            return false;
        if (picker.closedWeekdays().testFlag(hvDatePicker::Sunday) && d.dayOfWeek() == 7)
            return false;
        // Numbers that fit both orders, typed in a day-first pattern where the locale writes the month first
        // (or the other way), are refused: the user is asked to write the month's name.
        if (picker.hvFormat() == hvDatePicker::Custom && picker.sCustom() == QLatin1String("dd/mm/yyyy")) {
            const QString localeFormat = QLocale().dateFormat(QLocale::ShortFormat);
            const bool localeDayFirst = localeFormat.indexOf(QLatin1Char('d')) < localeFormat.indexOf(QLatin1Char('M'));
            if (!localeDayFirst && d.day() <= 12 && d.day() != d.month())
                return false;
        }
        return !(picker.property("walkRule").toBool() && d.day() % 10 == 3);
    }

    static bool taken(const hvDatePicker &picker, const std::optional<Confirmed> &c)
    {
        return c && takes(picker, c->date);
    }

    void expectTyped(int row, const hvDatePicker &picker, const std::optional<Confirmed> &c)
    {
        if (taken(picker, c))
            confirm(row, c->date, c->time);
    }

    void perform(const Action &action)
    {
        const int a = action.a, b = action.b;
        if (!m_form->isActiveWindow())
            QApplication::setActiveWindow(m_form);
        switch (action.op) {
        case Op::FormNext:
            m_mapper->toNext();
            break;
        case Op::FormPrevious:
            m_mapper->toPrevious();
            break;
        case Op::FormRow:
            m_mapper->setCurrentIndex(a % Rows);
            break;
        case Op::FormTab:
            // Focus passes through the box and on.
            m_box->setFocus();
            QTest::keyClick(m_box, Qt::Key_Tab);
            m_other->setFocus();
            break;
        case Op::FormFocusPicker:
            m_picker->setFocus();
            m_other->setFocus();
            break;
        case Op::FormType: {
            const int row = m_mapper->currentIndex();
            const auto [text, c] = typing(*m_picker, a, b);
            const bool wasEmpty = m_box->text().isEmpty();
            retype(m_box, text);
            // Emptying an empty box is no edit.
            if (!(wasEmpty && text.isEmpty()) && taken(*m_picker, c)) {
                // A start after the end, or one that breaks the range's rules, is refused while typing help
                // is on; without it the walk cannot tell, so either may stand.
                const QDate end = m_range ? m_picker->endDate() : QDate();
                confirmInForm(row, *c, !(c->date.isValid() && end.isValid() && !rangeKeeps(c->date, end)));
            }
            // An end refused before the old start that the end box still shows may be taken against this one.
            if (m_range && m_endRefused && m_endRefused->row == row && m_endBox->text() == m_endRefused->text)
                confirmEndInForm(row, m_endRefused->c, false);
            QTest::keyClick(m_box, a % 2 ? Qt::Key_Return : Qt::Key_Tab);
            m_other->setFocus();
            notePendingText();
            break;
        }
        case Op::EndType: {
            if (!m_range)
                break;
            const int row = m_mapper->currentIndex();
            // The start as the picker last took it: an end before it is never taken.
            const QDate start = startTaken();
            auto [text, c] = typing(*m_picker, a, b);
            if (b % 8 == 2 && start.isValid()) {
                const QDate d = start.addDays(-1 - a % 40);
                const QTime t = carriesTime(*m_picker) ? someTime(b) : QTime();
                text = typedText(*m_picker, d, t);
                c = Confirmed{d, t};
            }
            const bool wasEmpty = m_endBox->text().isEmpty();
            retype(m_endBox, text);
            if (!(wasEmpty && text.isEmpty()) && c) {
                if (!c->date.isValid()) {
                    confirmEndInForm(row, *c, false);
                } else if (start.isValid() && c->date < start) {
                    m_endRefused = FormPending{row, *c, m_endBox->text(), false};
                } else {
                    // Typing help's day checks and the range's rules: certain only with typing help on.
                    const bool keeps = takes(*m_picker, c->date) && (!start.isValid() || rangeKeeps(start, c->date));
                    confirmEndInForm(row, *c, keeps && m_picker->typingHelp());
                }
            }
            QTest::keyClick(m_endBox, a % 2 ? Qt::Key_Return : Qt::Key_Tab);
            m_other->setFocus();
            notePendingText();
            break;
        }
        case Op::FormPick:
            if (a % 3 == 0)
                m_box->setFocus();
            if (m_range)
                armRangeDialog(a, b);
            else
                armDialog(a, b);
            m_picker->Show();
            notePendingText();
            break;
        case Op::FormSave:
            if (m_mapper->submitPolicy() == QDataWidgetMapper::ManualSubmit) {
                // The value confirmed in the form is written if the box still shows it on its record.
                if (m_formPending && m_formPending->row == m_mapper->currentIndex() && m_box->text() == m_formPending->text) {
                    if (m_formPending->certain)
                        confirm(m_formPending->row, m_formPending->c.date, m_formPending->c.time);
                    else if (m_formPending->row >= 0 && m_formPending->row < Rows)
                        m_cache[m_formPending->row].confirmed.append(Confirmed{m_formPending->c.date, m_formPending->c.time, m_before.value(m_formPending->row)});
                }
                m_formPending.reset();
                // Qt's mapper writes the start first; a model writing each field at once then fills the form
                // again from the row, so the end box's edit may be gone before its turn.
                // The end is checked against the start as it stands at Save (a cell may have changed it since).
                const QDate start = startTaken();
                if (m_endPending && m_endPending->row == m_mapper->currentIndex() && m_endBox->text() == m_endPending->text)
                    confirmEnd(m_endPending->row, m_endPending->c,
                               m_endPending->certain && m_model->editStrategy() != QSqlTableModel::OnFieldChange
                                   && (!start.isValid() || !m_endPending->c.date.isValid() || rangeKeeps(start, m_endPending->c.date)));
                // A typed start refused at Save against a refused end: the end may be taken then.
                if (m_endRefused && m_endRefused->row == m_mapper->currentIndex() && m_endBox->text() == m_endRefused->text)
                    confirmEnd(m_endRefused->row, m_endRefused->c, false);
                m_endPending.reset();
                m_mapper->submit();
            }
            m_model->submitAll();
            break;
        case Op::FormRevert:
            m_model->revertAll();
            m_cache = m_db;
            m_cacheEnd = m_dbEnd;
            break;
        case Op::FormSelect:
            if (!m_model->isDirty()) {
                m_model->select();
                m_cache = m_db;
                m_cacheEnd = m_dbEnd;
                m_mapper->setCurrentIndex(a % Rows);
                m_table->openPersistentEditor(m_model->index(m_persistentRow, DateColumn));
            }
            break;
        case Op::CellType:
        case Op::PersistentType: {
            const int row = action.op == Op::PersistentType ? m_persistentRow : a % Rows;
            QLineEdit *edit = openCell(row);
            if (!edit)
                break;
            const hvDatePicker &t = m_cellDelegate->templatePicker();
            const auto [text, c] = typing(t, a, b);
            const bool wasEmpty = edit->text().isEmpty();
            retype(edit, text);
            if (!(wasEmpty && text.isEmpty())) {
                if (row == m_persistentRow) {
                    m_persistentRefused.reset();
                    if (taken(t, c) && !m_model->flags(m_model->index(row, DateColumn)).testFlag(Qt::ItemIsEditable))
                        m_persistentRefused = FormPending{row, Confirmed{c->date, c->time, m_before.value(row)}, edit->text(), true};
                }
                expectTyped(row, t, c);
            }
            if (b % 3 || row == m_persistentRow)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                m_table->setCurrentIndex(m_model->index((row + 1) % Rows, 0)); // the view closes the editor
            break;
        }
        case Op::CellPick: {
            const int row = a % Rows;
            QLineEdit *edit = openCell(row);
            if (!edit)
                break;
            auto *picker = edit->parentWidget()->findChild<hvDatePicker *>(QStringLiteral("datePicker"));
            if (!picker)
                break;
            QPointer<hvDatePicker> guard(picker);
            const QPointer<QLineEdit> opened(edit);
            const auto c = connect(picker, &hvDatePicker::picked, this, [this, row, guard](const QDateTime &when) {
                if (guard)
                    confirm(row, when.date(), carriesTime(*guard) ? when.time() : QTime());
            });
            armDialog(a, b);
            QTest::keyClick(edit, Qt::Key_F4);
            disconnect(c);
            // The dialog gone, the user is back in the editor and commits (also in the persistent one).
            if (QLineEdit *still = opened && opened->isVisible() ? opened.data() : visibleEditor()) {
                still->setFocus();
                QTest::keyClick(still, Qt::Key_Return);
            }
            break;
        }
        case Op::CellEscape: {
            QLineEdit *edit = openCell(a % Rows);
            if (edit)
                QTest::keyClick(edit, Qt::Key_Escape);
            break;
        }
        case Op::CellAway:
            // The view closes the editor itself: the current cell moves.
            if (QLineEdit *edit = openCell(a % Rows)) {
                Q_UNUSED(edit)
                m_table->setCurrentIndex(m_model->index(b % Rows, 0));
            }
            break;
        default:
            break;
        }
    }

    bool m_keepGoing;
    const bool m_refuses13th;
    const bool m_range;
    std::mt19937_64 m_rangeRng;
    const bool m_trace = qEnvironmentVariableIsSet("KALENDO_WALK_TRACE");
    std::mt19937_64 m_rng;
    std::mt19937_64 m_actionRng;
    const QList<Action> *m_script;
    int m_budget;
    int m_index = 0;
    int m_dialogTries = 0;
    int m_persistentRow = 0;
    QDate m_today;
    QString m_connection;
    QTemporaryDir m_dir;
    QList<Raw> m_stored, m_storedEnd;
    QSet<int> m_lost, m_lostEnd;
    QList<Expect> m_db, m_cache, m_dbEnd, m_cacheEnd;
    QList<QVariant> m_before = QList<QVariant>(Rows), m_beforeEnd = QList<QVariant>(Rows);
    QSqlTableModel *m_model = nullptr;
    QDataWidgetMapper *m_mapper = nullptr;
    QPointer<QWidget> m_form;
    QPointer<QTableView> m_table;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_other = nullptr;
    QLineEdit *m_endBox = nullptr;
    hvDatePicker *m_picker = nullptr;
    DateDelegate *m_cellDelegate = nullptr;
    QPointer<QTimer> m_dialogTimer;
    struct FormPending {
        int row;
        Confirmed c;
        QString text;
        bool certain = true;
    };
    std::optional<FormPending> m_formPending, m_endPending, m_endRefused;
    std::optional<QDate> m_startTaken;
    std::optional<FormPending> m_persistentRefused;
    Outcome m_outcome;
};

} // namespace

Outcome walkForms(quint64 seed, int steps, bool keepGoing)
{
    FormRun run(seed, nullptr, steps, keepGoing);
    return run.exec();
}

Outcome replayForms(quint64 seed, const QList<Action> &actions)
{
    FormRun run(seed, &actions, 0);
    return run.exec();
}

} // namespace Walk
