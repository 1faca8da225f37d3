// Day rules on a picker: what they say of a day, how they are stored, and how a pick obeys them
// (opening date, OK, Enter, a double click, Today, the note line) also when a rule misbehaves.
#include "PickerTestSupport.h"

#include "common/TestSupport.h"
#include "picker/hvDatePicker_p.h"
#include "platform/Clock.h"
#include "platform/PropertyBag.h"

#include <QAccessible>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using namespace Kalendo;
using namespace PickerTest;

namespace {
// The weekdays matter to the rows below: the 18th is a Friday, the 19th a Saturday, the 20th a
// Sunday, and Christmas falls on a Friday, so closing the weekend leaves it open.
const QDate Today(2026, 12, 16); // a Wednesday
const QDate Christmas(2026, 12, 25);

using Rule = std::function<DayInfo(QDate)>;
using Setup = std::function<void(hvDatePicker &)>;

// Returns a step to run later, because the data rows are built before the picker they are meant
// for exists.
Setup closed(hvDatePicker::Weekdays days)
{
    return [days](hvDatePicker &p) { p.setClosedWeekdays(days); };
}

Setup marked(QMap<QDate, QString> notes)
{
    return [notes](hvDatePicker &p) { p.setMarkedDates(notes); };
}

Setup ruled(Rule rule)
{
    return [rule](hvDatePicker &p) { p.setDayRule(rule); };
}

// Runs a first and b second. The order counts where b undoes a, as in the rows that remove a rule
// or clear the weekdays.
Setup both(Setup a, Setup b)
{
    return [a, b](hvDatePicker &p) {
        a(p);
        b(p);
    };
}

// Closes the days of December 2026 from the 16th on, with a reason.
DayInfo stockTaking(QDate d)
{
    if (d.year() == 2026 && d.month() == 12 && d.day() >= 16)
        return {false, false, QStringLiteral("Stock-taking")};
    // A default DayInfo is a day that can be chosen, with no mark and no note.
    return {};
}

//! What the user met in the dialog on a day.
struct DayState {
    QDate date;
    bool okEnabled = false;
    bool todayEnabled = false;
    QString todayTip;
    QString note;
    bool noteVisible = false;
};

// The user in the grid: the dialog active and the grid focused, so Enter goes where it would.
void intoGrid(frmHVCalendar *d)
{
    // Offscreen the modal dialog never becomes active, so moving the focus sends no focus events;
    // a button that had the focus would stay the default. Send the focus-out a desktop would.
    if (QWidget *had = d->focusWidget(); had && had != msCal(d)) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(had, &out);
    }
    msCal(d)->setFocus();
}

DayState stateOf(frmHVCalendar *d)
{
    // The values follow the order of DayState's fields. The two flags for OK and Today stand side
    // by side, so swapping them would still compile. Call this while the dialog is open, since
    // isVisible() is false for a label in a hidden window.
    return {msCal(d)->date(), cmdAction(d, 0)->isEnabled(), cmdAction(d, 2)->isEnabled(),
            cmdAction(d, 2)->toolTip(), child<QLabel>(d, QStringLiteral("lblNote"))->text(),
            child<QLabel>(d, QStringLiteral("lblNote"))->isVisible()};
}
} // namespace

// The tests start with the picker alone, asking dayInfo() through PickerAccess, and go on to whole
// picks in the dialog. There a rule decides the opening date, whether OK and Today are enabled,
// and the text of the note line. The last tests use rules that throw, change their answers, or
// delete or alter their own picker while it is asking them.
class TstDayRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void dayInfo_data();
    void dayInfo();
    void closedWeekdaysByName_data();
    void closedWeekdaysByName();
    void storedOnlyWhenSet();
    void ruleAskedOncePerDayUntilRefresh();

    void pickOpensOnAChoosableDay_data();
    void pickOpensOnAChoosableDay();
    void closedDayIsNotConfirmed_data();
    void closedDayIsNotConfirmed();
    void enterOnAClosedDayWhateverTheEventOrder_data();
    void enterOnAClosedDayWhateverTheEventOrder();
    void todayClosed();
    void withoutRulesTheDialogIsAsDesigned();
    void dialogGrowsForNoteAndWeeks_data();
    void dialogGrowsForNoteAndWeeks();

    void badRules_data();
    void badRules();
    void ruleDeletesThePicker();
    void ruleReplacedDuringThePick();
    void searchForAChoosableDayIsBounded_data();
    void searchForAChoosableDayIsBounded();
    void ruleMisbehavesWhileTypingHelpReads_data();
    void ruleMisbehavesWhileTypingHelpReads();
};

void TstDayRules::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

void TstDayRules::init()
{
    // Pinned anew for each data row; a pick with an empty text box starts from this day.
    Clock::pin(QDateTime(Today, QTime(10, 0)));
}

