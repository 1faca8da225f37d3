/*
 * Tests date pickers and their shared calendar dialog by performing random or recorded actions and
 * comparing the results with a model of what should have happened. A Run builds host forms from a
 * seed; step() then checks the state, takes the next Action and performs it, while an event filter
 * and signal handlers record openings, closings and confirmations as Pick entries. Those picks and
 * the texts allowed in each box are the shared state that settle(), checkBoxes() and checkDialog()
 * judge. walk() makes up its actions, replay() repeats a given list, and shrink() calls replay()
 * again and again to cut a failing list down. Scripts written by scriptText() can be read back by
 * readScript().
 */
#include "Walker.h"

#include <Kalendo/Translations.h>
#include <picker/hvDatePicker.h>
#include <calendar/frmHVCalendar.h>
#include <platform/Clock.h>
#include <platform/Desktop.h>
#include <platform/PlatformError.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <map>
#include <random>

using Kalendo::frmHVCalendar;
using Kalendo::hvDatePicker;

namespace Walk {

namespace {

// Indexed by the numeric value of Op, so the names must stand in the order of the enum. They are
// also the words used in script files and in KALENDO_WALK_EXCLUDE, so renaming one breaks recorded
// scripts.
constexpr const char *OpNames[] = {
    "click-picker", "key-picker", "show", "press", "write-box", "set-property", "create-picker", "delete-picker",
    "delete-form", "language", "palette", "direction", "grid-key", "grid-click", "grid-double-click", "year-digits",
    "spin", "list-key", "month", "ok", "cancel", "today", "close-box", "control-key",
    "form-next", "form-previous", "form-row", "form-tab", "form-focus-picker", "form-type", "form-pick", "form-save",
    "form-revert", "form-select", "cell-type", "cell-pick", "cell-escape", "persistent-type", "cell-away",
    "end-type",
};
// Catches a missing or an extra name, but not two names in the wrong order.
static_assert(std::size(OpNames) == size_t(Op::Count));

// Expected texts are built in this fixed locale, so neither the system's locale nor a language
// step changes what the walker expects.
const QLocale &usLocale()
{
    static const QLocale l(QStringLiteral("en_US"));
    return l;
}

// Custom patterns with the same text in Qt's pattern language, so the walker knows what a pick must write.
struct CustomPattern {
    const char *picker;
    const char *qt;
};
// configure() and setProperty() pick only from this table. A pattern given to a picker but not
// listed here would make datePart() expect an empty date.
constexpr CustomPattern CustomPatterns[] = {
    {"yyyy-mm-dd", "yyyy-MM-dd"},
    {"dd/mm/yyyy", "dd/MM/yyyy"},
    {"dddd, mmmm d, yyyy", "dddd, MMMM d, yyyy"},
    {"d mmm yyyy", "d MMM yyyy"},
};

const char *const Languages[] = {"en_US", "de_DE", "fr_FR", "es_ES"};
// Only "0" and "1" have a time form in resultText(); the others exercise a pick that writes no
// text when the time is in use.
const char *const TimeFormats[] = {"0", "1", "2", "x", ""};

// The picker properties that decide what a confirmed pick writes, copied so that they can be
// compared after the picker has changed.
struct Settings {
    int hvFormat = 0;
    QString sCustom;
    bool useTime = false;
    QString timeFormat;
};

Settings settingsOf(const hvDatePicker *p)
{
    return {int(p->hvFormat()), p->sCustom(), p->UseTime(), p->TimeFormat()};
}

// A property written during a pick may be read before or after it, each on its own: the style and the
// time settings of the pick's start and of now, in every mix.
QList<Settings> readings(const Settings &atStart, const Settings &now)
{
    // Two styles, two time formats and two UseTime values give eight readings. Equal settings give
    // equal entries, which does no harm: callers ask only whether some or all of the readings fit.
    QList<Settings> out;
    for (const Settings *style : {&atStart, &now}) {
        for (const Settings *time : {&atStart, &now}) {
            for (const bool useTime : {atStart.useTime, now.useTime})
                out.append({style->hvFormat, style->sCustom, useTime, time->timeFormat});
        }
    }
    return out;
}

QString datePart(const Settings &s, QDate d)
{
    // Styles 0 to 2 have fixed patterns and 3 looks up the custom one. Another style, such as the
    // 7 and 9 that the walker sets, gives an empty date, so a pick with time then starts with the
    // separating blank.
    switch (s.hvFormat) {
    case 0:
        return usLocale().toString(d, QStringLiteral("MM/dd/yyyy"));
    case 1:
        return usLocale().toString(d, QStringLiteral("MMM dd, yyyy"));
    case 2:
        return usLocale().toString(d, QStringLiteral("MMMM dd, yyyy"));
    case 3:
        for (const CustomPattern &p : CustomPatterns) {
            if (s.sCustom == QLatin1String(p.picker))
                return usLocale().toString(d, QLatin1String(p.qt));
        }
        return {};
    default:
        return {};
    }
}

// What a confirmed pick writes, or nothing when it writes no text.
std::optional<QString> resultText(const Settings &s, QDate d, const QString &hour, const QString &minute,
                                  const QString &period)
{
    // Without the time, TimeFormat is not looked at, so even an odd format still writes a date.
    if (!s.useTime)
        return datePart(s, d);
    if (s.timeFormat != QLatin1String("0") && s.timeFormat != QLatin1String("1"))
        return std::nullopt;
    QString t = hour + QLatin1Char(':') + minute;
    if (s.timeFormat == QLatin1String("0"))
        t += QLatin1Char(' ') + period;
    return datePart(s, d) + QLatin1Char(' ') + t;
}

// The time that picked() should carry for one reading of the settings; midnight stands for no
// time, as well as for list texts that give no valid time.
QTime listTime(const Settings &s, const QString &hour, const QString &minute, const QString &period)
{
    if (!s.useTime)
        return QTime(0, 0);
    int h = hour.toInt();
    // Turns the 12-hour list into a 24-hour value: 12 AM is 12 % 12 = 0, 12 PM is 0 + 12 = 12, and
    // 1 PM is 1 + 12 = 13.
    if (s.timeFormat == QLatin1String("0"))
        h = h % 12 + (period == QLatin1String("PM") ? 12 : 0);
    const QTime t(h, minute.toInt());
    return t.isValid() ? t : QTime(0, 0);
}

// One opening of the dialog. dialogShown() creates it, dialogHidden() sets closed and the values
// on show, confirmed() marks it, picked() counts the signal and settle() judges it once. The
// pointers are guarded because a step or a host may delete the picker or the box in between.
struct Pick {
    QPointer<hvDatePicker> picker;
    QPointer<QLineEdit> box;
    QString caption;
    // The range as it was at opening. A range set on the picker during the pick must not reach the
    // open dialog, so the checks use these copies.
    QDate min, max;
    Settings atStart;
    bool closed = false;
    bool confirmed = false;
    // Set once the number of picked signals has been judged, so that a pick is reported once at
    // most and a later signal is not credited to it.
    bool settled = false;
    QDate date;
    QString hour, minute, period;
    int pickedCount = 0;
};

// A picker with its box and its current caption. Entries stay in the list after the widgets are
// deleted, which keeps the indexes captured by the signal handlers valid.
struct PickerEntry {
    QPointer<hvDatePicker> picker;
    QPointer<QLineEdit> box;
    QString caption;
};

// Finds a control of the shared dialog by object name. The result is null when no child has that
// name and type, and most callers use it unchecked, so the names here must match the dialog's.
template <typename T = QWidget>
T *dialogChild(const QString &name)
{
    return frmHVCalendar::instance()->findChild<T *>(name);
}

QWidget *grid() { return dialogChild(QStringLiteral("msCal")); }

// Reads the selected day through the grid's properties by name, so the walker needs no declaration
// of the grid's class.
QDate gridDate()
{
    QWidget *g = grid();
    return QDate(g->property("Year").toInt(), g->property("Month").toInt(), g->property("Day").toInt());
}

QAccessibleTableInterface *gridTable()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid());
    return iface ? iface->tableInterface() : nullptr;
}

