// The QML module's logic without a scene: the field's reading and writing, the day rules from script,
// and the month page's moves. Links no Qt Widgets.
#include "platform/Clock.h"
#include "quick/DateInput.h"
#include "quick/MonthModel.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using Kalendo::DateInput;
using Kalendo::MonthModel;

namespace {
// The suite's en_US comes back after each test that speaks another language.
struct LocaleFor {
    // QLocale() takes whatever default is set at the time, so text written while this object lives
    // is in the named language. The object needs a name in the test, since an unnamed one would be
    // destroyed, and en_US back, before the next line.
    explicit LocaleFor(const QString &name) { QLocale::setDefault(QLocale(name)); }
    // Runs on an early return too, which is how a failed QCOMPARE leaves a test. It sets en_US
    // outright and not the locale found before, so nesting two of these would lose the outer one.
    ~LocaleFor() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};
} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() first. A slot
// ending in _data fills the table for the test it is named after, and that test then runs once for
// each row.
class tst_DateInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textFor_data();
    void textFor();
    void ownTextReadsBack_data();
    void ownTextReadsBack();
    void finishKeepsTheLastGoodDate_data();
    void finishKeepsTheLastGoodDate();
    void withoutTypingHelp();
    void previewSaysWhatTheTextBecomes();
    void scriptRules();
    void markedDatesForms();
    void badSettingsAreRefused();
    void moves_data();
    void moves();
    void pageAndWeeks();
    void cellsSpeak();
    void opensOnADayThatMayBeChosen();
    void otherCalendars();
};

// The pinned day, Thursday 10 December 2026, is what "tomorrow", a date typed without its year,
// goToday() and a new MonthModel are measured from. Changing it changes the expected values in
// many tests below.
void tst_DateInput::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Kalendo::Clock::pin(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
}

// The column names and types must match the QFETCH lines in textFor(). The format travels as an
// int and is cast back there. The day written is 5 December 2026, whose one-digit day shows which
// styles pad with a zero and whose low numbers show the order of day and month.
void tst_DateInput::textFor_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("locale en_US") << "en_US" << int(DateInput::LocaleDate) << "" << "12/5/2026";
    QTest::newRow("locale de_DE") << "de_DE" << int(DateInput::LocaleDate) << "" << "05.12.2026";
    QTest::newRow("small") << "en_US" << int(DateInput::SmallDate) << "" << "12/05/2026";
    // The small style keeps month before day even in German and takes just the separator from the
    // locale: 12.05.2026 is 5 December here, while the locale's own style writes 05.12.2026.
    QTest::newRow("small de_DE") << "de_DE" << int(DateInput::SmallDate) << "" << "12.05.2026";
    QTest::newRow("med") << "en_US" << int(DateInput::MedDate) << "" << "Dec 05, 2026";
    QTest::newRow("long") << "en_US" << int(DateInput::LongDate) << "" << "December 05, 2026";
    QTest::newRow("custom") << "en_US" << int(DateInput::Custom) << "yyyy-mm-dd" << "2026-12-05";
    // Without a pattern, Custom gives the same text as LocaleDate does in en_US.
    QTest::newRow("custom empty: general date") << "en_US" << int(DateInput::Custom) << "" << "12/5/2026";
}

void tst_DateInput::textFor()
{
    QFETCH(QString, locale);
    QFETCH(int, format);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    const LocaleFor speaking(locale);
    DateInput input;
    input.setFormat(DateInput::Format(format));
    input.setCustomPattern(pattern);
    QCOMPARE(input.textFor(QDate(2026, 12, 5)), text);
    // A null date is written as empty text, whatever the format, and not as a placeholder.
    QCOMPARE(input.textFor(QDate()), QString());
}

