/*
 * Runs the date picker's dialog with time selection switched on and checks the date and time it
 * opens on, the lists it offers, and the text a confirmed pick leaves in the host's text box and
 * in StartDate. Apart from the list lookup test, every test builds a HostForm, sets up its picker
 * and calls pick() with a callback that acts on the open dialog; the Seen it returns tells what
 * the dialog showed. The pinned clock and the locale outlive a single test, so init() pins the
 * clock again before each run and cleanup() puts the locale back.
 */
#include "PickerTestSupport.h"
#include "picker/hvDatePicker_p.h"

#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PlatformError.h"

#include <QtTest>

#include <time.h>

using namespace Kalendo;
using namespace PickerTest;

namespace {
// Month and day are both at most 12, so swapping them gives another valid date, 8 March, which
// shows up as a wrong result and not as an unreadable one.
const QDate Aug3(2000, 8, 3);

// Builds the expected entries of an hour or minute list, both ends included. Only numbers shorter
// than the width are filled up with zeros: numbers(0, 59, 2) runs from "00" to "59", while
// numbers(1, 12, 1) gives "1" to "12" unpadded.
QStringList numbers(int from, int to, int width)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

// Leaves the dialog without confirming, for tests that only look at its opening state.
void cancel(frmHVCalendar *d)
{
    cmdAction(d, 1)->click();
}
}

// Qt Test calls a slot ending in _data first, to fill the rows for the slot of the same name.
// init() and cleanup() then run around every row, not just once per test function.
class TstTimeOfDay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstTimePickOpensOnNow();
    void firstTimePickClampsClockToRange_data();
    void firstTimePickClampsClockToRange();
    void preselectsTimeOfStartDate_data();
    void preselectsTimeOfStartDate();
    void resultCarriesTimeText_data();
    void resultCarriesTimeText();
    void textKeepsTheSettingsThePickStartedWith();
    void otherTimeFormatWritesNothing();
    void unreadableTimeFormatShowsNoDialog_data();
    void unreadableTimeFormatShowsNoDialog();
    void timePickShowsTimeRowAgain();
    void periodListFollowsTimeForm();
    void findListIndex_data();
    void findListIndex();
    void nextTimePickOpensOnLastPick_data();
    void nextTimePickOpensOnLastPick();
    void timePickAfterDatePickOpensOnThatDate();
    void timePickOpensOnTypedDateAndTime_data();
    void timePickOpensOnTypedDateAndTime();
};

void TstTimeOfDay::initTestCase()
{
    // The expected texts are written month first, as in 08/03/2000, so they hold only under this
    // locale.
    KalendoTest::useLocale("en_US");
    // A zone with a daylight-saving gap: 02:00 to 03:00 on 28 March 2021 does not exist.
    qputenv("TZ", "Europe/Berlin");
    // The C library may go on using the zone it has already read; tzset() makes it read TZ again.
    tzset();
    // If the zone data were missing, 02:30 would be an ordinary time and the daylight-saving rows
    // further down would pass without ever meeting a gap. Stopping here keeps that from going
    // unnoticed.
    QVERIFY2(!QDateTime(QDate(2021, 3, 28), QTime(2, 30)).isValid(), "no time zone data for Europe/Berlin");
}

void TstTimeOfDay::init()
{
    // An afternoon hour with a one-digit minute tells the two time forms apart (14:07 against 2:07
    // PM) and shows whether the minute is padded.
    Clock::pin(QDateTime(Aug3, QTime(14, 7)));
}

void TstTimeOfDay::cleanup()
{
    // nextTimePickOpensOnLastPick() switches to en_GB in some rows. Undoing it here also works
    // when a failed check leaves the test early.
    KalendoTest::useLocale("en_US");
}