// Gets a cell's day by parsing its accessible name as a long date in the grid's own locale. A name
// that does not parse gives an invalid date, which gridClick() tests for.
QDate cellDate(QAccessibleInterface *cell)
{
    return grid()->locale().toDate(cell->text(QAccessible::Name), QLocale::LongFormat);
}


QString iso(QDate d)
{
    return d.toString(Qt::ISODate);
}

bool quietWarnings = false;

// KALENDO_WALK_EXCLUDE: action names and "chain" (the hosts that open a picker from a box), comma-separated,
// to aim a campaign past a known fault.
const QStringList &excluded()
{
    // Read once, on first use; changing the variable later in the same process has no effect.
    static const QStringList names = qEnvironmentVariable("KALENDO_WALK_EXCLUDE").split(QLatin1Char(','));
    return names;
}
const bool trace = qEnvironmentVariableIsSet("KALENDO_WALK_TRACE");

// Installed for the whole process by installSeams(). Quiet mode drops warnings alone; debug, info,
// critical and fatal messages are still printed.
void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // The refused second pick and others warn by design; a walk prints only what it finds.
    if (quietWarnings && type == QtWarningMsg)
        return;
    fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg)
        abort();
}

// One walk: a world of host forms built from the seed, and actions performed one per event-loop turn,
// so that an action that opens the modal dialog finds the next one running inside the dialog's loop.
class Run : public QObject
{
    Q_OBJECT
public:
    // The world and the actions draw from separate generators, so a replay, which draws no
    // actions, still builds the same world from the same seed. With a script, the budget is its
    // length and the given one is ignored.
    Run(quint64 seed, const QList<Action> *script, int budget, bool keepGoing = false)
        : m_keepGoing(keepGoing)
        , m_worldRng(seed)
        , m_actionRng(seed * 0x9E3779B97F4A7C15ull + 1)
        , m_script(script)
        , m_budget(script ? int(script->size()) : budget)
    {
    }

    // Runs the walk to its end and returns what it found. The filter and the connections must be
    // in place before the first step, or the first pick would go unrecorded.
    Outcome exec()
    {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        buildWorld();
        dlg->installEventFilter(this);
        // The confirmation is taken from the OK button here and from the grid's double click
        // below; both lead to confirmed().
        connect(dialogChild<QAbstractButton>(QStringLiteral("cmdAction_0")), &QAbstractButton::clicked, this,
                [this] { confirmed(); });
        // The grid's own class is the library's business: its double click is reached by the signal's name.
        const QMetaObject *gridMeta = grid()->metaObject();
        const int dblClick = gridMeta->indexOfSignal("DblClick()");
        if (dblClick < 0 || !connect(grid(), gridMeta->method(dblClick), this,
                                     metaObject()->method(metaObject()->indexOfSlot("gridDoubleClicked()"))))
            qFatal("the dialog's msCal has no DblClick() signal");
        // A walk that stops answering is a finding too; the budget allows far more than a step needs.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [this] {
            fail(QStringLiteral("hang"), QStringLiteral("the walk stopped answering"));
            finish();
        });
        // For example, a budget of 100 steps gives 30000 + 200 * 100 = 50000 ms.
        watchdog.start(30000 + 200 * m_budget);
        // Posted rather than called, so that the first step already runs inside m_loop and a later
        // quit() has a running loop to end.
        QTimer::singleShot(0, this, [this] { step(); });
        m_loop.exec();
        drain();
        // The picks that were open when the budget ran out have finished by now: account for them too.
        settle();
        checkBoxes();
        // The dialog is shared between walks, so it must stop reporting to this Run before the
        // forms are taken down.
        dlg->removeEventFilter(this);
        tearDown();
        return m_outcome;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == frmHVCalendar::instance()) {
            if (event->type() == QEvent::Show)
                dialogShown();
            else if (event->type() == QEvent::Hide)
                dialogHidden();
        }
        // The filter only watches; returning true would keep the event from the dialog.
        return false;
    }

private Q_SLOTS:
    void gridDoubleClicked() { confirmed(); }