void TstDayRules::dayInfo_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("isMarked");
    QTest::addColumn<QString>("note");

    const Setup weekend = closed(hvDatePicker::Saturday | hvDatePicker::Sunday);
    const Setup holidays = marked({{Christmas, QStringLiteral("Christmas Day")},
                                   {QDate(2026, 12, 20), QStringLiteral("Fourth Advent")}});
    // A setup that does nothing shows the answer of a picker without rules: open, unmarked and
    // without a note.
    QTest::newRow("no rule") << Setup([](hvDatePicker &) {}) << Today << true << false << QString();
    QTest::newRow("closed Sunday") << weekend << QDate(2026, 12, 20) << false << false << "Closed on Sundays";
    QTest::newRow("closed Saturday") << weekend << QDate(2026, 12, 19) << false << false << "Closed on Saturdays";
    QTest::newRow("open Friday") << weekend << QDate(2026, 12, 18) << true << false << QString();
    QTest::newRow("marked") << holidays << Christmas << true << true << "Christmas Day";
    // The sources add up: one that closes the day is enough, the mark is kept, and the notes are
    // joined with a semicolon, the weekday's before the mark's.
    QTest::newRow("closed wins over marked, both notes")
        << both(weekend, holidays) << QDate(2026, 12, 20) << false << true << "Closed on Sundays; Fourth Advent";
    QTest::newRow("rule closes") << ruled(stockTaking) << Today << false << false << "Stock-taking";
    QTest::newRow("rule leaves open") << ruled(stockTaking) << QDate(2026, 12, 15) << true << false << QString();
    QTest::newRow("rule and weekday agree, one note each")
        << both(weekend, ruled(stockTaking)) << QDate(2026, 12, 19) << false << false
        << "Closed on Saturdays; Stock-taking";
    QTest::newRow("rule marks")
        << ruled([](QDate) { return DayInfo{true, true, QStringLiteral("Payday")}; }) << Today << true << true << "Payday";
    // The rule says unmarked and the mark says marked, and marked wins. The text they share
    // appears once, not as "Christmas Day; Christmas Day".
    QTest::newRow("rule's note repeats the mark's")
        << both(ruled([](QDate) { return DayInfo{true, false, QStringLiteral("Christmas Day")}; }), holidays)
        << Christmas << true << true << "Christmas Day";
    // An empty function takes the rule away, so the day is open again.
    QTest::newRow("removed rule") << both(ruled(stockTaking), ruled(nullptr)) << Today << true << false << QString();
    QTest::newRow("weekdays cleared") << both(weekend, closed({})) << QDate(2026, 12, 20) << true << false << QString();
}

void TstDayRules::dayInfo()
{
    QFETCH(Setup, setup);
    QFETCH(QDate, date);
    QFETCH(bool, selectable);
    QFETCH(bool, isMarked);
    QFETCH(QString, note);
    hvDatePicker picker;
    setup(picker);
    // Asks the picker directly, without opening the dialog.
    const DayInfo info = PickerAccess::dayInfo(picker, date);
    QCOMPARE(info.selectable, selectable);
    QCOMPARE(info.marked, isMarked);
    QCOMPARE(info.note, note);
}

void TstDayRules::closedWeekdaysByName_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("warns");
    // Each weekday is one bit, starting with Monday at 1, so Saturday and Sunday give 32 + 64 =
    // 96, and all seven give 127.
    QTest::newRow("two names") << QVariant(QStringLiteral("Saturday|Sunday")) << 96 << false;
    QTest::newRow("one name") << QVariant(QStringLiteral("Monday")) << 1 << false;
    QTest::newRow("number") << QVariant(127) << 127 << false;
    QTest::newRow("none") << QVariant(0) << 0 << false;
    // Qt refuses a name it does not know before the setter runs.
    QTest::newRow("unknown name") << QVariant(QStringLiteral("Caturday")) << 0 << false;
    // Refused as a whole: the valid Sunday bit, 64, is not kept when the unknown bit 128 comes
    // with it.
    QTest::newRow("beyond Sunday") << QVariant(128 | 64) << 0 << true;
}

void TstDayRules::closedWeekdaysByName()
{
    QFETCH(QVariant, value);
    QFETCH(int, bits);
    QFETCH(bool, warns);
    hvDatePicker picker;
    QSignalSpy notified(&picker, &hvDatePicker::closedWeekdaysChanged);
    QSignalSpy changed(&picker, &hvDatePicker::PropertyChanged);
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setClosedWeekdays: Invalid property value")));
    picker.setProperty("closedWeekdays", value);
    QCOMPARE(picker.closedWeekdays().toInt(), bits);
    // A signal is expected only when the value changed. Writing 0 over the default 0 is as silent
    // as a refused value.
    QCOMPARE(notified.count(), bits ? 1 : 0);
    QCOMPARE(changed.count(), bits ? 1 : 0);
    if (bits) {
        QCOMPARE(notified.first().first().value<hvDatePicker::Weekdays>().toInt(), bits);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("closedWeekdays"));
    }
}