void TstTimeOfDay::firstTimePickOpensOnNow()
{
    KalendoTest::MessageBoxRecorder boxes;
    // The form is built while the clock reads 1 January 1999, 08:00. A picker that kept the moment
    // of its construction would open there and fail the checks below.
    Clock::pin(QDateTime(QDate(1999, 1, 1), QTime(8, 0)));
    HostForm host;
    // The dialog shows another date than the one the pick must open on.
    Clock::pin(QDateTime(Aug3, QTime(14, 7)));
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    // Drops what the setters above may have reported, so that the list holds only the changes made
    // by the pick.
    host.changes.clear();

    QString startWhileShown;
    const Seen seen = pick(host.picker, [&](frmHVCalendar *d) {
        // Read before OK is clicked, because the confirmed result replaces this value.
        startWhileShown = PickerAccess::StartDate(*host.picker);
        clickOk(d);
    });
    QVERIFY(boxes.calls.isEmpty());
    // The opening moment is stored in the general date form; the result checked further down is in
    // the picker's own date and time format.
    QCOMPARE(startWhileShown, DateFormat::generalDate(QDateTime(Aug3, QTime(14, 7))));
    QCOMPARE(seen.date, Aug3);
    QCOMPARE(seen.list1, numbers(0, 23, 2));
    QCOMPARE(seen.list2, numbers(0, 59, 2));
    QCOMPARE(seen.hour, QStringLiteral("14"));
    QCOMPARE(seen.minute, QStringLiteral("07"));
    QVERIFY(!seen.list3Visible);
    QVERIFY(seen.list1Visible && seen.list2Visible && seen.label2Visible && seen.label3Visible);
    QCOMPARE(host.txtDate->text(), QStringLiteral("08/03/2000 14:07"));
    QCOMPARE(PickerAccess::StartDate(*host.picker), QStringLiteral("08/03/2000 14:07"));
    // StartDate appears twice because it is set twice: to the opening moment, as read while the
    // dialog was up, and then to the confirmed result.
    QCOMPARE(host.changes, QStringList({"Caption", "StartDate", "StartDate"}));
}

// Only the date is moved to the nearer end of the range, 1 January 1900 or 31 December 2100. The
// time of day stays: 1 June 1850 10:20 becomes 1 January 1900 10:20.
void TstTimeOfDay::firstTimePickClampsClockToRange_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("opensOn");
    QTest::addColumn<QString>("written");

    QTest::newRow("before 1900") << QDateTime(QDate(1850, 6, 1), QTime(10, 20)) << QDate(1900, 1, 1)
                                 << "01/01/1900 10:20";
    QTest::newRow("after 2100") << QDateTime(QDate(2150, 6, 1), QTime(23, 59)) << QDate(2100, 12, 31)
                                << "12/31/2100 23:59";
}

void TstTimeOfDay::firstTimePickClampsClockToRange()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, opensOn);
    QFETCH(QString, written);
    KalendoTest::MessageBoxRecorder boxes;
    Clock::pin(now);
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    // Every pick works, not only the first: the seed must not stay out of range.
    for (int i = 0; i < 2; ++i) {
        const Seen seen = pick(host.picker, clickOk);
        QVERIFY(boxes.calls.isEmpty());
        QVERIFY(seen.shown);
        QCOMPARE(seen.date, opensOn);
        // The 24-hour lists hold two-digit entries, so the selected hour and minute joined by a
        // colon must equal the clock's HH:mm text.
        QCOMPARE(seen.hour + QLatin1Char(':') + seen.minute, now.time().toString(QStringLiteral("HH:mm")));
        QCOMPARE(host.txtDate->text(), written);
    }
}

// In the 12-hour form, hour 0 shows as 12 AM, 12 as 12 PM and 15 as 3 PM. Hours are unpadded there
// ("9") but padded in the 24-hour form ("09"); minutes have two digits in both. An empty period
// means that the AM/PM list must be hidden.
void TstTimeOfDay::preselectsTimeOfStartDate_data()
{
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("period");

    QTest::newRow("12h noon") << "0" << QTime(12, 30) << "12" << "30" << "PM";
    QTest::newRow("12h midnight") << "0" << QTime(0, 5) << "12" << "05" << "AM";
    QTest::newRow("12h morning") << "0" << QTime(9, 5) << "9" << "05" << "AM";
    QTest::newRow("12h evening") << "0" << QTime(23, 59) << "11" << "59" << "PM";
    QTest::newRow("24h morning") << "1" << QTime(9, 5) << "09" << "05" << "";
    QTest::newRow("24h midnight") << "1" << QTime(0, 0) << "00" << "00" << "";
    // The setting is judged by its numeric value, not its spelling, so "0.0" selects the same form
    // as "0".
    QTest::newRow("number 0.0 is 12h") << "0.0" << QTime(15, 1) << "3" << "01" << "PM";
}