private:
    // ---- the world ----

    quint64 worldRand(quint64 n) { return m_worldRng() % n; }

    QDate randomRangeStart(std::mt19937_64 &rng) const
    {
        return m_today.addDays(-qint64(rng() % 400));
    }

    // Sets a picker up from random draws. The number and order of the draws are part of what a
    // seed means: adding or moving one changes the world of recorded scripts.
    void configure(hvDatePicker *p, std::mt19937_64 &rng)
    {
        // Styles 0 to 3 come up twice in ten each, and the remaining two in ten use 7, a style for
        // which datePart() expects an empty date.
        const quint64 style = rng() % 10;
        p->setHvFormat(style < 8 ? int(style % 4) : 7);
        p->setSCustom(QLatin1String(CustomPatterns[rng() % std::size(CustomPatterns)].picker));
        p->setUseTime(rng() % 10 < 4);
        // Nine in twenty get "0" and nine in twenty "1"; the last two draw once more among the
        // three formats without a time form.
        const quint64 tf = rng() % 20;
        p->setTimeFormat(QLatin1String(tf < 9 ? "0" : tf < 18 ? "1" : TimeFormats[2 + rng() % 3]));
        if (rng() % 2) {
            // The range starts up to 399 days before today and lasts up to 799 days, so it may end
            // before today: a start 300 days back with a length of 100 ends 200 days ago. The
            // limits never cross, since today lies between 1900-01-03 and 2100-12-30.
            const QDate min = qMax(randomRangeStart(rng), QDate(1900, 1, 1));
            const QDate max = qMin(min.addDays(qint64(rng() % 800)), QDate(2100, 12, 31));
            p->setDateRange(min, max);
        }
        // Typing help changes what a pick opens on and how host texts read; drawn last, so the
        // settings drawn before it are those of the recorded seeds.
        p->setTypingHelp(rng() % 4 == 0);
    }

    QWidget *newForm()
    {
        auto *form = new QWidget;
        form->setObjectName(QStringLiteral("form%1").arg(m_forms.size()));
        form->resize(400, 300);
        m_forms.append(form);
        return form;
    }

    // Adds a text box and a picker bound to it by object name, registers both and returns the
    // index of the entry. The generator is passed in because the starting world, a create step and
    // a host's handler each bring their own.
    int addPicker(QWidget *form, std::mt19937_64 &rng)
    {
        const int id = m_nextId++;
        const int row = int(form->findChildren<hvDatePicker *>().size());
        auto *box = new QLineEdit(form);
        box->setObjectName(QStringLiteral("txt%1").arg(id));
        box->setGeometry(10, 10 + 36 * row, 170, 24);
        auto *p = new hvDatePicker(form);
        p->setObjectName(QStringLiteral("picker%1").arg(id));
        p->move(200, 10 + 36 * row);
        p->setCtlItem(box->objectName());
        // Captions must differ between pickers, because dialogShown() tells by the window title
        // whose pick has opened. The running id sees to that, also for pickers created later.
        PickerEntry e{p, box, QStringLiteral("Walk %1").arg(id)};
        p->setCaption(e.caption);
        configure(p, rng);
        if (rng() % 2)
            box->setText(datePart(settingsOf(p), m_today.addDays(qint64(rng() % 200) - 100)));
        // checkBoxes() looks up each box here, so a box needs an entry from the start. This also
        // replaces what a deleted box at the same address may have left.
        m_expected[box] = {box->text()};
        const int index = int(m_pickers.size());
        m_pickers.push_back(e);
        // Connected before the hosts below, because Qt calls slots in the order of connection:
        // picked() still needs the living picker, which a host may delete next. The index is
        // captured instead of a reference because m_pickers may move its entries when it grows.
        connect(p, &hvDatePicker::picked, this, [this, index](const QDateTime &when) { picked(index, when); });
        // Hosts that delete or create from the picker's own events.
        switch (rng() % 12) {
        case 0:
            connect(p, &hvDatePicker::picked, p, [p] { delete p; });
            break;
        case 1:
            connect(p, &hvDatePicker::picked, form, [form] { delete form; });
            break;
        case 2:
            connect(p, &hvDatePicker::picked, this, [this, form] {
                // Seeded from the next id instead of m_worldRng, so the new picker depends only on
                // how many were created before it.
                std::mt19937_64 r(m_nextId);
                addPicker(form, r);
            });
            break;
        case 3:
            connect(p, &hvDatePicker::Click, p, [p] { delete p; });
            break;
        default:
            break;
        }
        // Qt does not show a child added to a form that is already visible, so both widgets must
        // be shown here.
        if (form->isVisible()) {
            box->show();
            p->show();
        }
        return index;
    }

    // Builds the starting forms from m_worldRng alone. The same seed must give the same world,
    // since replay() and shrink() rely on it.
    void buildWorld()
    {
        const QDate todays[] = {QDate(2026, 12, 16), QDate(2024, 12, 28), QDate(2024, 1, 1), QDate(2025, 12, 31),
                                QDate(2026, 6, 15), QDate(1900, 1, 3), QDate(2100, 12, 30)};
        // Two walks in three start on a day near a year's end, near a limit of the calendar or in
        // mid-year; the rest take a random day within 365 * 198 days from 1901 on.
        m_today = worldRand(3) ? todays[worldRand(std::size(todays))]
                               : QDate(1901, 1, 1).addDays(qint64(worldRand(365 * 198)));
        // With the clock pinned, the dialog's idea of today does not depend on when a seed is
        // replayed.
        Kalendo::Clock::pin(QDateTime(m_today, QTime(10, 30)));
        const int forms = 1 + int(worldRand(2));
        for (int f = 0; f < forms; ++f) {
            QWidget *form = newForm();
            const int pickers = 1 + int(worldRand(3));
            for (int i = 0; i < pickers; ++i)
                addPicker(form, m_worldRng);
        }
        // A host that opens a later picker from an earlier one's text box (no cycles).
        for (size_t i = 0; i < m_pickers.size(); ++i) {
            for (size_t j = i + 1; j < m_pickers.size(); ++j) {
                // About 15 in 100 pairs are linked, always from a lower index to a higher one, so
                // a chain of picks must end.
                if (worldRand(100) >= 15 || excluded().contains(QLatin1String("chain")))
                    continue;
                // Guarded because the later picker may be deleted while the earlier box lives on.
                QPointer<hvDatePicker> next = m_pickers[j].picker;
                connect(m_pickers[i].box, &QLineEdit::textChanged, this, [next] {
                    if (next)
                        next->Show();
                });
            }
        }
        for (const QPointer<QWidget> &form : std::as_const(m_forms)) {
            form->show();
            (void)QTest::qWaitForWindowExposed(form);
        }
    }

    // Deletes the forms and undoes what language, palette and direction steps changed for the
    // whole application. Without the resets, the next run in the process would start from a
    // different state and a replay could differ from its walk.
    void tearDown()
    {
        // Forms that a step or host has already deleted are null here, and deleting null does
        // nothing.
        for (const QPointer<QWidget> &form : std::as_const(m_forms))
            delete form.data();
        Kalendo::loadTranslations(QLocale(QStringLiteral("en_US")));
        qApp->setLayoutDirection(Qt::LeftToRight);
        qApp->setPalette(qApp->style()->standardPalette());
    }

    void drain()
    {
        // Handling one event can queue another, so a few rounds are run instead of one.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // ---- what happens ----

    int openPick() const
    {
        // Searched from the newest, so with several picks still open the latest opening is found;
        // -1 means that none is open.
        for (int i = int(m_picks.size()) - 1; i >= 0; --i) {
            if (!m_picks[i].closed)
                return i;
        }
        return -1;
    }

    // Starts the record of a pick when the dialog appears. The owner is known only by the window
    // title, which is compared with each living picker's caption.
    void dialogShown()
    {
        // A queued Show (an assistive tool's Press) may open it after the last step: close it again.
        if (m_finishing)
            QTimer::singleShot(0, this, [this] { finish(); });
        const QString title = frmHVCalendar::instance()->windowTitle();
        for (const PickerEntry &e : m_pickers) {
            if (e.picker && e.picker->Caption() == title) {
                Pick pick;
                pick.picker = e.picker;
                pick.box = e.box;
                // The title of this opening is kept, because a step may rename the picker while
                // the dialog keeps its old title.
                pick.caption = title;
                pick.min = e.picker->minimumDate();
                pick.max = e.picker->maximumDate();
                pick.atStart = settingsOf(e.picker);
                m_picks.push_back(pick);
                if (trace)
                    fprintf(stderr, "    shown for %s on %s\n", qPrintable(title), qPrintable(iso(gridDate())));
                return;
            }
        }
        fail(QStringLiteral("dialog"), QStringLiteral("the dialog opened as \"%1\", which is no picker's caption").arg(title));
        // Recorded even without an owner, so that the hiding that follows closes this entry and
        // not an older one. Its null picker keeps the later text and signal checks away.
        Pick orphan;
        orphan.min = QDate(1900, 1, 1);
        orphan.max = QDate(2100, 12, 31);
        m_picks.push_back(orphan);
    }

    // Closes the newest open pick and copies what the dialog shows, since the same dialog may soon
    // open for another picker. Whether the pick was confirmed is not known yet; confirmed() tells
    // that afterwards.
    void dialogHidden()
    {
        const int open = openPick();
        if (open < 0)
            return;
        Pick &pick = m_picks[open];
        pick.closed = true;
        // Read as the OK handler leaves them: it hides first and takes the list texts after.
        pick.date = gridDate();
        pick.hour = dialogChild<QComboBox>(QStringLiteral("List1"))->currentText();
        pick.minute = dialogChild<QComboBox>(QStringLiteral("List2"))->currentText();
        pick.period = dialogChild<QComboBox>(QStringLiteral("List3"))->currentText();
        // confirmed() and gridClick() find the pick that has just closed through this index.
        m_lastClosed = open;
        if (trace)
            fprintf(stderr, "    hidden on %s\n", qPrintable(iso(pick.date)));
    }

    // Judges the range of a confirmed pick and sets the texts its box may hold. It counts on the
    // dialog having been hidden before this slot runs, for only then has dialogHidden() stored the
    // date and the list texts.
    void confirmed()
    {
        if (m_lastClosed < 0 || !frmHVCalendar::instance()->isHidden()) {
            fail(QStringLiteral("dialog"), QStringLiteral("a confirmation left the dialog open"));
            return;
        }
        Pick &pick = m_picks[m_lastClosed];
        // Counts a pick once, even when a second confirmation signal arrives for it.
        if (pick.confirmed)
            return;
        pick.confirmed = true;
        if (pick.date < pick.min || pick.date > pick.max)
            fail(QStringLiteral("range"), QStringLiteral("%1 confirmed %2 outside its range %3..%4")
                                              .arg(pick.caption, iso(pick.date), iso(pick.min), iso(pick.max)));
        // With the picker or its box deleted, there is no text left to predict.
        if (!pick.picker || !pick.box)
            return;
        QStringList texts;
        bool silent = false;
        // Collects the text of each reading. If TimeFormat went from "0" to "x" with the time in
        // use throughout, four of the eight readings write a text and four write none, so the old
        // contents stay allowed beside the new ones.
        for (const Settings &s : readings(pick.atStart, settingsOf(pick.picker))) {
            if (const auto t = resultText(s, pick.date, pick.hour, pick.minute, pick.period))
                texts.append(*t);
            else
                silent = true;
        }
        // A pick that writes no text (a TimeFormat without a time form) leaves the box as it was.
        if (silent)
            m_expected[pick.box].append(texts);
        else
            m_expected[pick.box] = texts;
    }

    // Matches a picked signal to the newest closed, confirmed and unsettled pick of that picker
    // and compares date and time. A signal that fits no such pick is itself a failure.
    void picked(int index, const QDateTime &when)
    {
        const PickerEntry &e = m_pickers[index];
        if (trace)
            fprintf(stderr, "    %s picked %s\n", qPrintable(e.caption), qPrintable(when.toString(Qt::ISODate)));
        // The picker's latest confirmed pick not yet accounted for; a settled one was a pick that wrote nothing.
        for (auto it = m_picks.rbegin(); it != m_picks.rend(); ++it) {
            Pick &pick = *it;
            if (pick.picker != e.picker || !pick.closed || !pick.confirmed || pick.settled || pick.pickedCount > 0)
                continue;
            // Counted before the values are compared, so that settle() sees the signal even when
            // its date is wrong.
            ++pick.pickedCount;
            QList<QTime> times;
            // The settings are read again, because they may have changed since the confirmation;
            // the time of each mix of old and new is accepted.
            for (const Settings &s : readings(pick.atStart, settingsOf(e.picker)))
                times.append(listTime(s, pick.hour, pick.minute, pick.period));
            if (when.date() != pick.date || !times.contains(when.time()))
                fail(QStringLiteral("picked-date"), QStringLiteral("%1 confirmed %2 but picked carried %3")
                                                   .arg(e.caption, iso(pick.date), when.toString(Qt::ISODate)));
            else if (e.picker->lastPick() != when)
                fail(QStringLiteral("picked-date"), QStringLiteral("%1: lastPick %2 differs from picked %3")
                                                   .arg(e.caption, e.picker->lastPick().toString(Qt::ISODate),
                                                        when.toString(Qt::ISODate)));
            return;
        }
        fail(QStringLiteral("picked-count"),
             QStringLiteral("%1 emitted picked(%2) for no confirmed pick").arg(e.caption, when.toString(Qt::ISODate)));
    }

    // m_index already points past the action being performed, so one less names the step to blame.
    // A failure found by the checks at the start of a step is thus charged to the action before
    // it, and one before the first action gets -1.
    void fail(const QString &kind, const QString &what) { m_outcome.fail(kind, what, m_index - 1); }

    // ---- the invariants between steps ----

    void settle()
    {
        // Judges each closed pick once. step() calls this only while the dialog is hidden, since a
        // closed pick below another open one may not have finished yet.
        for (Pick &pick : m_picks) {
            if (!pick.closed || pick.settled)
                continue;
            pick.settled = true;
            // A cancelled pick is not judged here, as picked() already reports a signal without a
            // confirmation. A deleted picker may have gone before it could emit, so its count
            // proves nothing.
            if (!pick.confirmed || !pick.picker)
                continue;
            const QList<Settings> all = readings(pick.atStart, settingsOf(pick.picker));
            qsizetype writes = 0;
            for (const Settings &s : all)
                writes += resultText(s, pick.date, pick.hour, pick.minute, pick.period) ? 1 : 0;
            // If all readings write a text, exactly one signal is due; if none does, no signal may
            // come. In a mixed case, such as four writing readings of eight, none or one is right.
            const bool ok = writes == all.size() ? pick.pickedCount == 1
                : writes == 0                    ? pick.pickedCount == 0
                                                 : pick.pickedCount <= 1;
            if (!ok)
                fail(QStringLiteral("picked-count"), QStringLiteral("%1 confirmed %2 and picked came %3 times")
                                                   .arg(pick.caption, iso(pick.date))
                                                   .arg(pick.pickedCount));
        }
    }

    void checkBoxes()
    {
        for (const PickerEntry &e : m_pickers) {
            if (!e.box)
                continue;
            // Often a single text, but several when settings changed during a pick or the pick may
            // have written nothing.
            const QStringList &allowed = m_expected[e.box];
            if (!allowed.contains(e.box->text()))
                fail(QStringLiteral("text"), QStringLiteral("%1's box holds \"%2\", expected one of \"%3\"")
                                                 .arg(e.caption, e.box->text(), allowed.join(QStringLiteral("\", \""))));
        }
    }

    // Checks that the dialog and the record agree: hidden with no open pick, or shown, modal and
    // with the title and range of the opening. The selected day must lie within that range.
    void checkDialog()
    {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        const int open = openPick();
        if (!dlg->isVisible()) {
            if (open >= 0)
                fail(QStringLiteral("dialog"), QStringLiteral("the dialog is hidden but no pick saw it close"));
            return;
        }
        if (open < 0) {
            fail(QStringLiteral("dialog"), QStringLiteral("the dialog is shown for no pick"));
            return;
        }
        const Pick &pick = m_picks[open];
        if (!dlg->isModal())
            fail(QStringLiteral("dialog"), QStringLiteral("the dialog is shown but not modal"));
        if (dlg->windowTitle() != pick.caption)
            fail(QStringLiteral("dialog"), QStringLiteral("the dialog of %1 is titled \"%2\"").arg(pick.caption, dlg->windowTitle()));
        if (dlg->minimumDate() != pick.min || dlg->maximumDate() != pick.max)
            fail(QStringLiteral("range"), QStringLiteral("the dialog of %1 (range %2..%3) offers %4..%5")
                                              .arg(pick.caption, iso(pick.min), iso(pick.max), iso(dlg->minimumDate()),
                                                   iso(dlg->maximumDate())));
        const QDate date = gridDate();
        if (date < pick.min || date > pick.max)
            fail(QStringLiteral("range"), QStringLiteral("the dialog of %1 (range %2..%3) shows %4")
                                              .arg(pick.caption, iso(pick.min), iso(pick.max), iso(date)));
        checkAccessible(date);
    }

    // Checks what an assistive tool reads from the grid: the table is named after month and year,
    // and exactly one cell is selected, named with the long date. Both names are built in the
    // grid's locale, so they follow a language step.
    void checkAccessible(QDate date)
    {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
        const QLocale l = grid()->locale();
        const QString name = l.standaloneMonthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ')
            + l.toString(date, QStringLiteral("yyyy"));
        if (!table || table->text(QAccessible::Name) != name) {
            fail(QStringLiteral("a11y"), QStringLiteral("the grid's table is named \"%1\" on %2")
                                             .arg(table ? table->text(QAccessible::Name) : QString(), iso(date)));
            return;
        }
        const QList<QAccessibleInterface *> cells = table->tableInterface()->selectedCells();
        const QString cellName = l.toString(date, QLocale::LongFormat);
        if (cells.size() != 1 || cells.first()->text(QAccessible::Name) != cellName)
            fail(QStringLiteral("a11y"), QStringLiteral("the selected cells (%1) are not the one named \"%2\"")
                                             .arg(cells.size())
                                             .arg(cellName));
    }

    // ---- the steps ----

    void step()
    {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        // A closed but unsettled pick may still have its text and its signal to come. Up to three
        // short waits let them arrive; after that the pick is judged as it stands, so a missing
        // signal cannot stall the walk.
        const bool unsettled = std::any_of(m_picks.begin(), m_picks.end(),
                                           [](const Pick &p) { return p.closed && !p.settled; });
        // A pick whose dialog just closed finishes once its modal loop has returned: wait for that.
        if (dlg->isHidden() && unsettled && m_waits < 3) {
            ++m_waits;
            QTimer::singleShot(1, this, [this] { step(); });
            return;
        }
        m_waits = 0;
        if (dlg->isHidden())
            settle();
        // These checks see the result of the previous action, so the state after the last action
        // is checked too before the budget ends the walk.
        checkBoxes();
        checkDialog();
        if ((m_outcome.failed && !m_keepGoing) || m_index >= m_budget) {
            finish();
            return;
        }
        const Action action = m_script ? (*m_script)[m_index] : generate();
        ++m_index;
        m_outcome.performed.append(action);
        if (trace)
            fprintf(stderr, "  %d %s%s\n", m_index - 1, qPrintable(toText(action)),
                    frmHVCalendar::instance()->isVisible() ? " (dialog)" : "");
        // Must be posted before perform(): an action may open the modal dialog and not return
        // until it closes, and only a step already queued can run inside that loop and close it.
        QTimer::singleShot(0, this, [this] { step(); });
        // Caught here so that an exception becomes a finding and does not leave the slot for Qt's
        // event loop, which does not support that.
        try {
            perform(action);
        } catch (const Kalendo::PlatformError &e) {
            fail(QStringLiteral("exception"), QStringLiteral("%1 threw %2 %3").arg(toText(action)).arg(e.number()).arg(e.description()));
        } catch (const std::exception &e) {
            fail(QStringLiteral("exception"), QStringLiteral("%1 threw %2").arg(toText(action), QString::fromUtf8(e.what())));
        }
    }

    // Ends the walk once the dialog is hidden. m_finishing stays set, so that a dialog opening
    // late calls this again from dialogShown().
    void finish()
    {
        m_finishing = true;
        frmHVCalendar *dlg = frmHVCalendar::instance();
        // The next call is queued before the click, because closing one dialog may return into
        // code that opens another, and that one has to be closed as well.
        if (dlg->isVisible()) {
            // Close every open dialog, innermost first, until the walk's own loop is reached again.
            QTimer::singleShot(0, this, [this] { finish(); });
            dialogChild<QAbstractButton>(QStringLiteral("cmdAction_1"))->click();
            return;
        }
        m_loop.quit();
    }

    // Maps a parameter to a living picker, so any number is usable as long as one lives: with
    // three alive, 8 gives index 2, and with two alive it gives index 0. The result is null when
    // none is left.
    hvDatePicker *pickerAt(int a) const
    {
        QList<hvDatePicker *> alive;
        for (const PickerEntry &e : m_pickers) {
            if (e.picker)
                alive.append(e.picker);
        }
        return alive.isEmpty() ? nullptr : alive[a % alive.size()];
    }

    QLineEdit *boxOf(const hvDatePicker *p) const
    {
        if (!p)
            return nullptr;
        for (const PickerEntry &e : m_pickers) {
            if (e.picker == p)
                return e.box;
        }
        return nullptr;
    }

    // Draws the next action, weighted by whether the dialog is open. It always uses three numbers,
    // one for the kind and two for the parameters, whatever kind comes up.
    Action generate()
    {
        const bool shown = frmHVCalendar::instance()->isVisible();
        // The first number applies while the dialog is hidden, the second while it is shown; zero
        // means never drawn in that state. The form and cell actions are not in the table, so
        // walk() never produces them.
        struct Weight {
            Op op;
            int hidden, shown;
        };
        static constexpr Weight weights[] = {
            {Op::ClickPicker, 25, 0}, {Op::KeyPicker, 12, 0},   {Op::ShowPicker, 12, 3},   {Op::PressPicker, 6, 2},
            {Op::WriteBox, 14, 2},    {Op::SetProperty, 12, 3}, {Op::CreatePicker, 2, 1},  {Op::DeletePicker, 2, 1},
            {Op::DeleteForm, 1, 0},   {Op::Language, 2, 1},     {Op::Palette, 1, 1},       {Op::Direction, 2, 1},
            {Op::GridKey, 0, 40},     {Op::GridClick, 0, 10},   {Op::GridDoubleClick, 0, 4}, {Op::YearDigits, 0, 5},
            {Op::Spin, 0, 6},         {Op::ListKey, 0, 6},      {Op::MonthButton, 0, 6},   {Op::Ok, 0, 5},
            {Op::Cancel, 0, 3},       {Op::Today, 0, 3},        {Op::CloseBox, 0, 1},      {Op::ControlKey, 0, 6},
        };
        const auto weightOf = [shown](const Weight &w) {
            return excluded().contains(QLatin1String(OpNames[int(w.op)])) ? 0 : shown ? w.shown : w.hidden;
        };
        int total = 0;
        for (const Weight &w : weights)
            total += weightOf(w);
        // A number below the total is reduced by each weight until it turns negative. With the
        // dialog hidden and nothing excluded, 30 - 25 leaves 5 after click-picker, and 5 - 12 is
        // negative, so key-picker is taken.
        int r = int(m_actionRng() % quint64(total));
        Action action;
        for (const Weight &w : weights) {
            r -= weightOf(w);
            if (r < 0) {
                action.op = w.op;
                break;
            }
        }
        action.a = int(m_actionRng() % 100000);
        action.b = int(m_actionRng() % 100000);
        return action;
    }

    // What the user sees in the open dialog, taken before and after a host call to prove that the
    // call changed nothing.
    struct DialogState {
        QDate date, min, max;
        QString title, hour, minute, period;
        bool operator==(const DialogState &) const = default;
        QString text() const
        {
            return QStringLiteral("%1 in %2..%3 \"%4\" lists %5:%6 %7")
                .arg(iso(date), iso(min), iso(max), title, hour, minute, period);
        }
    };

    DialogState dialogState() const
    {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        return {gridDate(),
                dlg->minimumDate(),
                dlg->maximumDate(),
                dlg->windowTitle(),
                dialogChild<QComboBox>(QStringLiteral("List1"))->currentText(),
                dialogChild<QComboBox>(QStringLiteral("List2"))->currentText(),
                dialogChild<QComboBox>(QStringLiteral("List3"))->currentText()};
    }

    // Performs one action, or skips it if it does not fit the moment. Skipping matters for
    // shrink(): once steps are removed, the rest may meet the dialog in another state and must
    // still be playable.
    void perform(const Action &action)
    {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        const bool shown = dlg->isVisible();
        // These comparisons rest on the order of Op: the user's two picker actions come first,
        // then the host calls, the dialog actions and the form actions. A new value must go into
        // its own group.
        const bool host = action.op >= Op::ShowPicker && action.op <= Op::Direction;
        if (action.op >= Op::FormNext)
            return;
        const bool dialogAction = action.op >= Op::GridKey;
        // The modal dialog blocks the user's input to the forms; the dialog's controls exist only while shown.
        if ((dialogAction && !shown) || (!dialogAction && !host && shown))
            return;
        if (host && shown) {
            const DialogState before = dialogState();
            // Guarded so that it turns null if the host call deletes the pick's own picker, in
            // which case the comparison below is dropped.
            const QPointer<hvDatePicker> owner = m_picks[openPick()].picker;
            performHost(action);
            // A host call beside an open pick leaves it alone (deleting its own picker aside).
            const DialogState after = dialogState();
            // If the call closed the dialog, there is nothing to compare either.
            if (dlg->isVisible() && owner && !(before == after))
                fail(QStringLiteral("host"), QStringLiteral("%1 changed the open dialog: %2 became %3")
                                                 .arg(toText(action), before.text(), after.text()));
            return;
        }
        if (host) {
            performHost(action);
            return;
        }
        if (dialogAction) {
            performDialog(action);
            return;
        }
        hvDatePicker *p = pickerAt(action.a);
        // A picker on a hidden form cannot be clicked or typed at by a user.
        if (!p || !p->isVisible())
            return;
        if (action.op == Op::ClickPicker) {
            QTest::mouseClick(p, Qt::LeftButton, {}, p->rect().center());
        } else {
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Space, {}}, {Qt::Key_F4, {}}, {Qt::Key_Down, Qt::AltModifier}};
            const auto &[key, mods] = keys[action.b % std::size(keys)];
            QTest::keyClick(p, key, mods);
        }
    }

    void performHost(const Action &action)
    {
        hvDatePicker *p = pickerAt(action.a);
        // The step's random choices come from its own two parameters alone, for example 2 * 100003
        // + 5 = 200011. Removing other steps in shrink() therefore leaves them as they were.
        std::mt19937_64 rng(quint64(action.a) * 100003u + quint64(action.b));
        switch (action.op) {
        case Op::ShowPicker:
            if (p)
                p->Show();
            break;
        case Op::PressPicker:
            if (p) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p);
                if (iface && iface->actionInterface())
                    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
            break;
        case Op::WriteBox: {
            QLineEdit *box = boxOf(p);
            if (!box)
                break;
            QString text;
            // An empty text, a date from 1500 days before today to 1499 after it, a date from 1850
            // to 1879 and so below every range set here, or a text that is no date.
            switch (action.b % 4) {
            case 0:
                break;
            case 1:
                text = datePart(settingsOf(p), m_today.addDays(qint64(rng() % 3000) - 1500));
                break;
            case 2:
                text = datePart(settingsOf(p), QDate(1850 + int(rng() % 30), 3, 3));
                break;
            default:
                text = QStringLiteral("x%1").arg(action.b);
                break;
            }
            // Recorded before the text is set: if that opens a dialog, further steps run inside
            // setText() and already check this box.
            m_expected[box] = {text};
            // A host's textChanged handler may open another pick right here.
            box->setText(text);
            break;
        }
        case Op::SetProperty:
            if (p)
                setProperty(p, action.b, rng);
            break;
        case Op::CreatePicker: {
            QWidget *form = nullptr;
            // Ends with the newest form still alive; none may be left after delete-form steps or
            // hosts that delete their form.
            for (const QPointer<QWidget> &f : std::as_const(m_forms)) {
                if (f)
                    form = f;
            }
            if (!form || action.b % 4 == 0) {
                form = newForm();
                // Shown before the picker is added, because addPicker() shows its widgets only on
                // a visible form.
                form->show();
            }
            addPicker(form, rng);
            break;
        }
        case Op::DeletePicker:
            delete p;
            break;
        case Op::DeleteForm:
            // Deletes the whole form with its other pickers and boxes; the guarded pointers in
            // m_pickers and m_forms turn null.
            if (p)
                delete p->window();
            break;
        case Op::Language:
            Kalendo::loadTranslations(QLocale(QLatin1String(Languages[action.a % std::size(Languages)])));
            break;
        case Op::Palette:
            if (action.a % 2) {
                QPalette dark;
                dark.setColor(QPalette::Window, QColor(40, 40, 40));
                dark.setColor(QPalette::WindowText, Qt::white);
                dark.setColor(QPalette::Base, QColor(30, 30, 30));
                dark.setColor(QPalette::Text, Qt::white);
                dark.setColor(QPalette::Button, QColor(50, 50, 50));
                dark.setColor(QPalette::ButtonText, Qt::white);
                qApp->setPalette(dark);
            } else {
                qApp->setPalette(qApp->style()->standardPalette());
            }
            break;
        case Op::Direction:
            qApp->setLayoutDirection(action.a % 2 ? Qt::RightToLeft : Qt::LeftToRight);
            break;
        default:
            break;
        }
    }

    // Changes one property, chosen by the remainder of b, possibly while a pick is open. That is
    // why picks are judged against readings() and not against a single set of settings.
    void setProperty(hvDatePicker *p, int b, std::mt19937_64 &rng)
    {
        switch (b % 7) {
        case 0:
            // One in five sets 9, for which datePart() expects an empty date; the others draw a
            // style from 0 to 3.
            p->setHvFormat(int(rng() % 5) == 4 ? 9 : int(rng() % 4));
            break;
        case 1:
            p->setSCustom(QLatin1String(CustomPatterns[rng() % std::size(CustomPatterns)].picker));
            break;
        case 2:
            // "use-time-in-pick" in KALENDO_WALK_EXCLUDE: no picker switches UseTime while a pick is open.
            if (!(excluded().contains(QLatin1String("use-time-in-pick")) && frmHVCalendar::instance()->isVisible()))
                p->setUseTime(!p->UseTime());
            break;
        case 3:
            p->setTimeFormat(QLatin1String(TimeFormats[rng() % std::size(TimeFormats)]));
            break;
        case 4: {
            const QDate min = qMax(randomRangeStart(rng), QDate(1900, 1, 1));
            p->setDateRange(min, qMin(min.addDays(qint64(rng() % 800)), QDate(2100, 12, 31)));
            break;
        }
        case 5:
            p->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
            break;
        default:
            for (PickerEntry &e : m_pickers) {
                if (e.picker == p) {
                    // Appends the parameter: with b = 13 and so remainder 6, "Walk 2" becomes
                    // "Walk 2.13". The id stays in front, so captions still differ, and the entry
                    // must follow the picker because failure messages use it.
                    e.caption = QStringLiteral("%1.%2").arg(e.caption).arg(b);
                    p->setCaption(e.caption);
                }
            }
            break;
        }
    }

    // Works out the day a key should lead to, sends the key and compares.
    void gridKey(const Action &action)
    {
        // What each key means, as a user reads the keyboard: days or months on, Home and End to the month's ends.
        struct Move {
            Qt::Key key;
            int days, months;
        };
        // Home and End carry no distance; their targets are worked out below from the month of the
        // day before the key.
        static constexpr Move moves[] = {{Qt::Key_Left, -1, 0},   {Qt::Key_Right, 1, 0},   {Qt::Key_Up, -7, 0},
                                         {Qt::Key_Down, 7, 0},    {Qt::Key_PageUp, 0, -1}, {Qt::Key_PageDown, 0, 1},
                                         {Qt::Key_Home, 0, 0},    {Qt::Key_End, 0, 0}};
        const Move &move = moves[action.a % std::size(moves)];
        const Qt::Key key = move.key;
        frmHVCalendar *dlg = frmHVCalendar::instance();
        const QDate before = gridDate();
        // Right to left the arrows are mirrored.
        const bool mirrored = grid()->layoutDirection() == Qt::RightToLeft && (key == Qt::Key_Left || key == Qt::Key_Right);
        // QDate::addMonths() keeps to the length of the month, so Page Down from 31 January 2025
        // is expected to give 28 February 2025.
        QDate expected = before.addDays(mirrored ? -move.days : move.days).addMonths(move.months);
        if (key == Qt::Key_Home)
            expected = QDate(before.year(), before.month(), 1);
        else if (key == Qt::Key_End)
            expected = QDate(before.year(), before.month(), before.daysInMonth());
        // A move past the range is expected to stop at its limit: Page Down from 16 December with
        // a maximum of 31 December gives 31 December.
        expected = qBound(dlg->minimumDate(), expected, dlg->maximumDate());
        QTest::keyClick(grid(), key);
        const QDate after = gridDate();
        if (after != expected)
            fail(QStringLiteral("grid"), QStringLiteral("%1 from %2 gave %3, not %4")
                                             .arg(QKeySequence(key).toString(), iso(before), iso(after), iso(expected)));
    }

    // Clicks one of the 42 cells, found through the accessible table, and checks the selection or,
    // for a double click, the confirmed day.
    void gridClick(const Action &action, bool twice)
    {
        QAccessibleTableInterface *table = gridTable();
        if (!table)
            return;
        QAccessibleInterface *cell = table->cellAt(action.a % 6, action.b % 7);
        if (!cell)
            return;
        frmHVCalendar *dlg = frmHVCalendar::instance();
        const QDate day = cellDate(cell);
        const QDate before = gridDate();
        // Day, selection and position are all read before the click, since the click may change
        // what the grid shows.
        const QPoint pos = grid()->mapFromGlobal(cell->rect().center());
        const bool inRange = day.isValid() && day >= dlg->minimumDate() && day <= dlg->maximumDate();
        QTest::mouseClick(grid(), Qt::LeftButton, {}, pos);
        if (!twice) {
            const QDate after = gridDate();
            // A click on a day outside the range must leave the selection as it was. A cell whose
            // name gives no date is clicked but not judged.
            if (day.isValid() && after != (inRange ? day : before))
                fail(QStringLiteral("grid"), QStringLiteral("a click on %1 in the view of %2 selected %3")
                                                 .arg(iso(day), iso(before), iso(after)));
            return;
        }
        QTest::mouseDClick(grid(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, pos);
        // The double click should have closed the dialog by now, so its day is looked up in the
        // last closed pick. Days outside the range are not judged.
        if (inRange && (m_lastClosed < 0 || m_picks[m_lastClosed].date != day))
            fail(QStringLiteral("grid"), QStringLiteral("a double click on %1 in the view of %2 confirmed %3")
                                             .arg(iso(day), iso(before),
                                                  m_lastClosed < 0 ? QString() : iso(m_picks[m_lastClosed].date)));
    }

    // Sends mouse and key input to the open dialog as a user would. Only the grid actions check
    // their own result; the others are judged by the checks of the next step.
    void performDialog(const Action &action)
    {
        frmHVCalendar *dlg = frmHVCalendar::instance();
        switch (action.op) {
        case Op::GridKey:
            gridKey(action);
            break;
        case Op::GridClick:
        case Op::GridDoubleClick:
            gridClick(action, action.op == Op::GridDoubleClick);
            break;
        case Op::YearDigits: {
            QWidget *year = dialogChild(QStringLiteral("txtYear"));
            QTest::mouseClick(year, Qt::LeftButton, {}, year->rect().center());
            QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
            // Types over the selected year with a value from 1890 to 2119, so years on both sides
            // of the calendar's limits come up: a = 215 types 2105.
            QTest::keyClicks(year, QString::number(1890 + action.a % 230));
            break;
        }
        case Op::Spin:
            if (auto *b = dialogChild(QStringLiteral("CSYear"))->findChild<QAbstractButton *>(
                    action.a % 2 ? QStringLiteral("up") : QStringLiteral("down")))
                QTest::mouseClick(b, Qt::LeftButton);
            break;
        case Op::ListKey: {
            auto *list = dialogChild<QComboBox>(QStringLiteral("List%1").arg(1 + action.a % 3));
            static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
            // The list may be hidden, and a user cannot type into a hidden control.
            if (list->isVisible())
                QTest::keyClick(list, keys[action.b % std::size(keys)]);
            break;
        }
        case Op::MonthButton:
            QTest::mouseClick(dialogChild<QAbstractButton>(QStringLiteral("cmdMonth_%1").arg(1 + action.a % 12)),
                              Qt::LeftButton);
            break;
        case Op::Ok:
        case Op::Cancel:
        case Op::Today:
            QTest::mouseClick(dialogChild<QAbstractButton>(
                                  QStringLiteral("cmdAction_%1").arg(int(action.op) - int(Op::Ok))),
                              Qt::LeftButton);
            break;
        case Op::CloseBox:
            dlg->close();
            break;
        case Op::ControlKey: {
            // Crosses controls with keys that they may not expect, such as a digit on a button or
            // Escape in a list. Nothing is predicted here; only the general rules must still hold.
            static const char *const targets[] = {"txtYear", "List1", "List2", "List3", "cmdAction_0", "cmdAction_1",
                                                  "cmdAction_2", "cmdMonth_3", "cmdMonth_12", "msCal"};
            static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape,
                                           Qt::Key_Space, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Enter,
                                           Qt::Key_2,     Qt::Key_Backspace};
            QWidget *target = dialogChild(QLatin1String(targets[action.a % std::size(targets)]));
            const Qt::Key key = keys[action.b % std::size(keys)];
            if (target->isVisible())
                QTest::keyClick(target, key);
            break;
        }
        default:
            break;
        }
    }

    bool m_keepGoing;
    std::mt19937_64 m_worldRng;
    std::mt19937_64 m_actionRng;
    // Not owned, and null when the actions are generated; the list must outlive the Run.
    const QList<Action> *m_script;
    int m_budget;
    int m_index = 0;
    int m_waits = 0;
    // An index and not a pointer, because m_picks may move its entries as it grows; -1 until a
    // dialog has closed.
    int m_lastClosed = -1;
    int m_nextId = 1;
    bool m_finishing = false;
    QDate m_today;
    // Guarded because steps and hosts delete forms at will.
    QList<QPointer<QWidget>> m_forms;
    std::vector<PickerEntry> m_pickers;
    std::vector<Pick> m_picks;
    // The texts each box may hold now. The keys are used for lookup alone, so entries of deleted
    // boxes may stay.
    std::map<const QLineEdit *, QStringList> m_expected;
    Outcome m_outcome;
    QEventLoop m_loop;
};

} // namespace