void TstDayRules::storedOnlyWhenSet()
{
    hvDatePicker plain;
    PropertyBag plainBag;
    plain.WriteProperties(plainBag);
    QVERIFY(!plainBag.contains(QStringLiteral("closedweekdays")));
    QVERIFY(!plainBag.contains(QStringLiteral("showweeknumbers")));

    hvDatePicker set;
    set.setClosedWeekdays(hvDatePicker::Sunday | hvDatePicker::Wednesday);
    set.setShowWeekNumbers(true);
    PropertyBag bag;
    set.WriteProperties(bag);
    QVERIFY(bag.contains(QStringLiteral("closedweekdays")));
    QVERIFY(bag.contains(QStringLiteral("showweeknumbers")));

    hvDatePicker loaded;
    QSignalSpy weeks(&loaded, &hvDatePicker::showWeekNumbersChanged);
    loaded.ReadProperties(bag);
    QCOMPARE(loaded.closedWeekdays(), set.closedWeekdays());
    QCOMPARE(loaded.showWeekNumbers(), true);
    // Loading the stored value announces it just once.
    QCOMPARE(weeks.count(), 1);

    // Cleared again: the entries go, as any default's do.
    loaded.setClosedWeekdays({});
    loaded.setShowWeekNumbers(false);
    // Written over the bag that still holds the old entries, so the defaults have to remove them;
    // merely not writing them would leave them to be loaded next time.
    loaded.WriteProperties(bag);
    QVERIFY(!bag.contains(QStringLiteral("closedweekdays")));
    QVERIFY(!bag.contains(QStringLiteral("showweeknumbers")));
}

void TstDayRules::ruleAskedOncePerDayUntilRefresh()
{
    HostForm host;
    QMap<QDate, int> asked;
    // Counts the calls for each day. The map is captured by reference and outlives the pick, so it
    // can be examined afterwards.
    host.picker->setDayRule([&asked](QDate d) {
        ++asked[d];
        return DayInfo{};
    });
    pick(host.picker, [](frmHVCalendar *d) {
        msCal(d)->repaint();
        // Forth and back: the first month is not asked again.
        QTest::keyClick(msCal(d), Qt::Key_PageDown);
        // repaint() paints at once, whereas update() would wait for the event loop; the grid has
        // asked about the days it shows by the time the next key is sent.
        msCal(d)->repaint();
        QTest::keyClick(msCal(d), Qt::Key_PageUp);
        msCal(d)->repaint();
        cmdAction(d, 1)->click();
    });
    QVERIFY(asked.contains(QDate(2026, 11, 29))); // the first day the December grid shows
    // The two grids overlap, with 27 December to 2 January shown in both, so those days would be
    // asked twice even without paging back if the answers were not kept.
    QVERIFY(asked.contains(QDate(2027, 2, 6)));   // the last day the January grid shows
    QList<QDate> twice;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        if (it.value() > 1)
            twice << it.key();
    }
    // value(0) gives a null date for an empty list where first() would not be allowed, so the
    // message can be built in either case.
    QVERIFY2(twice.isEmpty(), qPrintable(QDate(twice.value(0)).toString(Qt::ISODate)));

    host.picker->refreshDays();
    PickerAccess::dayInfo(*host.picker, Today);
    // Once from the pick and once after refreshDays(), which drops the kept answers.
    QCOMPARE(asked.value(Today), 2);
}

void TstDayRules::pickOpensOnAChoosableDay_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("note");

    const Setup weekend = closed(hvDatePicker::Saturday | hvDatePicker::Sunday);
    QTest::newRow("typed day choosable") << weekend << "12/18/2026" << QDate(2026, 12, 18) << true << QString();
    // The search goes forward first. The 19th is a Saturday and the 20th a closed Sunday, so
    // Monday the 21st is the first open day.
    QTest::newRow("typed Saturday: next Monday") << weekend << "12/19/2026" << QDate(2026, 12, 21) << true << QString();
    QTest::newRow("last date (today) closed: next open day")
        << ruled(stockTaking) << "" << QDate(2027, 1, 1) << true << QString();
    // With the range ending on 31 December, all days from the 16th on are closed, so the search
    // turns back and finds the 15th.
    QTest::newRow("nothing after: the nearest before")
        << both(ruled(stockTaking), [](hvDatePicker &p) { p.setDateRange(QDate(2026, 12, 1), QDate(2026, 12, 31)); })
        << "" << QDate(2026, 12, 15) << true << QString();
    // With no open day at all the dialog shows the start of the range, disables OK and replaces
    // the rule's own note with a general one.
    QTest::newRow("no day can be chosen")
        << both(ruled([](QDate) { return DayInfo{false, false, QStringLiteral("Booked")}; }),
                [](hvDatePicker &p) { p.setDateRange(QDate(2026, 12, 10), QDate(2026, 12, 20)); })
        << "" << QDate(2026, 12, 10) << false << "No day can be chosen";
    // No range is set here, so the fallback is the lowest date a picker allows, not the typed day.
    QTest::newRow("every weekday closed")
        << closed(hvDatePicker::Weekdays::fromInt(127)) << "12/18/2026" << QDate(1900, 1, 1) << false
        << "No day can be chosen";
    QTest::newRow("marked day opens as it is")
        << marked({{Christmas, QStringLiteral("Christmas Day")}}) << "12/25/2026" << Christmas << true << "Christmas Day";
}