void TstTimeOfDay::preselectsTimeOfStartDate()
{
    QFETCH(QString, timeFormat);
    QFETCH(QTime, time);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, period);
    KalendoTest::MessageBoxRecorder boxes;
    // No start date is set here: a first pick takes the clock's moment, so pinning the clock is
    // what feeds the row's time into the dialog.
    Clock::pin(QDateTime(Aug3, time));
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(timeFormat);
    const Seen seen = pick(host.picker, cancel);
    QVERIFY(seen.shown);
    QCOMPARE(seen.hour, hour);
    QCOMPARE(seen.minute, minute);
    if (period.isEmpty()) {
        QVERIFY(!seen.list3Visible);
    } else {
        QCOMPARE(seen.list1, numbers(1, 12, 1));
        QVERIFY(seen.list3Visible);
        QCOMPARE(seen.list3, QStringList({"AM", "PM"}));
        QCOMPARE(seen.period, period);
    }
}

// The time text is the date text followed by a space and the time. The minute is "05" in every
// row, which shows that it stays padded next to an unpadded 12-hour hour.
void TstTimeOfDay::resultCarriesTimeText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("expected");

    QTest::newRow("MedDate 12h") << 1 << "0" << "3" << "PM" << "Aug 03, 2000 3:05 PM";
    QTest::newRow("MedDate 24h") << 1 << "1" << "15" << "" << "Aug 03, 2000 15:05";
    // This style contributes no date text, so only the appended part is left, with its leading
    // space.
    QTest::newRow("style 7 12h") << 7 << "0" << "3" << "PM" << " 3:05 PM";
    QTest::newRow("LongDate 12h AM") << 2 << "0" << "12" << "AM" << "August 03, 2000 12:05 AM";
    QTest::newRow("SmallDate 12h noon") << 0 << "0" << "12" << "PM" << "08/03/2000 12:05 PM";
    QTest::newRow("SmallDate 24h morning") << 0 << "1" << "09" << "" << "08/03/2000 09:05";
    QTest::newRow("SmallDate 24h midnight") << 0 << "1" << "00" << "" << "08/03/2000 00:05";
}

void TstTimeOfDay::resultCarriesTimeText()
{
    QFETCH(int, format);
    QFETCH(QString, timeFormat);
    QFETCH(QString, hour);
    QFETCH(QString, period);
    QFETCH(QString, expected);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(timeFormat);
    host.picker->setHvFormat(format);
    pick(host.picker, okOnTime(Aug3, hour, QStringLiteral("05"), period));
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(host.txtDate->text(), expected);
    QCOMPARE(PickerAccess::StartDate(*host.picker), expected);
}

// The time settings count as they were when the pick began. Reading them again on OK would lose
// the "3:05 PM" ending, since by then the callback has switched to the 24-hour form and turned the
// time off.
void TstTimeOfDay::textKeepsTheSettingsThePickStartedWith()
{
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("0"));
    pick(host.picker, [&host](frmHVCalendar *d) {
        // A host that changes the settings while the dialog is open changes the next pick.
        host.picker->setTimeFormat(QStringLiteral("1"));
        host.picker->setUseTime(false);
        okOnTime(Aug3, QStringLiteral("3"), QStringLiteral("05"), QStringLiteral("PM"))(d);
    });
    QCOMPARE(host.txtDate->text(), QStringLiteral("08/03/2000 3:05 PM"));
    QCOMPARE(PickerAccess::StartDate(*host.picker), QStringLiteral("08/03/2000 3:05 PM"));
}

// A time format that is a number but neither 0 nor 1 still opens the dialog, with the 24-hour
// lists, yet confirming it stores nothing.
void TstTimeOfDay::otherTimeFormatWritesNothing()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("2"));
    // Picks another day than the opening one, so that a stored result could not be mistaken for
    // the seeded value.
    const Seen seen = pick(host.picker, okOnTime(QDate(2000, 9, 9), QStringLiteral("15"), QStringLiteral("05")));
    QVERIFY(seen.shown);
    QCOMPARE(seen.list1, numbers(0, 23, 2));
    QVERIFY(!seen.list3Visible);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(host.txtDate->text(), QStringLiteral("before"));
    // As seeded when the dialog opened.
    QCOMPARE(PickerAccess::StartDate(*host.picker), DateFormat::generalDate(QDateTime(Aug3, QTime(14, 7))));
}

// Neither text reads as a number, unlike the "2" of the test above, so these rows end in a type
// mismatch.
void TstTimeOfDay::unreadableTimeFormatShowsNoDialog_data()
{
    QTest::addColumn<QString>("timeFormat");
    QTest::newRow("empty") << QString();
    QTest::newRow("text") << QStringLiteral("abc");
}

