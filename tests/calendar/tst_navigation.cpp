/*
 * Drives one shared frmHVCalendar dialog with simulated typing, clicks and key presses, and checks
 * that the year box, the month buttons, the spinner and the month calendar agree on the date. The
 * dialog is fetched once, so init() pins the clock, resets the date and shows the dialog before a
 * test, and cleanup() hides it again. Data-driven tests take their rows from the method of the
 * same name ending in _data. Recorders local to a test catch message boxes and beeps, so a refused
 * year can be checked without blocking. Setting a year or month lands on day 1, while moving
 * inside the calendar keeps the day reached.
 */
#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/UpDown.h"
#include "calendar/frmHVCalendar.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

#include "CalendarTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Kalendo;
using namespace CalendarTest;

namespace {
// The tests of refused years expect 2024 to be put back because of this date, so changing it means
// changing them too.
const QDate pinnedToday(2024, 5, 15);
// Compared in full with the text of the box, so the two spaces after the exclamation mark count.
const QString invalidYear = QStringLiteral("Invalid year!  Year must be between 1900 and 2100.");
} // namespace

class TstNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void typedYear_data();
    void typedYear();
    void refusedYear_data();
    void refusedYear();
    void refusedYearInModalPick();
    void refusedYearWithClockOutsideRange();
    void partlyTypedYearLeavesCalendar();
    void monthClick_data();
    void monthClick();
    void calendarKeys_data();
    void calendarKeys();
    void dayClickChangesNothingElse();
    void greyDayClickMovesTheViews_data();
    void greyDayClickMovesTheViews();
    void dateChangedWithPartlyTypedYear();
    void spinner_data();
    void spinner();
    void dateSetFromCodeIsFollowed();
    void clampYear_data();
    void clampYear();

private:
    void focusYearBox();

    // Taken from instance() and not deleted here. What one test leaves on the dialog is still
    // there for the next one unless init() resets it.
    frmHVCalendar *dlg = nullptr;
};

void TstNavigation::initTestCase()
{
    KalendoTest::useLocale("en_US");
    // Pinned before instance() is called here, so a date read while the dialog is set up is
    // already the fixed one.
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
    dlg = frmHVCalendar::instance();
    QVERIFY(dlg);
}

// Qt Test calls this before each test function and again before each data row.
void TstNavigation::init()
{
    // Pinned again because refusedYearWithClockOutsideRange() and clampYear() move the clock to
    // other years.
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
    dlg->showDate(pinnedToday);
    dlg->show();
    // Offscreen, the window shown again is still the focus window, so
    // activateWindow() changes nothing; tell the widgets directly.
    QApplication::setActiveWindow(dlg);
    QVERIFY(QTest::qWaitForWindowActive(dlg));
}

void TstNavigation::cleanup()
{
    dlg->hide();
}

void TstNavigation::focusYearBox()
{
    // The calendar takes the focus first so that the year box really gains it. Calling setFocus()
    // on a widget that already has the focus sends no focus event, and the year would then not be
    // selected.
    msCal(dlg)->setFocus();
    txtYear(dlg)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(txtYear(dlg)->hasFocus());
    // Gaining the focus selects the year, so typing replaces it.
    QCOMPARE(txtYear(dlg)->SelStart(), 0);
    QCOMPARE(txtYear(dlg)->SelLength(), 4);
}

// The rows cover both ends of the range and the move to day 1: 30 November 2024 with 2031 typed
// gives 1 November 2031. 29 February needs no special case, since day 1 exists in the common year
// as well. Retyping 2024 still moves 15 May to 1 May.
void TstNavigation::typedYear_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("1900") << QDate(2024, 5, 15) << "1900" << QDate(1900, 5, 1);
    QTest::newRow("2100") << QDate(2024, 5, 15) << "2100" << QDate(2100, 5, 1);
    QTest::newRow("2031") << QDate(2024, 11, 30) << "2031" << QDate(2031, 11, 1);
    QTest::newRow("29 Feb to a common year") << QDate(2024, 2, 29) << "2023" << QDate(2023, 2, 1);
    QTest::newRow("same year retyped") << QDate(2024, 5, 15) << "2024" << QDate(2024, 5, 1);
}