void TstDayRules::pickOpensOnAChoosableDay()
{
    QFETCH(Setup, setup);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QFETCH(bool, okEnabled);
    QFETCH(QString, note);
    HostForm host;
    setup(*host.picker);
    host.txtDate->setText(typed);
    DayState met;
    pick(host.picker, [&](frmHVCalendar *d) {
        // Taken before any key is sent, so it describes the dialog as it opened.
        met = stateOf(d);
        // From the grid, Enter clicks OK only when it is enabled.
        intoGrid(d);
        QTest::keyClick(msCal(d), Qt::Key_Return);
    });
    QCOMPARE(met.date, expected);
    QCOMPARE(met.okEnabled, okEnabled);
    QCOMPARE(met.note, note);
    // The note line is there in each row, even with an empty text, because each picker has some
    // kind of day rule.
    QVERIFY(met.noteVisible);
    // Where OK is disabled, Enter must not produce a pick, so lastPick() stays invalid.
    QCOMPARE(host.picker->lastPick().isValid(), okEnabled);
}

// Confirms the selected day, or with a double click the day of the month given.
using Confirm = std::function<void(frmHVCalendar *, int)>;

void TstDayRules::closedDayIsNotConfirmed_data()
{
    QTest::addColumn<Confirm>("confirm");
    QTest::newRow("OK clicked") << Confirm([](frmHVCalendar *d, int) { clickOk(d); });
    QTest::newRow("Enter") << Confirm([](frmHVCalendar *d, int) { QTest::keyClick(msCal(d), Qt::Key_Enter); });
    QTest::newRow("double click") << Confirm([](frmHVCalendar *d, int day) { doubleClickDay(msCal(d), day); });
    // click() on a disabled button does nothing in Qt, so code that presses OK is held back just
    // like the user.
    QTest::newRow("OK from code") << Confirm([](frmHVCalendar *d, int) { cmdAction(d, 0)->click(); });
}

void TstDayRules::closedDayIsNotConfirmed()
{
    QFETCH(Confirm, confirm);
    HostForm host;
    host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    host.txtDate->setText(QStringLiteral("12/18/2026"));
    DayState onClosed, onOpen;
    bool stillOpen = false;
    pick(host.picker, [&](frmHVCalendar *d) {
        // By the keyboard onto Sunday the 20th: it can be selected, so a reader can hear why it is closed.
        intoGrid(d);
        // From Friday the 18th two steps to the right lead over the 19th to the closed Sunday.
        QTest::keyClick(msCal(d), Qt::Key_Right);
        QTest::keyClick(msCal(d), Qt::Key_Right);
        onClosed = stateOf(d);
        // The same way of confirming is tried on the closed day and then on the open one, so a
        // confirmation that simply never works fails the test too.
        confirm(d, 20);
        // Noted before the next key, so that it tells of the attempt on the closed day alone.
        stillOpen = d->isVisible();
        QTest::keyClick(msCal(d), Qt::Key_Right);
        onOpen = stateOf(d);
        confirm(d, 21);
    });
    QCOMPARE(onClosed.date, QDate(2026, 12, 20));
    QVERIFY(!onClosed.okEnabled);
    QCOMPARE(onClosed.note, QStringLiteral("Closed on Sundays"));
    QVERIFY(stillOpen);
    QVERIFY(onOpen.okEnabled);
    QCOMPARE(onOpen.note, QString());
    // Monday's date shows that the second attempt confirmed the pick and that the first left
    // nothing behind.
    QCOMPARE(host.txtDate->text(), QStringLiteral("12/21/2026"));
}

void TstDayRules::enterOnAClosedDayWhateverTheEventOrder_data()
{
    // The last pick ended on Cancel, which the window's activation gives the focus back (and with it Qt's
    // default) before the user moves to the grid. Quiet, the focus leaves Cancel before the keys come; on a
    // busy desktop the focus-out is still queued when Enter is pressed.
    QTest::addColumn<bool>("focusOutLate");
    QTest::newRow("quiet") << false;
    QTest::newRow("loaded: focus-out after Enter") << true;
}