void tst_DateInput::ownTextReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("pattern");
    for (const char *locale : {"en_US", "de_DE", "en_GB"}) {
        // The loop counts from LocaleDate to LongDate, so it relies on the formats between them
        // having consecutive values. Custom gets a row of its own because it needs a pattern.
        for (int format = DateInput::LocaleDate; format <= DateInput::LongDate; ++format)
            QTest::addRow("%s %d", locale, format) << locale << format << QString();
        QTest::addRow("%s custom", locale) << locale << int(DateInput::Custom) << "dd.mm.yyyy";
    }
}

// A round trip: textFor() writes the day, finish() reads that text and must give back the same
// text, the same date and no reason for refusal.
void tst_DateInput::ownTextReadsBack()
{
    QFETCH(QString, locale);
    QFETCH(int, format);
    QFETCH(QString, pattern);
    const LocaleFor speaking(locale);
    DateInput input;
    input.setFormat(DateInput::Format(format));
    input.setCustomPattern(pattern);
    // The field's own text for its date reads back even where a person's numbers would be doubtful.
    for (const QDate day : {QDate(2026, 12, 5), QDate(2027, 1, 2), QDate(2026, 3, 31)}) {
        // The date is set before its text is read, and that settles doubtful numbers. The small
        // style in de_DE writes 5 December as 12.05.2026, which a German reader would take for 12
        // May; as the text of the date already held it stays 5 December.
        input.setDate(day);
        const QString text = input.textFor(day);
        QCOMPARE(input.finish(text), text);
        QCOMPARE(input.date(), day);
        QVERIFY(input.refusedReason().isEmpty());
    }
    // Typed into an empty field, a day past the twelfth leaves no doubt.
    DateInput fresh;
    // This second input holds no date that could settle the order of day and month. 25 can't be a
    // month, so 12/25 and 25.12 have one reading each.
    fresh.setFormat(DateInput::Format(format));
    fresh.setCustomPattern(pattern);
    const QString text = fresh.textFor(QDate(2026, 12, 25));
    QCOMPARE(fresh.finish(text), text);
    QCOMPARE(fresh.date(), QDate(2026, 12, 25));
}

// The reasons depend on the rules set in the test: open from 10 December 2026 to 8 February 2027,
// closed on Sundays, and 25 December refused by script. Each typed date breaks one rule: 13
// December is a Sunday inside the window, while 1 December and 9 February are Tuesdays outside it.
void tst_DateInput::finishKeepsTheLastGoodDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no date") << "soon" << "Not a date";
    QTest::newRow("closed weekday") << "12/13/2026" << "Closed on Sundays";
    QTest::newRow("before the window") << "12/1/2026" << "Before December 10, 2026";
    QTest::newRow("after the window") << "2/9/2027" << "After February 8, 2027";
    QTest::newRow("closed by the rule, with its note") << "12/25/2026" << "No deliveries";
}

void tst_DateInput::finishKeepsTheLastGoodDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QJSEngine engine;
    DateInput input;
    // The input lives on the stack and has no parent, so newQObject() would otherwise leave it to
    // the engine's garbage collector, which may delete it. The ownership has to be set before that
    // call.
    QJSEngine::setObjectOwnership(&input, QJSEngine::CppOwnership);
    engine.newQObject(&input);
    input.setMinimumDate(QDate(2026, 12, 10));
    input.setMaximumDate(QDate(2027, 2, 8));
    // One bit a weekday, with Saturday at 32 and Sunday at 64, the highest bit in use.
    input.setClosedWeekdays(64);
    // The rule gets the day as a script date and as ISO text. It may answer true for an ordinary
    // day or an object with selectable and note; the note of a refused day becomes the reason
    // shown.
    input.setDayRule(engine.evaluate(
        QStringLiteral("(function(d, iso) { return iso === '2026-12-25' ? {selectable: false, note: 'No deliveries'} : true })")));
    // 24 December is a Thursday that passes the window, the weekdays and the script, so it becomes
    // the good date that the refused text must leave in place.
    QCOMPARE(input.finish(QStringLiteral("12/24/2026")), QStringLiteral("12/24/2026"));
    QCOMPARE(input.date(), QDate(2026, 12, 24));

    // Both spies start after the accepted date, so they count what the refused text causes and
    // nothing from the setup.
    QSignalSpy rejected(&input, &DateInput::typedTextRejected);
    QSignalSpy dateChanged(&input, &DateInput::dateChanged);
    // On refusal finish() returns the typed text unchanged, so the person can correct it; on
    // success it returns the date in the field's format.
    QCOMPARE(input.finish(typed), typed);
    QCOMPARE(input.date(), QDate(2026, 12, 24));
    QCOMPARE(input.refusedReason(), reason);
    QCOMPARE(rejected.size(), 1);
    QCOMPARE(rejected.at(0).at(0).toString(), typed);
    QCOMPARE(rejected.at(0).at(1).toString(), reason);
    QCOMPARE(dateChanged.size(), 0);

    // A correction clears the mark; an emptied field empties the date.
    QCOMPARE(input.finish(QStringLiteral("tomorrow")), QStringLiteral("12/11/2026"));
    QVERIFY(input.refusedReason().isEmpty());
    // Blanks alone count as an emptied field: the date becomes null, where "soon" would be refused
    // as no date.
    QCOMPARE(input.finish(QStringLiteral("  ")), QString());
    QCOMPARE(input.date(), QDate());
}