// The fourth digit alone applies the year: no Enter is sent and the focus stays in the box.
void TstNavigation::typedYear()
{
    QFETCH(QDate, shown);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);

    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    dlg->showDate(shown);
    focusYearBox();
    QTest::keyClicks(txtYear(dlg), typed);
    QCOMPARE(txtYear(dlg)->Text(), typed);
    QCOMPARE(msCal(dlg)->date(), expected);
    VERIFY_VIEWS_AGREE(dlg);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(beeps.count, 0);
}

// 1899 and 2101 are the nearest years outside the range; 0000 and 9999 are the lowest and highest
// that four digits can hold.
void TstNavigation::refusedYear_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("1899") << "1899";
    QTest::newRow("2101") << "2101";
    QTest::newRow("0000") << "0000";
    QTest::newRow("9999") << "9999";
}

// Fixes the order of a refusal: one beep, then the box while the refused digits are still
// displayed, then the current year in their place, selected.
void TstNavigation::refusedYear()
{
    QFETCH(QString, typed);

    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    // No beep count can be -1, so a box that never opened is not mistaken for one that opened
    // before the beep.
    int beepsBeforeBox = -1;
    QString textInBox;
    // Samples the state while the box is up; once the typing returns, the refused text has already
    // been replaced.
    boxes.onShow = [&](const Desktop::MessageBoxCall &) {
        beepsBeforeBox = beeps.count;
        textInBox = txtYear(dlg)->Text();
    };
    // 2019 differs from the pinned 2024, so the checks below can tell the current year from the
    // year shown before.
    dlg->showDate(QDate(2019, 8, 20));
    focusYearBox();
    QTest::keyClicks(txtYear(dlg), typed);

    QCOMPARE(beeps.count, 1);
    QCOMPARE(beepsBeforeBox, 1);
    QCOMPARE(textInBox, typed);
    QCOMPARE(boxes.calls.size(), 1);
    const Desktop::MessageBoxCall call = boxes.calls.first();
    QCOMPARE(call.text, invalidYear);
    QCOMPARE(call.icon, int(Desktop::Exclamation));
    QCOMPARE(call.buttons, int(Desktop::OkOnly));
    QCOMPARE(call.title, QStringLiteral("SnapCalendar"));

    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2024"));
    QCOMPARE(txtYear(dlg)->SelStart(), 0);
    QCOMPARE(txtYear(dlg)->SelLength(), 4);
    // The current year, day 1, in the month shown before.
    QCOMPARE(msCal(dlg)->date(), QDate(2024, 8, 1));
    VERIFY_VIEWS_AGREE(dlg);
    QVERIFY(dlg->isVisible());

    // The selection means the next digit starts a new year.
    QTest::keyClicks(txtYear(dlg), QStringLiteral("2"));
    // The digit replaced the whole selected year, and the underscores mark the three places still
    // to be filled.
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2___"));
}

void TstNavigation::refusedYearInModalPick()
{
    // init() left the dialog visible, and Qt applies a change of modality to a window only when it
    // is shown again, so the modal run starts from a hidden dialog.
    dlg->hide();
    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    bool openAfterWarning = false;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        txtYear(dlg)->setFocus();
        // Selected explicitly, so the digits replace the old year even if the box had the focus
        // already and no focus event comes.
        txtYear(dlg)->setSelection(0, 4);
        QTest::keyClicks(txtYear(dlg), QStringLiteral("1899"));
        // Read before the click that ends the run, to show that the warning itself did not close
        // the dialog.
        openAfterWarning = dlg->isVisible();
        cmdAction(dlg, 1)->click();
    }));
    QVERIFY(openAfterWarning);
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(beeps.count, 1);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2024"));
}