void TstDayRules::enterOnAClosedDayWhateverTheEventOrder()
{
    QFETCH(bool, focusOutLate);
    HostForm host;
    host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    host.txtDate->setText(QStringLiteral("12/18/2026"));
    bool openAfterEnter = false;
    QDate onEnter;
    pick(host.picker, [&](frmHVCalendar *d) {
        QPushButton *cancel = cmdAction(d, 1);
        // The focus-in makes Cancel the default button again, the state in which a real pick would
        // start after one that ended on Cancel.
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(cancel, &in);
        // Offscreen the dialog is never active: setFocus sends nothing, and the focus-out is ours to order.
        msCal(d)->setFocus();
        // postEvent takes ownership and deletes the event after delivery, hence the new. The event
        // waits in the queue until it is sent on.
        QCoreApplication::postEvent(cancel, new QFocusEvent(QEvent::FocusOut, Qt::TabFocusReason));
        // The quiet case delivers the focus-out now. In the other it is still waiting when Enter
        // arrives, so Cancel may be the default at that moment.
        if (!focusOutLate)
            QCoreApplication::sendPostedEvents(cancel, QEvent::FocusOut);
        QTest::keyClick(msCal(d), Qt::Key_Right);
        QTest::keyClick(msCal(d), Qt::Key_Right);
        onEnter = msCal(d)->date();
        QTest::keyClick(msCal(d), Qt::Key_Return);
        openAfterEnter = d->isVisible();
        // Delivers the late focus-out. In the quiet case the queue holds none any more and this
        // does nothing.
        QCoreApplication::sendPostedEvents(cancel, QEvent::FocusOut);
        // If Enter closed the dialog, the keys below would go to a hidden window; openAfterEnter
        // then fails the test after the pick.
        if (!openAfterEnter)
            return;
        // Monday: Enter confirms it, in either order.
        QTest::keyClick(msCal(d), Qt::Key_Right);
        QTest::keyClick(msCal(d), Qt::Key_Return);
    });
    QCOMPARE(onEnter, QDate(2026, 12, 20));
    QVERIFY(openAfterEnter);
    QCOMPARE(host.txtDate->text(), QStringLiteral("12/21/2026"));
}

void TstDayRules::todayClosed()
{
    HostForm host;
    host.picker->setDayRule(stockTaking);
    DayState met;
    pick(host.picker, [&](frmHVCalendar *d) {
        met = stateOf(d);
        cmdAction(d, 2)->click(); // disabled: nothing moves
        // Replaces the opening date with the one after the click, so the check below covers both:
        // the dialog opened on 1 January and Today did not move it.
        met.date = msCal(d)->date();
        cmdAction(d, 1)->click();
    });
    QVERIFY(!met.todayEnabled);
    // The button explains why it is disabled with the note of today's date.
    QCOMPARE(met.todayTip, QStringLiteral("Stock-taking"));
    QCOMPARE(met.date, QDate(2027, 1, 1));

    // The next picker without rules: Today and OK as designed.
    hvDatePicker other(&host.form);
    // Bound to the same text box and shown in the same dialog, so what the first picker's rule
    // changed there must have been undone.
    other.setCtlItem(QStringLiteral("txtDate"));
    pick(&other, [&](frmHVCalendar *d) {
        met = stateOf(d);
        cmdAction(d, 1)->click();
    });
    QVERIFY(met.todayEnabled && met.okEnabled);
    QCOMPARE(met.todayTip, QString());
    QVERIFY(!met.noteVisible);
}

void TstDayRules::withoutRulesTheDialogIsAsDesigned()
{
    HostForm host;
    QSize plain;
    pick(host.picker, [&](frmHVCalendar *d) {
        plain = d->size();
        cmdAction(d, 1)->click();
    });
    host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    host.picker->setShowWeekNumbers(true);
    // Needed for the comparison: this pick shows the dialog with its extras, so the next one
    // proves that it goes back to its plain size.
    pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
    host.picker->setClosedWeekdays({});
    host.picker->setShowWeekNumbers(false);
    QSize after;
    QRect calendar;
    pick(host.picker, [&](frmHVCalendar *d) {
        after = d->size();
        calendar = msCal(d)->geometry();
        QVERIFY(!child<QWidget>(d, QStringLiteral("weekColumn"))->isVisible());
        QVERIFY(!child<QLabel>(d, QStringLiteral("lblNote"))->isVisible());
        cmdAction(d, 1)->click();
    });
    QCOMPARE(after, plain);
    // At 15 twips to the pixel, 720 twips make 48 pixels.
    QCOMPARE(calendar.topLeft(), QPoint(0, 48)); // 720 twips down in its panel
}

void TstDayRules::dialogGrowsForNoteAndWeeks_data()
{
    QTest::addColumn<bool>("rules");
    QTest::addColumn<bool>("weeks");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("note line") << true << false << Qt::LeftToRight;
    QTest::newRow("week column") << false << true << Qt::LeftToRight;
    QTest::newRow("both") << true << true << Qt::LeftToRight;
    QTest::newRow("both, right to left") << true << true << Qt::RightToLeft;
}