void tst_DateInput::withoutTypingHelp()
{
    DateInput input;
    input.setTypingHelp(false);
    input.setFormat(DateInput::MedDate);
    QSignalSpy rejected(&input, &DateInput::typedTextRejected);
    // This is exactly what the medium style writes for that day, so it is read without the typing
    // help.
    QCOMPARE(input.finish(QStringLiteral("Dec 24, 2026")), QStringLiteral("Dec 24, 2026"));
    QCOMPARE(input.date(), QDate(2026, 12, 24));
    // Only the style's own text is read, and nothing is marked or previewed.
    QCOMPARE(input.finish(QStringLiteral("tomorrow")), QStringLiteral("tomorrow"));
    QCOMPARE(input.date(), QDate(2026, 12, 24));
    // The signal is still sent once for the unread text, although refusedReason() stays empty. A
    // form that listens for refusals hears of it either way.
    QCOMPARE(rejected.size(), 1);
    QVERIFY(input.refusedReason().isEmpty());
    QVERIFY(input.preview(QStringLiteral("tomorrow")).isEmpty());
}

void tst_DateInput::previewSaysWhatTheTextBecomes()
{
    DateInput input;
    input.setClosedWeekdays(64);
    input.setMarkedDates(QVariantMap{{QStringLiteral("2026-12-24"), QStringLiteral("Christmas Eve")}});
    // The missing year is filled in from the pinned today, giving 2026. The mark's note follows
    // the date in brackets.
    QCOMPARE(input.preview(QStringLiteral("12/24")), QStringLiteral("Thursday, December 24, 2026 (Christmas Eve)"));
    // A day that may not be chosen is still spelled out, with the reason in the place of the note.
    // Text that is no date gives the reason alone, and empty text gives nothing.
    QCOMPARE(input.preview(QStringLiteral("12/13/2026")), QStringLiteral("Sunday, December 13, 2026 (Closed on Sundays)"));
    QCOMPARE(input.preview(QStringLiteral("xyz")), QStringLiteral("Not a date"));
    QCOMPARE(input.preview(QString()), QString());
    // The preview reads, it writes nothing.
    QCOMPARE(input.date(), QDate());
}