void TstNavigation::refusedYearWithClockOutsideRange()
{
    // A system date outside the range puts back the nearest year inside it,
    // so the warning comes once and the calendar stays in its range.
    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    Clock::pin(QDateTime(QDate(2150, 7, 4), QTime(12, 0)));
    dlg->showDate(QDate(2019, 8, 20));
    focusYearBox();
    QTest::keyClicks(txtYear(dlg), QStringLiteral("1234"));
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(beeps.count, 1);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2100"));
    // The month comes from the date shown, August, and not from the pinned July.
    QCOMPARE(msCal(dlg)->date(), QDate(2100, 8, 1));
    VERIFY_VIEWS_AGREE(dlg);
}

// Types 2031 one digit at a time. While a place is empty the calendar stays on 17 March 2024, and
// the last digit moves it to 1 March 2031.
void TstNavigation::partlyTypedYearLeavesCalendar()
{
    KalendoTest::MessageBoxRecorder boxes;
    dlg->showDate(QDate(2024, 3, 17));
    focusYearBox();
    // Created after showDate() and focusYearBox(), so signals from those steps are not counted.
    QSignalSpy dateChanged(msCal(dlg), &MonthCalendar::DateChanged);
    // Entry i is the box text after digit i of 203 has been typed, so the two must be changed
    // together.
    const QStringList shown = {QStringLiteral("2___"), QStringLiteral("20__"), QStringLiteral("203_")};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(txtYear(dlg), QStringLiteral("203").at(i).toLatin1());
        QCOMPARE(txtYear(dlg)->Text(), shown.at(i));
        QCOMPARE(msCal(dlg)->date(), QDate(2024, 3, 17));
        QCOMPARE(dateChanged.count(), 0);
    }
    QTest::keyClick(txtYear(dlg), '1');
    QCOMPARE(msCal(dlg)->date(), QDate(2031, 3, 1));
    VERIFY_VIEWS_AGREE(dlg);
    QVERIFY(boxes.calls.isEmpty());
}

// Most rows start on the 31st, a day that April and February do not have. Day 1 exists in every
// month, so 31 January 2023 with month 4 gives 1 April and not a date carried over into May.
void TstNavigation::monthClick_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("31 Jan, Mar") << QDate(2024, 1, 31) << 3 << QDate(2024, 3, 1);
    QTest::newRow("31 Jan, Apr") << QDate(2023, 1, 31) << 4 << QDate(2023, 4, 1);
    QTest::newRow("31 Jan, Feb") << QDate(2023, 1, 31) << 2 << QDate(2023, 2, 1);
    QTest::newRow("same month") << QDate(2024, 5, 15) << 5 << QDate(2024, 5, 1);
    QTest::newRow("Dec 2100") << QDate(2100, 1, 31) << 12 << QDate(2100, 12, 1);
}

void TstNavigation::monthClick()
{
    QFETCH(QDate, shown);
    QFETCH(int, month);
    QFETCH(QDate, expected);

    dlg->showDate(shown);
    // The focus starts in the year box, so the last check proves that the click moved it to the
    // calendar.
    focusYearBox();
    QTest::mouseClick(cmdMonth(dlg, month), Qt::LeftButton);
    QCOMPARE(msCal(dlg)->date(), expected);
    QVERIFY(dlg->isMonthBold(month));
    QCOMPARE(txtYear(dlg)->Text(), QString::number(shown.year()));
    VERIFY_VIEWS_AGREE(dlg);
    QVERIFY(dlg->focusWidget());
    // The focus may sit on a widget inside the calendar, so ancestry is checked instead of
    // equality.
    QVERIFY(msCal(dlg)->isAncestorOf(dlg->focusWidget()));
}