QString toText(const Action &action)
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(OpNames[int(action.op)])).arg(action.a).arg(action.b);
}

// Reads one line as toText() writes it, three words with a known name: "grid-key 3 17" gives the
// thirteenth name with a = 3 and b = 17. Anything else gives nothing.
std::optional<Action> fromText(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    const auto name = std::find_if(std::begin(OpNames), std::end(OpNames),
                                   [&](const char *n) { return parts[0] == QLatin1String(n); });
    bool okA = false, okB = false;
    Action action{Op(name - std::begin(OpNames)), parts[1].toInt(&okA), parts[2].toInt(&okB)};
    // An unknown name has made the out-of-range value Op::Count above, so it must be refused here.
    // Negative parameters are refused because their remainders serve as indexes.
    if (name == std::end(OpNames) || !okA || !okB || action.a < 0 || action.b < 0)
        return std::nullopt;
    return action;
}

// Walks a freshly generated sequence. The result lists the actions performed, which replay() can
// take together with the same seed.
Outcome walk(quint64 seed, int steps, bool keepGoing)
{
    Run run(seed, nullptr, steps, keepGoing);
    return run.exec();
}

Outcome replay(quint64 seed, const QList<Action> &actions)
{
    // A single form action sends the whole list to the other runner, because Run skips such
    // actions.
    if (std::any_of(actions.cbegin(), actions.cend(), [](const Action &a) { return a.op >= Op::FormNext; }))
        return replayForms(seed, actions);
    Run run(seed, &actions, 0);
    return run.exec();
}