void TstDayRules::dialogGrowsForNoteAndWeeks()
{
    QFETCH(bool, rules);
    QFETCH(bool, weeks);
    QFETCH(Qt::LayoutDirection, direction);
    HostForm host;
    QSize plain;
    // A first pick without extras measures the plain dialog, against which the grown one is
    // compared.
    pick(host.picker, [&](frmHVCalendar *d) {
        plain = d->size();
        cmdAction(d, 1)->click();
    });
    if (rules)
        host.picker->setClosedWeekdays(hvDatePicker::Sunday);
    host.picker->setShowWeekNumbers(weeks);
    // Applies to the whole application, so it is set back before the checks: a failing one leaves
    // the function, and the tests after it would run right to left.
    qApp->setLayoutDirection(direction);
    QSize grown;
    QRect cal, column, picture, note, ok;
    QString noteText;
    pick(host.picker, [&](frmHVCalendar *d) {
        grown = d->size();
        cal = msCal(d)->geometry();
        QWidget *w = child<QWidget>(d, QStringLiteral("weekColumn"));
        // A hidden widget still has a geometry, so an empty rectangle stands for "not shown".
        column = w->isVisible() ? w->geometry() : QRect();
        picture = Picture1(d)->geometry();
        QLabel *n = child<QLabel>(d, QStringLiteral("lblNote"));
        note = n->isVisible() ? n->geometry() : QRect();
        ok = cmdAction(d, 0)->geometry();
        cmdAction(d, 1)->click();
    });
    qApp->setLayoutDirection(Qt::LeftToRight);
    // Compares two truth values, so it also fails when the dialog grows without need: the height
    // only for a note line, the width only for the week column.
    QCOMPARE(grown.height() > plain.height(), rules);
    QCOMPARE(grown.width() > plain.width(), weeks);
    // Nothing clipped: the grid whole inside its panel, the week column beside it, the note below the buttons.
    QVERIFY(QRect(QPoint(0, 0), picture.size()).contains(cal));
    // The grid keeps its size, so the extra room comes from the dialog and not from the calendar.
    QCOMPARE(cal.size(), QSize(305, 193));
    // QRect::right() is left + width - 1, so the + 1 in the comparisons below means that the
    // column and the grid touch, with neither gap nor overlap.
    if (weeks) {
        QVERIFY(QRect(QPoint(0, 0), picture.size()).contains(column));
        QCOMPARE(column.top(), cal.top());
        QCOMPARE(column.height(), cal.height());
        // The leading edge: left, or right under a right-to-left language.
        if (direction == Qt::LeftToRight)
            QCOMPARE(column.right() + 1, cal.left());
        else
            QCOMPARE(cal.right() + 1, column.left());
    }
    if (rules) {
        QVERIFY(note.top() > ok.bottom());
        QVERIFY(QRect(QPoint(0, 0), grown).contains(note));
    }
}

void TstDayRules::badRules_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<bool>("warns");
    QTest::addColumn<bool>("okOnToday");

    QTest::newRow("throws a std exception") << Rule([](QDate) -> DayInfo { throw std::runtime_error("db gone"); })
                                            << true << true;
    QTest::newRow("throws anything") << Rule([](QDate) -> DayInfo { throw 42; }) << true << true;
    // Copied into the mutable lambda, which counts its own calls. The first answer is closed, the
    // second open, and so on, so a day that was asked twice would contradict itself.
    int calls = 0;
    QTest::newRow("changes its mind on every call")
        << Rule([calls](QDate) mutable { return DayInfo{++calls % 2 == 0, false, QStringLiteral("maybe")}; }) << false
        << true;
}

void TstDayRules::badRules()
{
    QFETCH(Rule, rule);
    QFETCH(bool, warns);
    QFETCH(bool, okOnToday);
    HostForm host;
    host.picker->setDayRule(rule);
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("day rule threw")));
    bool shownOk = false;
    // Filled in by pick(), and expected to stay false: even a bad rule must let the dialog be
    // closed by its buttons.
    bool leftOpen = false;
    pick(host.picker, [&](frmHVCalendar *d) {
        msCal(d)->repaint();
        QTest::keyClick(msCal(d), Qt::Key_PageDown);
        msCal(d)->repaint();
        // What the dialog said of the day it shows holds until refreshDays().
        shownOk = cmdAction(d, 0)->isEnabled() == msCal(d)->dayInfo(msCal(d)->date()).selectable;
        // Back to the month the pick opened in. The rule may have closed the day shown, so the
        // pick ends with OK if that is enabled and with Cancel otherwise.
        QTest::keyClick(msCal(d), Qt::Key_PageUp);
        if (cmdAction(d, 0)->isEnabled())
            clickOk(d);
        else
            cmdAction(d, 1)->click();
    }, &leftOpen);
    QVERIFY(shownOk);
    QVERIFY(!leftOpen);
    if (okOnToday)
        QVERIFY(!host.txtDate->text().isEmpty());
}