// Keys keep the day they reach: 30 January 2024 plus seven days is 6 February, and 28 December
// plus seven is 4 January 2025. In the rows that cross a year end the year text changes too, and
// that change must not throw the calendar back to day 1.
void TstNavigation::calendarKeys_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("next week into February") << QDate(2024, 1, 30) << int(Qt::Key_Down) << QDate(2024, 2, 6);
    QTest::newRow("previous day into April") << QDate(2024, 5, 1) << int(Qt::Key_Left) << QDate(2024, 4, 30);
    QTest::newRow("next month") << QDate(2024, 5, 20) << int(Qt::Key_PageDown) << QDate(2024, 6, 20);
    QTest::newRow("next week into next year") << QDate(2024, 12, 30) << int(Qt::Key_Down) << QDate(2025, 1, 6);
    QTest::newRow("next week from 28 Dec") << QDate(2024, 12, 28) << int(Qt::Key_Down) << QDate(2025, 1, 4);
    QTest::newRow("previous day into last year") << QDate(2024, 1, 1) << int(Qt::Key_Left) << QDate(2023, 12, 31);
    QTest::newRow("next month into next year") << QDate(2026, 12, 17) << int(Qt::Key_PageDown) << QDate(2027, 1, 17);
    QTest::newRow("previous month into last year") << QDate(2027, 1, 31) << int(Qt::Key_PageUp) << QDate(2026, 12, 31);
    QTest::newRow("next day into next year") << QDate(2024, 12, 31) << int(Qt::Key_Right) << QDate(2025, 1, 1);
    QTest::newRow("same month") << QDate(2024, 5, 15) << int(Qt::Key_Right) << QDate(2024, 5, 16);
}

void TstNavigation::calendarKeys()
{
    QFETCH(QDate, shown);
    QFETCH(int, key);
    QFETCH(QDate, expected);

    dlg->showDate(shown);
    msCal(dlg)->setFocus();
    QTRY_VERIFY(msCal(dlg)->hasFocus());
    QTest::keyClick(msCal(dlg), Qt::Key(key));
    QCOMPARE(msCal(dlg)->date(), expected);
    VERIFY_VIEWS_AGREE(dlg);
}

void TstNavigation::dayClickChangesNothingElse()
{
    dlg->showDate(QDate(2024, 5, 15));
    // A day in the month already shown leaves the year as it is, so the year box must not report a
    // change.
    QSignalSpy yearChange(txtYear(dlg), &MaskedEdit::Change);
    QTest::mouseClick(msCal(dlg), Qt::LeftButton, {}, CalendarTest::dayCell(msCal(dlg), 9));
    QCOMPARE(msCal(dlg)->date(), QDate(2024, 5, 9));
    QCOMPARE(yearChange.count(), 0);
    QVERIFY(dlg->isVisible());
    VERIFY_VIEWS_AGREE(dlg);
}

// The clicked dates lie in the month before or after the one shown, such as 4 June while May 2024
// is displayed. Expected equals clicked in each row, which rules out a fall to day 1 when the
// month or year changes.
void TstNavigation::greyDayClickMovesTheViews_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("clicked");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("next month keeps the day") << QDate(2024, 5, 15) << QDate(2024, 6, 4) << QDate(2024, 6, 4);
    QTest::newRow("previous month keeps the day") << QDate(2024, 5, 15) << QDate(2024, 4, 30) << QDate(2024, 4, 30);
    QTest::newRow("next year keeps the day") << QDate(2024, 12, 15) << QDate(2025, 1, 3) << QDate(2025, 1, 3);
    QTest::newRow("last year keeps the day") << QDate(2025, 1, 15) << QDate(2024, 12, 30) << QDate(2024, 12, 30);
}

void TstNavigation::greyDayClickMovesTheViews()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, clicked);
    QFETCH(QDate, expected);

    dlg->showDate(shown);
    // The rectangle is asked for after showDate(), because the place of a date depends on the
    // month displayed.
    QTest::mouseClick(msCal(dlg), Qt::LeftButton, {}, msCal(dlg)->dayRect(clicked).center());
    QCOMPARE(msCal(dlg)->date(), expected);
    QVERIFY(dlg->isVisible());
    VERIFY_VIEWS_AGREE(dlg);
}