void tst_DateInput::scriptRules()
{
    QJSEngine engine;
    DateInput input;
    QJSEngine::setObjectOwnership(&input, QJSEngine::CppOwnership);
    engine.newQObject(&input);
    // A global counter in the engine, raised by the rule itself, lets the test see how often the
    // script runs and so whether answers are kept.
    engine.globalObject().setProperty(QStringLiteral("asked"), 0);
    input.setDayRule(engine.evaluate(QStringLiteral(
        "(function(d, iso) { asked++; if (iso === '2026-12-31') throw new Error('broken');"
        " return d.getDate() === 1 ? {marked: true, note: 'First'} : {} })")));
    // Three info() calls for two different days: 1 January is asked for twice and 2 January once,
    // so the counter stands at 2. The empty object returned for 2 January leaves it selectable.
    QCOMPARE(input.info(QDate(2027, 1, 1)).note, QStringLiteral("First"));
    QVERIFY(input.info(QDate(2027, 1, 1)).marked);
    QVERIFY(input.info(QDate(2027, 1, 2)).selectable);
    // Asked once a day until refresh().
    QCOMPARE(engine.globalObject().property(QStringLiteral("asked")).toInt(), 2);
    // refresh() drops the kept answers, so the next question about 1 January runs the script a
    // third time.
    input.refresh();
    input.info(QDate(2027, 1, 1));
    QCOMPARE(engine.globalObject().property(QStringLiteral("asked")).toInt(), 3);
    // A rule that throws leaves an ordinary day.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the day rule failed for 2026-12-31"));
    QVERIFY(input.info(QDate(2026, 12, 31)).selectable);
    // Not a function: the rule is kept.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dayRule must be a function"));
    input.setDayRule(QJSValue(42));
    QVERIFY(input.dayRule().isCallable());
    // Null takes the rule away, where 42 was refused. The answer kept for 1 January goes with it,
    // or its note would still read "First".
    input.setDayRule(QJSValue(QJSValue::NullValue));
    QCOMPARE(input.info(QDate(2027, 1, 1)).note, QString());
}

void tst_DateInput::markedDatesForms()
{
    DateInput input;
    // The list form: one map for each day, its date given as a QDate or as ISO text. The other
    // form, used below, is a map from ISO text to note.
    input.setMarkedDates(QVariantList{
        QVariantMap{{QStringLiteral("date"), QDate(2026, 12, 25)}, {QStringLiteral("note"), QStringLiteral("Christmas")}},
        QVariantMap{{QStringLiteral("date"), QStringLiteral("2027-01-01")}, {QStringLiteral("note"), QStringLiteral("New Year")}}});
    QCOMPARE(input.info(QDate(2026, 12, 25)).note, QStringLiteral("Christmas"));
    QVERIFY(input.info(QDate(2027, 1, 1)).marked);
    QVERIFY(!input.info(QDate(2027, 1, 2)).marked);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no date is left out"));
    // The key is no date, so its entry is left out with a warning. The new setting still replaces
    // the old one whole, and 25 December loses its mark.
    input.setMarkedDates(QVariantMap{{QStringLiteral("Christmas"), QStringLiteral("x")}});
    QVERIFY(!input.info(QDate(2026, 12, 25)).marked);
}