// Makes a failing list shorter and its parameters smaller while the same kind of failure stays.
// Every attempt is a full replay from the seed, so the time grows with the length of the list.
QList<Action> shrink(quint64 seed, QList<Action> actions, const QString &kind)
{
    const auto fails = [&](const QList<Action> &candidate) {
        const Outcome o = replay(seed, candidate);
        // The kind must match, or the search could slide from the failure in question to an
        // unrelated one.
        return o.failed && o.kind == kind;
    };
    // Delta debugging: drop ever smaller chunks while the same invariant still breaks.
    int chunks = 2;
    while (actions.size() >= 2) {
        // Rounded up so that the chunks cover the whole list: ten actions in two chunks are tried
        // five at a time, and in four chunks three at a time with a last one of one.
        const int size = int((actions.size() + chunks - 1) / chunks);
        bool dropped = false;
        for (int start = 0; start < actions.size(); start += size) {
            QList<Action> candidate = actions;
            candidate.remove(start, qMin(size, int(actions.size()) - start));
            if (fails(candidate)) {
                actions = candidate;
                // After a success the search starts again on the shorter list, with slightly
                // larger chunks but never fewer than two.
                chunks = qMax(chunks - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            // With as many chunks as actions, each action has been left out alone and each was
            // needed, so no single one can go.
            if (chunks >= actions.size())
                break;
            chunks = qMin(int(actions.size()), chunks * 2);
        }
    }
    // Smaller parameters read more easily; keep them only where the failure stays.
    for (int i = 0; i < actions.size(); ++i) {
        // The parameters are changed in place, so each attempt replays the list with the smaller
        // values already found.
        for (int *param : {&actions[i].a, &actions[i].b}) {
            for (const int smaller : {0, 1, 2, 3, 4, 5, 6, 7}) {
                // Values are tried upwards and only below the present one: a parameter of 3 is
                // tried as 0, 1 and 2, and the first that still fails is kept.
                if (smaller >= *param)
                    break;
                const int old = *param;
                *param = smaller;
                if (fails(actions))
                    break;
                *param = old;
            }
        }
    }
    return actions;
}

// Reads a script of one seed line, an optional expect line and actions in order. On failure it
// returns nothing and fills error, which must not be null.
std::optional<Script> readScript(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return std::nullopt;
    }
    Script script;
    bool seeded = false;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        QString line = QString::fromUtf8(file.readLine());
        // Drops a comment from the line. Without a '#', indexOf() gives -1, for which left()
        // returns the whole line.
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("seed "))) {
            // A number that does not parse leaves seeded false, so it ends in the same error as a
            // missing seed line.
            script.seed = line.mid(5).toULongLong(&seeded);
        } else if (line.startsWith(QLatin1String("expect "))) {
            script.expect = line.mid(7).trimmed();
        } else if (const auto action = fromText(line)) {
            script.actions.append(*action);
        } else {
            *error = QStringLiteral("%1:%2: not an action: %3").arg(path).arg(lineNo).arg(line);
            return std::nullopt;
        }
    }
    if (!seeded) {
        *error = QStringLiteral("%1: no seed line").arg(path);
        return std::nullopt;
    }
    return script;
}

// Writes the form that readScript() reads, with the expect line left out when there is nothing to
// expect.
QString scriptText(const Script &script)
{
    QString text = QStringLiteral("seed %1\n").arg(script.seed);
    if (!script.expect.isEmpty())
        text += QStringLiteral("expect %1\n").arg(script.expect);
    for (const Action &action : script.actions)
        text += toText(action) + QLatin1Char('\n');
    return text;
}

// Sets handlers for the whole process, so one call before the first walk is enough. Message boxes
// are answered with Ok at once and beeps are swallowed, so a walk does not stop to wait for a
// person.
void installSeams(bool quiet)
{
    quietWarnings = quiet;
    qInstallMessageHandler(messageHandler);
    Kalendo::Desktop::setMessageBoxHandler([](const Kalendo::Desktop::MessageBoxCall &) { return int(Kalendo::Desktop::Ok); });
    Kalendo::Desktop::setBeepHandler([] {});
}

} // namespace Walk

#include "Walker.moc"