void TstNavigation::dateChangedWithPartlyTypedYear()
{
    KalendoTest::MessageBoxRecorder boxes;
    dlg->showDate(QDate(2024, 5, 15));
    focusYearBox();
    // Two digits are not yet a year, so they are neither applied nor refused.
    QTest::keyClicks(txtYear(dlg), QStringLiteral("19"));
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("19__"));
    // The half-typed box counts as another year: it gets the calendar's year
    // back, and the calendar keeps the day it moved to.
    msCal(dlg)->setFocus();
    QTest::keyClick(msCal(dlg), Qt::Key_Right);
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2024"));
    QCOMPARE(msCal(dlg)->date(), QDate(2024, 5, 16));
    VERIFY_VIEWS_AGREE(dlg);
    // The 19 was dropped and not judged as a year, so no warning is due.
    QVERIFY(boxes.calls.isEmpty());
}

// A step changes the year by one and lands on day 1, as typing does: down from 29 February 2024
// gives 1 February 2023. At 1900 and 2100 the step has no effect at all, so the date stays on the
// 10th.
void TstNavigation::spinner_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("up") << QDate(2024, 5, 15) << true << QDate(2025, 5, 1);
    QTest::newRow("down") << QDate(2024, 5, 15) << false << QDate(2023, 5, 1);
    QTest::newRow("down from 29 Feb") << QDate(2024, 2, 29) << false << QDate(2023, 2, 1);
    QTest::newRow("up at 2100") << QDate(2100, 6, 10) << true << QDate(2100, 6, 10);
    QTest::newRow("down at 1900") << QDate(1900, 6, 10) << false << QDate(1900, 6, 10);
}

void TstNavigation::spinner()
{
    QFETCH(QDate, shown);
    QFETCH(bool, up);
    QFETCH(QDate, expected);

    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    dlg->showDate(shown);
    QTest::mouseClick(up ? CSYear(dlg)->upButton() : CSYear(dlg)->downButton(), Qt::LeftButton);
    QCOMPARE(msCal(dlg)->date(), expected);
    QCOMPARE(txtYear(dlg)->Text(), QString::number(expected.year()));
    VERIFY_VIEWS_AGREE(dlg);
    // Stepping against a limit is silent, unlike typing a year beyond it.
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(beeps.count, 0);
}

void TstNavigation::dateSetFromCodeIsFollowed()
{
    // A picker moves the calendar directly before a time pick; the views follow.
    dlg->showDate(QDate(2024, 5, 15));
    // The string is read as month, day and two-digit year, so it means 20 November 2019.
    msCal(dlg)->setValue(QVariant(QStringLiteral("11/20/19")));
    QCOMPARE(txtYear(dlg)->Text(), QStringLiteral("2019"));
    QCOMPARE(msCal(dlg)->date(), QDate(2019, 11, 20));
    VERIFY_VIEWS_AGREE(dlg);
    // The year stays 2019 here, so this step shows that the views follow a change of month alone.
    msCal(dlg)->setValue(QVariant(QDate(2019, 12, 24)));
    QCOMPARE(msCal(dlg)->date(), QDate(2019, 12, 24));
    VERIFY_VIEWS_AGREE(dlg);
}

void TstNavigation::clampYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("clamped");
    QTest::newRow("inside") << 2024 << 2024;
    QTest::newRow("first") << 1900 << 1900;
    QTest::newRow("last") << 2100 << 2100;
    QTest::newRow("below") << 1899 << 1900;
    QTest::newRow("above") << 2101 << 2100;
    QTest::newRow("zero") << 0 << 1900;
}

// Checks the static helpers without touching the dialog, first with the year passed in and then
// with the same year taken from the clock.
void TstNavigation::clampYear()
{
    QFETCH(int, year);
    QFETCH(int, clamped);
    QCOMPARE(frmHVCalendar::clampYear(year), clamped);
    // QDate has no year 0, so the zero row pins year 1, which is clamped to 1900 just the same.
    Clock::pin(QDateTime(QDate(year == 0 ? 1 : year, 7, 4), QTime(12, 0)));
    QCOMPARE(frmHVCalendar::currentYearInRange(), clamped);
    QCOMPARE(frmHVCalendar::yearText(clamped), QString::number(clamped));
}

QTEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