void TstTimeOfDay::unreadableTimeFormatShowsNoDialog()
{
    QFETCH(QString, timeFormat);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(timeFormat);
    const Seen seen = pick(host.picker, cancel);
    QVERIFY(!seen.shown);
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, QStringLiteral("Error:  %1\r\n").arg(ErrorNumber::TypeMismatch)
                                      + PlatformError::standardDescription(ErrorNumber::TypeMismatch));
    QCOMPARE(host.txtDate->text(), QStringLiteral("before"));
    // Still empty, so the failure comes before the opening moment is stored in StartDate.
    QCOMPARE(PickerAccess::StartDate(*host.picker), QString());
}

// Uses two pickers, first one without time and then one with it. The time row hidden for the first
// pick must be visible again for the second, whichever picker asks.
void TstTimeOfDay::timePickShowsTimeRowAgain()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    HostForm other;
    other.picker->setUseTime(true);
    other.picker->setTimeFormat(QStringLiteral("0"));

    Seen seen = pick(host.picker, cancel);
    QVERIFY(!seen.list1Visible && !seen.label3Visible);
    seen = pick(other.picker, cancel);
    QVERIFY(seen.list1Visible && seen.list2Visible && seen.list3Visible);
    QVERIFY(seen.label2Visible && seen.label3Visible);
}

// Switches one picker from the 24-hour to the 12-hour form and back. The last step shows that the
// AM/PM entries survive while the list is hidden, so its visibility, not its contents, tells
// whether a period applies.
void TstTimeOfDay::periodListFollowsTimeForm()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    Seen seen = pick(host.picker, cancel);
    QVERIFY(!seen.list3Visible);
    host.picker->setTimeFormat(QStringLiteral("0"));
    seen = pick(host.picker, cancel);
    QVERIFY(seen.list3Visible);
    QCOMPARE(seen.list3, QStringList({"AM", "PM"}));
    QCOMPARE(seen.list1, numbers(1, 12, 1));
    host.picker->setTimeFormat(QStringLiteral("1"));
    seen = pick(host.picker, cancel);
    QVERIFY(!seen.list3Visible);
    QCOMPARE(seen.list3, QStringList({"AM", "PM"})); // left as the 12-hour pick filled it
}

// The lookup wants an exact match, takes the first of several and answers 0 when there is none. A
// miss therefore looks like a hit on the first entry: an unpadded "5" would select minute "00", so
// callers have to pad the text as the list does.
void TstTimeOfDay::findListIndex_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("empty list") << QStringList() << "05" << 0;
    QTest::newRow("5 among minutes") << numbers(0, 59, 2) << "5" << 0;
    QTest::newRow("05 among minutes") << numbers(0, 59, 2) << "05" << 5;
    QTest::newRow("last") << numbers(0, 59, 2) << "59" << 59;
    QTest::newRow("case matters") << QStringList({"AM", "PM"}) << "pm" << 0;
    QTest::newRow("first of duplicates") << QStringList({"a", "b", "b"}) << "b" << 1;
}

void TstTimeOfDay::findListIndex()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QFETCH(int, index);
    QComboBox box;
    box.addItems(entries);
    QCOMPARE(int(PickerAccess::FindListIndex(&box, text)), index);
}

// Each row is a pick whose written text is a poor source for the next opening. The picker has to
// remember the picked date and time apart from that text.
void TstTimeOfDay::nextTimePickOpensOnLastPick_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("period");

    // A week number does not read back as a date.
    QTest::newRow("custom ww") << "en_US" << 3 << "ww" << "1" << QDate(1999, 11, 20) << "18" << "45" << "";
    // Two-digit years would move it a century.
    QTest::newRow("year 1925") << "en_US" << 1 << "" << "0" << QDate(1925, 8, 3) << "7" << "30" << "PM";
    // Day-first locale: the month and the day would swap.
    QTest::newRow("en_GB medium") << "en_GB" << 1 << "" << "0" << Aug3 << "3" << "05" << "PM";
    QTest::newRow("en_GB short") << "en_GB" << 0 << "" << "1" << Aug3 << "21" << "10" << "";
    // A time the clocks skip on that day: no local moment, but still the time the user picked.
    QTest::newRow("daylight-saving gap") << "en_US" << 1 << "" << "1" << QDate(2021, 3, 28) << "02" << "30" << "";
    QTest::newRow("daylight-saving gap, 12-hour") << "en_US" << 0 << "" << "0" << QDate(2021, 3, 28) << "2" << "30"
                                                  << "AM";
}