void tst_DateInput::badSettingsAreRefused()
{
    DateInput input;
    input.setClosedWeekdays(1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bits beyond Sunday"));
    // 0x80 is the bit after Sunday's 64. The whole value is refused, not trimmed, so the earlier 1
    // stays.
    input.setClosedWeekdays(0x80);
    QCOMPARE(input.closedWeekdays(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("none of LocaleDate"));
    input.setFormat(DateInput::Format(9));
    QCOMPARE(input.format(), DateInput::LocaleDate);
    // A window whose ends cross chooses nothing, and the page stays inside its start.
    input.setMinimumDate(QDate(2027, 3, 1));
    input.setMaximumDate(QDate(2027, 2, 1));
    QVERIFY(!input.info(QDate(2027, 2, 15)).selectable);
    MonthModel model;
    // Today, 10 December 2026, lies before the minimum, so taking the rules moves the current day
    // to 1 March 2027 although that day is past the maximum.
    model.setRules(&input);
    QCOMPARE(model.currentDate(), QDate(2027, 3, 1));
}

// An invalid date in the last column means that the key isn't taken. A move stopped at the edge of
// the range is different: it names the same day again and counts as taken.
void tst_DateInput::moves_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QDate>("to");
    QTest::newRow("left over new year") << QDate(2024, 1, 1) << int(Qt::Key_Left) << 0 << false << QDate(2023, 12, 31);
    QTest::newRow("right mirrored") << QDate(2024, 1, 1) << int(Qt::Key_Right) << 0 << true << QDate(2023, 12, 31);
    QTest::newRow("down over new year") << QDate(2023, 12, 28) << int(Qt::Key_Down) << 0 << false << QDate(2024, 1, 4);
    QTest::newRow("up") << QDate(2024, 1, 4) << int(Qt::Key_Up) << 0 << false << QDate(2023, 12, 28);
    // Moves by month or year keep the day where they can and otherwise take the month's last: 31
    // January goes to 29 February in 2024, and 29 February 2024 goes a year back to 28 February
    // 2023.
    QTest::newRow("page down to a shorter month") << QDate(2024, 1, 31) << int(Qt::Key_PageDown) << 0 << false << QDate(2024, 2, 29);
    QTest::newRow("page up over new year") << QDate(2024, 1, 15) << int(Qt::Key_PageUp) << 0 << false << QDate(2023, 12, 15);
    QTest::newRow("ctrl page up: a year") << QDate(2024, 2, 29) << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << false << QDate(2023, 2, 28);
    QTest::newRow("home") << QDate(2024, 2, 17) << int(Qt::Key_Home) << 0 << false << QDate(2024, 2, 1);
    QTest::newRow("end") << QDate(2024, 2, 17) << int(Qt::Key_End) << 0 << false << QDate(2024, 2, 29);
    QTest::newRow("kept at the last year") << QDate(2100, 12, 31) << int(Qt::Key_Right) << 0 << false << QDate(2100, 12, 31);
    QTest::newRow("other keys move nothing") << QDate(2024, 2, 17) << int(Qt::Key_A) << 0 << false << QDate();
}

void tst_DateInput::moves()
{
    QFETCH(QDate, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, mirrored);
    QFETCH(QDate, to);
    MonthModel model;
    // moved() works out the target and changes nothing; handleKey() below makes the move and tells
    // whether it took the key.
    QCOMPARE(model.moved(from, key, modifiers, mirrored), to);
    model.setCurrentDate(from);
    QSignalSpy page(&model, &MonthModel::pageChanged);
    QCOMPARE(model.handleKey(key, modifiers, mirrored), to.isValid());
    QCOMPARE(model.currentDate(), to.isValid() ? to : from);
    // The page changes when the month or the year does: 4 January up to 28 December gives one
    // signal, Home within February gives none.
    QCOMPARE(page.size(), to.isValid() && (to.month() != from.month() || to.year() != from.year()) ? 1 : 0);
}

void tst_DateInput::pageAndWeeks()
{
    MonthModel model;
    QCOMPARE(model.currentDate(), QDate(2026, 12, 10));
    QCOMPARE(model.title(), QStringLiteral("December 2026"));
    QCOMPARE(model.rowCount(), 42);
    // en_US weeks start on Sunday: 29 November is the first day shown, in week 49.
    QCOMPARE(model.data(model.index(0), MonthModel::DateRole).toDate(), QDate(2026, 11, 29));
    QCOMPARE(model.dayNames().first(), QStringLiteral("Sun"));
    QCOMPARE(model.weekNumbers().first().toInt(), 49);
    // 29 November plus 35 days is 3 January, where the sixth row starts. In en_US the week holding
    // 1 January is week 1, here 27 December to 2 January, so this row is week 2.
    QCOMPARE(model.weekNumbers().at(5).toInt(), 2);
    model.setCurrentDate(QDate(2027, 1, 1));
    QCOMPARE(model.weekNumbers().first().toInt(), 1);
    model.showMonths(-1);
    QCOMPARE(model.currentDate(), QDate(2026, 12, 1));
    // Year and month are set one after the other, each keeping the day: 1 December 2026 becomes 1
    // December 2024, then 1 February 2024.
    model.setYear(2024);
    model.setMonth(2);
    QCOMPARE(model.currentDate(), QDate(2024, 2, 1));
    model.goToday();
    QCOMPARE(model.currentDate(), QDate(2026, 12, 10));
}

void tst_DateInput::cellsSpeak()
{
    Kalendo::DayRuleSet rules;
    rules.setClosedWeekdays(64);
    rules.setMarkedDates(QVariantMap{{QStringLiteral("2026-12-10"), QStringLiteral("Stock taking")}});
    MonthModel model;
    model.setRules(&rules);
    // The page starts on 29 November, so row 11 is 10 December and row 14, used below, is Sunday
    // 13 December.
    const QModelIndex today = model.index(11);
    QCOMPARE(model.data(today, MonthModel::DateRole).toDate(), QDate(2026, 12, 10));
    QCOMPARE(model.data(today, MonthModel::AccessibleNameRole).toString(), QStringLiteral("Thursday, December 10, 2026"));
    QCOMPARE(model.data(today, MonthModel::AccessibleDescriptionRole).toString(), QStringLiteral("Stock taking; today; marked"));
    QVERIFY(model.data(today, MonthModel::TodayRole).toBool());
    QVERIFY(model.data(today, MonthModel::CurrentRole).toBool());
    const QModelIndex sunday = model.index(14);
    QVERIFY(!model.data(sunday, MonthModel::SelectableRole).toBool());
    QCOMPARE(model.data(sunday, MonthModel::AccessibleDescriptionRole).toString(), QStringLiteral("Closed on Sundays"));
    QVERIFY(!model.data(model.index(0), MonthModel::InMonthRole).toBool());
    // The rules' changes reach the cells.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Nothing is called on the model: it listens to the rules it was given and announces the
    // change itself. The same index then reads as selectable.
    rules.setClosedWeekdays(0);
    QVERIFY(changed.size() >= 1);
    QVERIFY(model.data(sunday, MonthModel::SelectableRole).toBool());
    model.setCurrentDate(QDate(2026, 12, 13));
    QVERIFY(model.currentSelectable());
}

void tst_DateInput::opensOnADayThatMayBeChosen()
{
    Kalendo::DayRuleSet rules;
    rules.setClosedWeekdays(32 | 64);
    rules.setMaximumDate(QDate(2027, 1, 3));
    MonthModel model;
    model.setRules(&rules);
    // 12 December is a Saturday. The search goes forward first, to Monday the 14th, although
    // Friday the 11th is nearer.
    QCOMPARE(model.nearestSelectable(QDate(2026, 12, 12)), QDate(2026, 12, 14));
    // Nothing after it: the last such day before it.
    QCOMPARE(model.nearestSelectable(QDate(2027, 1, 2)), QDate(2027, 1, 1));
    model.openOn(QDate(2026, 12, 26).startOfDay());
    QCOMPARE(model.currentDate(), QDate(2026, 12, 28));
    rules.setClosedWeekdays(0x7f);
    // With the whole week closed there is no day to find, and the day asked for comes back instead
    // of an invalid date.
    QCOMPARE(model.nearestSelectable(QDate(2026, 12, 12)), QDate(2026, 12, 12));
}

void tst_DateInput::otherCalendars()
{
    const QCalendar jalali(QCalendar::System::Jalali);
    DateInput input;
    input.setFormat(DateInput::SmallDate);
    input.setCalendarSystem(1);
    const QDate day(2026, 12, 5);
    const QCalendar::YearMonthDay parts = jalali.partsFromDate(day);
    // The expected text is built straight from QCalendar's parts, month, day, year with two-digit
    // padding, so it doesn't depend on the code under test. For this day it is 09/14/1405.
    const QString text = QStringLiteral("%1/%2/%3").arg(parts.month, 2, 10, QLatin1Char('0'))
                             .arg(parts.day, 2, 10, QLatin1Char('0')).arg(parts.year);
    QCOMPARE(input.textFor(day), text);
    // Typed back, also in Persian digits, it is the same calendar-free day.
    DateInput typed;
    typed.setFormat(DateInput::SmallDate);
    typed.setCalendarSystem(1);
    QString persian = text;
    // U+06F0 is the Persian zero, and adding a digit's value gives the matching digit. The slashes
    // are left as they are.
    for (QChar &c : persian) {
        if (c.isDigit())
            c = QChar(0x06F0 + c.digitValue());
    }
    QCOMPARE(typed.finish(persian), text);
    QCOMPARE(typed.date(), day);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("calendarSystem 7 is none"));
    typed.setCalendarSystem(7);
    QCOMPARE(typed.calendarSystem(), 1);

    MonthModel model;
    model.setCalendarSystem(1);
    model.setCurrentDate(day);
    QCOMPARE(model.year(), parts.year);
    QCOMPARE(model.month(), parts.month);
    QCOMPARE(model.title(), QStringLiteral("%1 %2").arg(jalali.standaloneMonthName(QLocale(), parts.month, parts.year))
                                .arg(parts.year));
    QCOMPARE(model.yearText(), QString::number(parts.year));
    // Under Persian the year is in the digits the days are in.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    QString persianYear = QString::number(parts.year);
    for (QChar &c : persianYear)
        c = QChar(0x06F0 + c.digitValue());
    // The model gets no call between the change of locale and this line, so its year text has to
    // follow the default locale in force when it is asked.
    QCOMPARE(model.yearText(), persianYear);
    QCOMPARE(model.data(model.index(0), MonthModel::DayRole).toString().front().unicode() >= 0x06F0, true);
    // The year box shows the same digits and reads back either kind; anything else is no year.
    QCOMPARE(model.yearTextOf(parts.year), persianYear);
    QCOMPARE(model.yearOf(persianYear), parts.year);
    QCOMPARE(model.yearOf(QString::number(parts.year)), parts.year);
    // The same year in Arabic-Indic digits, U+0660 onwards, which are neither Latin nor the
    // Persian ones of the current locale.
    QCOMPARE(model.yearOf(QStringLiteral("\u0661\u0664\u0660\u0665")), 1405);
    for (const QString &bad : {QString(), QStringLiteral("14a5"), QStringLiteral("-1405"), QStringLiteral("+1405")})
        QCOMPARE(model.yearOf(bad), -1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(model.firstYear(), 1278);
    // The limits are given in the model's calendar: 31 December 2100, the last day reached in
    // moves(), falls in Jalali year 1479.
    QCOMPARE(model.lastYear(), 1479);
    // Home and End are the Jalali month's first and last day; Page Down its next month.
    QVERIFY(model.handleKey(Qt::Key_Home));
    QCOMPARE(model.currentDate(), jalali.dateFromParts(parts.year, parts.month, 1));
    QVERIFY(model.handleKey(Qt::Key_End));
    QCOMPARE(model.currentDate(), jalali.dateFromParts(parts.year, parts.month, jalali.daysInMonth(parts.month, parts.year)));
    QVERIFY(model.handleKey(Qt::Key_PageDown));
    // The remainder wraps month 12 to 1. Here month 9 becomes 10, so the year stays the same and
    // the count below can use parts.year.
    QCOMPARE(jalali.partsFromDate(model.currentDate()).month, parts.month % 12 + 1);
    int inMonth = 0;
    for (int row = 0; row < MonthModel::Days; ++row)
        inMonth += model.data(model.index(row), MonthModel::InMonthRole).toBool();
    // Of the 42 cells, those flagged as in the month must number exactly the Jalali month's days,
    // so the flag can't be following the Gregorian month.
    QCOMPARE(inMonth, jalali.daysInMonth(parts.month % 12 + 1, parts.year));
    model.setYear(1400);
    QCOMPARE(model.year(), 1400);
}

// Runs on a QCoreApplication without a window system, so a test that needs a window or a screen
// can't be added here.
QTEST_GUILESS_MAIN(tst_DateInput)
#include "tst_dateinput.moc"
