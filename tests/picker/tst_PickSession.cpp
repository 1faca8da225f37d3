// One pick from the click to the written text, where the host and the clock make it hard: days whose
// midnight the clocks skip, a second pick while one is open, picks started from a bound box's handler,
// a picker made during a pick, a double click on the picker.
#include "PickerTestSupport.h"

#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/FormDescription.h"
#include "platform/PropertyBag.h"

#include <QRegularExpression>

#include <QSignalSpy>
#include <QtTest>

#include <ctime>
#include <memory>

using namespace Kalendo;
using namespace PickerTest;

// The two parties to a conflict are usually two HostForm objects, each with its own picker and
// text box, competing for the one dialog they share.
class TstPickSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void daysWhoseMidnightIsSkipped_data();
    void daysWhoseMidnightIsSkipped();
    void skippedMidnightRangeIsStoredAndLoaded_data();
    void skippedMidnightRangeIsStoredAndLoaded();
    void secondPickLeavesTheOpenDialogAlone_data();
    void secondPickLeavesTheOpenDialogAlone();
    void chainedPicksReportTheirOwnDates();
    void pickerMadeDuringAPickWaitsForIt();
    void timePickOpensOnTheLastPickedDay();
    void doubleClickOnThePickerWritesNothing();
};

void TstPickSession::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

void TstPickSession::init()
{
    // A day that no test here picks, so a date from the clock is told apart from a chosen one.
    Clock::pin(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
}

// The clocks in Santiago and Sao Paulo jump from 00:00 to 01:00 on the given days, so a date-only
// pick reports 01:00 of the same day. In Berlin 02:30 is skipped and becomes 03:30. The written
// text keeps what was chosen, "03/31/2024 02:30". The rows for the day after show the usual result
// in the same zone.
void TstPickSession::daysWhoseMidnightIsSkipped_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("hour"); // empty: a date-only pick
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("pickedTime");

    QTest::newRow("Santiago, midnight skipped") << QByteArray("America/Santiago") << QDate(2024, 9, 8) << QString()
                                                << "09/08/2024" << QTime(1, 0);
    QTest::newRow("Santiago, the day after") << QByteArray("America/Santiago") << QDate(2024, 9, 9) << QString()
                                             << "09/09/2024" << QTime(0, 0);
    QTest::newRow("Sao Paulo, midnight skipped") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4) << QString()
                                                 << "11/04/2018" << QTime(1, 0);
    QTest::newRow("Sao Paulo, the day after") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 5) << QString()
                                              << "11/05/2018" << QTime(0, 0);
    QTest::newRow("Berlin, 02:30 skipped") << QByteArray("Europe/Berlin") << QDate(2024, 3, 31) << "02"
                                           << "03/31/2024 02:30" << QTime(3, 30);
    QTest::newRow("Berlin, the day after") << QByteArray("Europe/Berlin") << QDate(2024, 4, 1) << "02"
                                           << "04/01/2024 02:30" << QTime(2, 30);
}

void TstPickSession::daysWhoseMidnightIsSkipped()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(QString, hour);
    QFETCH(QString, text);
    QFETCH(QTime, pickedTime);
    // Named, so that the zone holds until the test returns; an unnamed object would give it up at
    // once.
    const ZoneScope scope(zone);

    HostForm host;
    if (!hour.isEmpty()) {
        host.picker->setUseTime(true);
        host.picker->setTimeFormat(QStringLiteral("1"));
    }
    QSignalSpy picked(host.picker, &hvDatePicker::picked);
    // The minute is fixed at 30, which puts hour "02" inside Berlin's gap.
    pick(host.picker, hour.isEmpty() ? okOn(day) : okOnTime(day, hour, QStringLiteral("30")));
    QCOMPARE(host.txtDate->text(), text);
    QCOMPARE(picked.count(), 1);
    const QDateTime moment = picked.at(0).at(0).toDateTime();
    // A moment built from a skipped time can be invalid in Qt, so validity is checked before date
    // and time are compared.
    QVERIFY(moment.isValid());
    QCOMPARE(moment.date(), day);
    QCOMPARE(moment.time(), pickedTime);
    QCOMPARE(host.picker->lastPick(), moment);
}

void TstPickSession::skippedMidnightRangeIsStoredAndLoaded_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("minimum");

    QTest::newRow("Santiago") << QByteArray("America/Santiago") << QDate(2024, 9, 8);
    QTest::newRow("Santiago, the day after") << QByteArray("America/Santiago") << QDate(2024, 9, 9);
    QTest::newRow("Sao Paulo") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4);
}