void TstDayRules::ruleDeletesThePicker()
{
    HostForm host;
    // A QPointer turns null when its object is deleted. The rule relies on this to delete only
    // once, and the check at the end to see that it happened.
    QPointer<hvDatePicker> picker = host.picker;
    // Stays false while the dialog opens, so the deletion comes in the middle of a pick that has
    // already begun.
    bool deleteNow = false;
    picker->setDayRule([&](QDate d) {
        if (deleteNow && picker)
            delete picker.data();
        // Uses only the parameter: the captures may have been destroyed together with the picker
        // that held this function.
        return DayInfo{d.dayOfWeek() != 7, false, QString()};
    });
    pick(picker, [&](frmHVCalendar *d) {
        deleteNow = true;
        // A new month asks the rule, which deletes the picker in the middle of the paint.
        QTest::keyClick(msCal(d), Qt::Key_PageDown);
        msCal(d)->repaint();
        // OK is pressed when the picker no longer exists. The dialog must still close, and the
        // text box must stay empty.
        clickOk(d);
    });
    QVERIFY(!picker);
    QCOMPARE(host.txtDate->text(), QString());
    QVERIFY(!dialog()->isVisible());
}

void TstDayRules::ruleReplacedDuringThePick()
{
    HostForm host;
    host.picker->setDayRule(stockTaking);
    // Both start with the opposite of what is expected, so the test also fails if the callback
    // never runs.
    bool okBefore = true, okAfter = false;
    pick(host.picker, [&](frmHVCalendar *d) {
        // The pick itself opened on 1 January, the next open day, so the closed day has to be
        // shown explicitly.
        d->showDate(Today);
        okBefore = cmdAction(d, 0)->isEnabled();
        // The host's rules change while the dialog is open: it asks again and OK follows.
        host.picker->setDayRule(nullptr);
        // Monday is closed only to have a rule in force that leaves Wednesday the 16th open, so OK
        // must become enabled without the dialog being reopened.
        host.picker->setClosedWeekdays(hvDatePicker::Monday);
        okAfter = cmdAction(d, 0)->isEnabled();
        clickOk(d);
    });
    QVERIFY(!okBefore);
    QVERIFY(okAfter);
    QCOMPARE(host.txtDate->text(), QStringLiteral("12/16/2026"));
}

void TstDayRules::searchForAChoosableDayIsBounded_data()
{
    // Zero selects the other rule of the test, under which the days up to 6 December 2026 are open
    // and the later ones closed.
    QTest::addColumn<int>("openFromYear");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("okEnabled");
    // Nothing open near the typed date: the pick opens as when no day of the range can be chosen.
    QTest::newRow("first open day years ahead") << 2035 << QDate(1900, 1, 1) << false;
    QTest::newRow("nothing open at all") << 9999 << QDate(1900, 1, 1) << false;
    // Open days only before the typed date: the search forward fills the cache before the one back finds one.
    QTest::newRow("open day behind a closed stretch") << 0 << QDate(2026, 12, 6) << true;
}

void TstDayRules::searchForAChoosableDayIsBounded()
{
    QFETCH(int, openFromYear);
    QFETCH(QDate, expected);
    QFETCH(bool, okEnabled);
    HostForm host;
    QList<QDate> asked;
    host.picker->setDayRule([&](QDate d) {
        // A list and not a set, so that a day asked twice is counted twice.
        asked.append(d);
        const bool open = openFromYear ? d.year() >= openFromYear : d <= QDate(2026, 12, 6);
        return DayInfo{open, false, QString()};
    });
    // Days the host showed before: the cache is near full when the pick starts.
    for (QDate d(1950, 1, 1); d < QDate(1950, 1, 1).addDays(1000); d = d.addDays(1))
        PickerAccess::dayInfo(*host.picker, d);
    // Only what the pick itself asks is to be counted, not the thousand days just used to fill the
    // cache.
    asked.clear();
    host.txtDate->setText(QStringLiteral("12/16/2026"));
    DayState met;
    pick(host.picker, [&](frmHVCalendar *d) {
        msCal(d)->repaint();
        met = stateOf(d);
    });
    QCOMPARE(met.date, expected);
    QCOMPARE(met.okEnabled, okEnabled);
    QCOMPARE(met.note, okEnabled ? QString() : QStringLiteral("No day can be chosen"));
    // From 16 December 2026 to the first open day in 2035 there are more than 2900 days, so a
    // search that went all the way would break this limit.
    QVERIFY2(asked.size() <= 1500, qPrintable(QString::number(asked.size())));
    // One pick asks the rule of each day once: the cache is not wiped under the search or the grid.
    const QSet<QDate> distinct(asked.cbegin(), asked.cend());
    QCOMPARE(distinct.size(), asked.size());
}