void TstTimeOfDay::nextTimePickOpensOnLastPick()
{
    QFETCH(QString, locale);
    QFETCH(int, format);
    QFETCH(QString, custom);
    QFETCH(QString, timeFormat);
    QFETCH(QDate, date);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, period);
    KalendoTest::useLocale(locale.toLatin1().constData());
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(timeFormat);
    host.picker->setHvFormat(format);
    host.picker->setSCustom(custom);

    pick(host.picker, okOnTime(date, hour, minute, period));
    // Only its presence is checked, because the text itself may not lead back to the picked date.
    QVERIFY(!PickerAccess::StartDate(*host.picker).isEmpty());
    // Somewhere else meanwhile.
    Clock::pin(QDateTime(QDate(2010, 1, 1), QTime(1, 1)));
    // A second picker on the same form, created between the two picks, must not disturb what the
    // first one remembers.
    hvDatePicker another(&host.form);
    const Seen seen = pick(host.picker, cancel);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(seen.date, date);
    QCOMPARE(seen.hour, hour);
    QCOMPARE(seen.minute, minute);
    if (!period.isEmpty())
        QCOMPARE(seen.period, period);
}

// A pick without time counts as midnight, which the 12-hour form shows as 12:00 AM. Falling back
// to the clock would show 2:07 PM.
void TstTimeOfDay::timePickAfterDatePickOpensOnThatDate()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setTimeFormat(QStringLiteral("0"));
    pick(host.picker, okOn(QDate(2000, 12, 25)));
    QCOMPARE(PickerAccess::StartDate(*host.picker), QStringLiteral("12/25/2000"));
    host.picker->setUseTime(true);
    hvDatePicker another(&host.form);
    const Seen seen = pick(host.picker, cancel);
    QCOMPARE(seen.date, QDate(2000, 12, 25));
    QCOMPARE(seen.hour, QStringLiteral("12"));
    QCOMPARE(seen.minute, QStringLiteral("00"));
    QCOMPARE(seen.period, QStringLiteral("AM"));
}

// Typed text is used only if all of it can be read in the picker's own time form. A date alone
// replaces the date and keeps the last time; a bad time rejects the date too, so "12/24/2010
// 24:00" opens on 3 August at 14:07.
void TstTimeOfDay::timePickOpensOnTypedDateAndTime_data()
{
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");

    // The last pick was 08/03/2000 at 14:07 (2:07 PM).
    QTest::newRow("12-hour") << "0" << "12/24/2010 3:05 AM" << QDate(2010, 12, 24) << "3" << "05";
    QTest::newRow("12-hour, lower case") << "0" << "12/24/2010 11:59 pm" << QDate(2010, 12, 24) << "11" << "59";
    QTest::newRow("24-hour") << "1" << "12/24/2010 21:30" << QDate(2010, 12, 24) << "21" << "30";
    QTest::newRow("date alone keeps the last time") << "1" << "12/24/2010" << QDate(2010, 12, 24) << "14" << "07";
    QTest::newRow("24-hour time in the 12-hour form") << "0" << "12/24/2010 21:30" << Aug3 << "2" << "07";
    QTest::newRow("no such hour") << "1" << "12/24/2010 24:00" << Aug3 << "14" << "07";
    QTest::newRow("not a date") << "1" << "later 21:30" << Aug3 << "14" << "07";
}

void TstTimeOfDay::timePickOpensOnTypedDateAndTime()
{
    QFETCH(QString, timeFormat);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(timeFormat);
    // Makes 14:07 the last pick, entered in the form the row uses: "2", "07", "PM" or "14", "07"
    // with no period.
    pick(host.picker, okOnTime(Aug3, timeFormat == QLatin1String("0") ? "2" : "14", "07",
                               timeFormat == QLatin1String("0") ? "PM" : ""));
    const QString start = PickerAccess::StartDate(*host.picker);
    host.txtDate->setText(typed);
    const Seen seen = pick(host.picker, cancel);
    QCOMPARE(seen.date, date);
    QCOMPARE(seen.hour, hour);
    QCOMPARE(seen.minute, minute);
    // Typed text only steers the opening. After a cancel, both it and StartDate must be as they
    // were.
    QCOMPARE(host.txtDate->text(), typed);
    QCOMPARE(PickerAccess::StartDate(*host.picker), start);
    QVERIFY(boxes.calls.isEmpty());
}

// The class with Q_OBJECT lives in this source file, so the moc output has to be included after
// it; otherwise its meta-object code would be missing at link time.
QTEST_MAIN(TstTimeOfDay)
#include "tst_TimeOfDay.moc"