// Saves the minimum date as a date and time, loads it back in a zone where its midnight may not
// exist, and expects the same day.
void TstPickSession::skippedMidnightRangeIsStoredAndLoaded()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, minimum);
    const ZoneScope scope(zone);

    hvDatePicker picker;
    QVERIFY(picker.setDateRange(minimum, QDate(2030, 1, 1)));
    PropertyBag bag;
    picker.WriteProperties(bag);
    QVERIFY(bag.contains(QStringLiteral("dMinDate")));
    // Through the form description's text, as a saved form holds it.
    QWidget form;
    auto *saved = new hvDatePicker(&form);
    saved->setObjectName(QStringLiteral("hvDatePicker1"));
    saved->setDateRange(minimum, QDate(2030, 1, 1));
    QByteArray json = FormDescription::describe(&form).toJson();
    const QByteArray day = minimum.toString(Qt::ISODate).toLatin1();
    // Looks for the day up to the T and leaves the hour open, since it differs between a skipped
    // midnight and an ordinary one.
    QVERIFY2(json.contains("\"" + day + "T"), json.constData());
    // Builds a fresh form from the text each time. The date is returned by value, so it outlives
    // the form, which is deleted on return.
    const auto loadedMinimum = [](const QByteArray &text) {
        std::unique_ptr<QWidget> loaded = FormDescription::fromJson(text).build();
        return loaded->findChild<hvDatePicker *>(QStringLiteral("hvDatePicker1"))->minimumDate();
    };
    QCOMPARE(loadedMinimum(json), minimum);

    // A form written where that midnight exists still loads here.
    const qsizetype at = json.indexOf("\"" + day + "T") + 1;
    // Overwrites the 10 characters of the day plus 9 for "T" and hh:mm:ss, so
    // "2024-09-08T01:00:00" becomes "2024-09-08T00:00:00". Anything after the seconds stays as it
    // was.
    json.replace(at, day.size() + 9, day + "T00:00:00");
    QCOMPARE(loadedMinimum(json), minimum);
}

void TstPickSession::secondPickLeavesTheOpenDialogAlone_data()
{
    QTest::addColumn<bool>("useTime");
    QTest::newRow("date only") << false;
    QTest::newRow("time pick") << true;
}

// While the first picker's dialog is open, the second picker asks for it twice, once directly and
// once through the event queue. Both calls must be refused before they touch the date, the range
// or the time form of the dialog.
void TstPickSession::secondPickLeavesTheOpenDialogAlone()
{
    QFETCH(bool, useTime);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm first;
    // A range of one year makes a leak visible: if the second picker's settings got through, 2030
    // would become a possible year.
    first.picker->setDateRange(QDate(2020, 1, 1), QDate(2020, 12, 31));
    HostForm second;
    second.picker->setUseTime(useTime);
    second.picker->setTimeFormat(QStringLiteral("1"));
    second.txtDate->setText(QStringLiteral("06/15/2030 08:00"));

    frmHVCalendar::State during;
    frmHVCalendar::State after;
    pick(first.picker, [&](frmHVCalendar *d) {
        const frmHVCalendar::State before = d->state();
        // Has to be registered ahead of the call. Qt Test also fails the test if the warning never
        // comes, so this line checks the refusal itself.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::Show: .*refused")));
        second.picker->Show();
        during = d->state();
        QCOMPARE(during.date, before.date);
        // A queued Press from a screen reader comes the same way.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::Show: .*refused")));
        QMetaObject::invokeMethod(second.picker, "Show", Qt::QueuedConnection);
        // Delivers the queued call now, while the first pick is still open; otherwise it would run
        // after the dialog had closed and be an ordinary pick.
        QCoreApplication::processEvents();
        after = d->state();
        // The user then tries a year outside the first picker's range.
        txtYear(d)->setTextValue(QStringLiteral("2030"));
        clickOk(d);
    });
    QCOMPARE(during.minimum, QDate(2020, 1, 1));
    QCOMPARE(during.maximum, QDate(2020, 12, 31));
    QCOMPARE(after.minimum, QDate(2020, 1, 1));
    QCOMPARE(after.maximum, QDate(2020, 12, 31));
    QVERIFY(!during.timeForm);
    // The year typed was 2030, but the first picker's range still applies, so the text it writes
    // stays in 2020.
    QCOMPARE(QDate::fromString(first.txtDate->text(), QStringLiteral("MM/dd/yyyy")).year(), 2020);
    QCOMPARE(second.txtDate->text(), QStringLiteral("06/15/2030 08:00"));
}