// Host code run from a day rule while typing help reads the box: each road, each thing a rule may do to its
// picker. Under the sanitizers any use of what the rule freed fails the run.
enum class Road { Keystroke, EditingFinished, PickStart };
// What the rule does to its picker, once, while that picker is waiting for its answer.
enum class Deed { DeletePicker, TypingHelpOff, ReplaceRule };

void TstDayRules::ruleMisbehavesWhileTypingHelpReads_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<Deed>("deed");
    const std::pair<const char *, Road> roads[] = {
        {"keystroke", Road::Keystroke}, {"editing finished", Road::EditingFinished}, {"pick start", Road::PickStart}};
    const std::pair<const char *, Deed> deeds[] = {{"deletes the picker", Deed::DeletePicker},
                                                   {"turns typing help off", Deed::TypingHelpOff},
                                                   {"replaces itself", Deed::ReplaceRule}};
    // Each road is combined with each deed, which gives nine rows named like "keystroke, deletes
    // the picker".
    for (const auto &[roadName, road] : roads)
        for (const auto &[deedName, deed] : deeds)
            QTest::addRow("%s, %s", roadName, deedName) << road << deed;
}

void TstDayRules::ruleMisbehavesWhileTypingHelpReads()
{
    QFETCH(Road, road);
    QFETCH(Deed, deed);
    HostForm host;
    QPointer<hvDatePicker> picker = host.picker;
    picker->setTypingHelp(true);
    // The rule acts once, and only after the test has armed it, so setting up the picker and the
    // text box passes undisturbed.
    bool armed = false;
    int replacementAsked = 0;
    // Answers that any day is open, whereas the first rule closes Sundays, so one question about a
    // Sunday tells which of the two is in force.
    const Rule replacement = [&](QDate) {
        ++replacementAsked;
        return DayInfo{};
    };
    picker->setDayRule([&](QDate d) {
        if (armed && picker) {
            // Cleared before the deed, because the deed may free this very function or cause the
            // rule to be asked again.
            armed = false;
            switch (deed) {
            case Deed::DeletePicker:
                delete picker.data();
                break;
            case Deed::TypingHelpOff:
                picker->setTypingHelp(false);
                break;
            case Deed::ReplaceRule:
                // Replaces the function that is still running.
                picker->setDayRule(replacement);
                break;
            }
        }
        // Reads nothing but the parameter, since after the deed the captures may be gone.
        return DayInfo{d.dayOfWeek() != 7, false, QString()};
    });
    const QString sunday = QStringLiteral("12/20/2026");
    host.txtDate->setFocus();
    switch (road) {
    case Road::Keystroke:
        // Armed before the first key, so the deed happens while the date is being typed and the
        // remaining keys reach a changed or deleted picker.
        armed = true;
        QTest::keyClicks(host.txtDate, sunday);
        break;
    case Road::EditingFinished:
        QTest::keyClicks(host.txtDate, sunday);
        // The typing above may already have got an answer for this Sunday. Dropping the kept
        // answers makes Return ask the rule again, now that it is about to be armed.
        picker->refreshDays();
        armed = true;
        QTest::keyClick(host.txtDate, Qt::Key_Return);
        break;
    case Road::PickStart:
        host.txtDate->setText(sunday);
        picker->refreshDays();
        armed = true;
        // The deed is due when the pick reads the box, which may be before the dialog opens; if it
        // does open, Cancel closes it.
        pick(picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
        break;
    }
    // Proves that the rule was asked on this road; otherwise the row would pass without testing
    // anything.
    QVERIFY(!armed);
    QVERIFY(!dialog()->isVisible());
    // Only the beginning is compared, so text that follows the typed date does no harm, but the
    // user's own input must survive.
    QVERIFY(host.txtDate->text().startsWith(sunday));
    switch (deed) {
    case Deed::DeletePicker:
        QVERIFY(!picker);
        // The box outlives its picker and still takes typing.
        QTest::keyClick(host.txtDate, Qt::Key_Backspace);
        break;
    case Deed::TypingHelpOff:
        QVERIFY(picker);
        QVERIFY(!picker->typingHelp());
        QTest::keyClick(host.txtDate, Qt::Key_Backspace);
        break;
    case Deed::ReplaceRule:
        QVERIFY(picker);
        picker->refreshDays();
        // The 20th is a Sunday, which the first rule would close, so an open day means that the
        // replacement answered. The refresh before it rules out an answer kept from earlier.
        QCOMPARE(PickerAccess::dayInfo(*picker, QDate(2026, 12, 20)).selectable, true);
        QVERIFY(replacementAsked > 0);
        break;
    }
}

QTEST_MAIN(TstDayRules)
#include "tst_DayRules.moc"