// Picker a's text is written, the box's handler runs inside that write and completes a pick on b,
// and only then does a report its date. By that time the shared dialog has been on 20 February, so
// a must use the date it took before writing, 10 January.
void TstPickSession::chainedPicksReportTheirOwnDates()
{
    HostForm a;
    HostForm b;
    QSignalSpy pickedA(a.picker, &hvDatePicker::picked);
    QSignalSpy pickedB(b.picker, &hvDatePicker::picked);
    bool chained = false;
    QObject::connect(a.txtDate, &QLineEdit::textChanged, &a.form, [&] {
        // Returns the old value while setting the flag, so the first change starts b's pick and
        // later ones don't start another.
        if (std::exchange(chained, true))
            return;
        pick(b.picker, okOn(QDate(2024, 2, 20)));
    });
    pick(a.picker, okOn(QDate(2024, 1, 10)));
    QCOMPARE(a.txtDate->text(), QStringLiteral("01/10/2024"));
    QCOMPARE(b.txtDate->text(), QStringLiteral("02/20/2024"));
    QCOMPARE(pickedA.count(), 1);
    QCOMPARE(pickedA.at(0).at(0).toDateTime().date(), QDate(2024, 1, 10));
    QCOMPARE(a.picker->lastPick().date(), QDate(2024, 1, 10));
    QCOMPARE(pickedB.count(), 1);
    QCOMPARE(b.picker->lastPick().date(), QDate(2024, 2, 20));
}

// Creating a picker resets the shared dialog, but not under a user who has it open: the reset
// waits until the running pick is over.
void TstPickSession::pickerMadeDuringAPickWaitsForIt()
{
    HostForm host;
    // Declared outside the action so that the new picker still exists when its postponed reset is
    // checked.
    std::unique_ptr<hvDatePicker> made;
    QDate shownAfterCreation;
    pick(host.picker, [&](frmHVCalendar *d) {
        d->showDate(QDate(2024, 3, 14));
        made = std::make_unique<hvDatePicker>();
        // Read straight after the constructor, when an immediate reset would already have moved
        // the calendar to today.
        shownAfterCreation = msCal(d)->date();
        clickOk(d);
    });
    QCOMPARE(shownAfterCreation, QDate(2024, 3, 14));
    QCOMPARE(host.txtDate->text(), QStringLiteral("03/14/2024"));
    // Once the pick is over, the new picker's reset has happened.
    QCOMPARE(msCal(dialog())->date(), Clock::today());
    QVERIFY(chkCancel(dialog())->isChecked());
}

// A time pick returns to the day it last picked, even if the dialog has been moved since. A
// date-only pick, by contrast, opens where the dialog was left.
void TstPickSession::timePickOpensOnTheLastPickedDay()
{
    HostForm host;
    host.picker->setUseTime(true);
    host.picker->setTimeFormat(QStringLiteral("1"));
    pick(host.picker, okOnTime(QDate(2019, 11, 20), QStringLiteral("08"), QStringLiteral("15")));
    // An empty box offers no typed date, so the opening day can't come from the text.
    host.txtDate->clear();
    // The dialog is elsewhere (another year) when the next time pick opens.
    dialog()->showDate(QDate(2024, 5, 5));
    // The empty action touches nothing; what counts is the state in which the dialog opened.
    const Seen seen = pick(host.picker, {});
    QCOMPARE(seen.date, QDate(2019, 11, 20));
    QCOMPARE(seen.hour, QStringLiteral("08"));
}

void TstPickSession::doubleClickOnThePickerWritesNothing()
{
    HostForm host;
    host.txtDate->setText(QStringLiteral("keep"));
    bool pressedOnDay = false;
    // The dialog comes up under the pointer: the second click of the double click lands on the grid
    // as the window system delivers it, a press followed by a double click.
    DialogDriver driver([&](frmHVCalendar *d) {
        const QPoint day = dayCell(d, 12);
        QTest::mousePress(msCal(d), Qt::LeftButton, {}, day);
        // Built by hand because QTest::mouseDClick() sends presses and releases of its own, which
        // would make it look like a double click begun in the dialog.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, day, msCal(d)->mapToGlobal(day), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(msCal(d), &dbl);
        QTest::mouseRelease(msCal(d), Qt::LeftButton, {}, day);
        // Noted inside the action, since afterwards the dialog is closed in any case.
        pressedOnDay = d->isVisible();
    });
    const QPoint onPicture(5, 5);
    // The click on the picker itself opens the dialog, so the driver above must already be waiting
    // for it.
    QTest::mousePress(host.picker, Qt::LeftButton, {}, onPicture);
    QTest::mouseRelease(host.picker, Qt::LeftButton, {}, onPicture);
    QVERIFY(driver.leftOpen);
    QVERIFY(pressedOnDay);
    QCOMPARE(host.txtDate->text(), QStringLiteral("keep"));

    // A double click of the dialog's own still confirms.
    pick(host.picker, [](frmHVCalendar *d) { CalendarTest::doubleClickAt(msCal(d), dayCell(d, 12)); });
    // Compares just the day, because the month depends on where the dialog stood. Had "keep"
    // stayed in the box, the date would be invalid and its day 0.
    QCOMPARE(QDate::fromString(host.txtDate->text(), QStringLiteral("MM/dd/yyyy")).day(), 12);
}

QTEST_MAIN(TstPickSession)
#include "tst_PickSession.moc"
