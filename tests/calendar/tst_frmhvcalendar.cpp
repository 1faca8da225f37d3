/*
 * Drives the shared dialog the way a user does: runModal() opens it, the given function acts while
 * it is open, and the checks follow once it has closed. Small Action functions stored in the data
 * tables let one test body cover mouse, keyboard and window closing. The same dialog serves the
 * whole run, so init() resets the clock, date, lists and chkCancel before each test, and cleanup()
 * hides it. An outcome is read from chkCancel, lastShowConfirmed() and the texts tHour(), tMin()
 * and tPeriod().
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
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace Kalendo;
using namespace CalendarTest;

namespace {
// Serves both as the day of the pinned clock and as the date the dialog shows at the start of each
// test.
const QDate pinnedToday(2024, 5, 15);

// Fills the lists and selects hour index 9, which is "10", and minute index 1, which is "15". A
// periodIndex of -1 leaves the period without a selection. The lists are emptied first so that
// repeated calls do not pile up entries, and the indices are set last because they need the items.
void fillLists(frmHVCalendar *dlg, const QStringList &periods, int periodIndex)
{
    List1(dlg)->clear();
    List2(dlg)->clear();
    List3(dlg)->clear();
    for (int h = 1; h <= 12; ++h)
        List1(dlg)->addItem(QString::number(h));
    List2(dlg)->addItems({QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")});
    List3(dlg)->addItems(periods);
    List1(dlg)->setCurrentIndex(9);
    List2(dlg)->setCurrentIndex(1);
    List3(dlg)->setCurrentIndex(periodIndex);
}

//! Offscreen, a window shown again is still the focus window, so
//! activateWindow() changes nothing; tell the widgets directly.
void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
}

//! What the user does inside the modal dialog.
using Action = std::function<void(frmHVCalendar *)>;

//! Alt plus \a key on the active dialog.
Action altKey(Qt::Key key)
{
    // Shortcuts are matched in the active window, so the key has to wait for activation. The key
    // is captured by value because the function runs long after altKey() has returned.
    return [key](frmHVCalendar *d) {
        activate(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, key, Qt::AltModifier);
    };
}

//! \a key in the year box.
Action yearBoxKey(Qt::Key key)
{
    // The key goes to the year box and not to a button, so the dialog reacts only if the box
    // passes Enter or Esc on.
    return [key](frmHVCalendar *d) {
        txtYear(d)->setFocus();
        QTest::keyClick(txtYear(d), key);
    };
}

//! A mouse click on cmdAction(\a index).
Action clickAction(int index)
{
    // Index 0 is OK, 1 is Cancel and 2 is Today.
    return [index](frmHVCalendar *d) { QTest::mouseClick(cmdAction(d, index), Qt::LeftButton); };
}

//! Ends a pick with OK, so that the time texts hold known values.
void confirmWith(frmHVCalendar *dlg, int hourIndex, int minuteIndex, int periodIndex)
{
    // fillLists() makes its own choice of hour and minute, so the wanted indices have to be set
    // after it. The call with 2, 3 and 0 confirms "3", "45" and "AM".
    fillLists(dlg, {QStringLiteral("AM"), QStringLiteral("PM")}, periodIndex);
    List1(dlg)->setCurrentIndex(hourIndex);
    List2(dlg)->setCurrentIndex(minuteIndex);
    QVERIFY(CalendarTest::runModal(dlg, [dlg] { cmdAction(dlg, 0)->click(); }));
}
} // namespace

// The pointer is borrowed from instance(); the tests hide and close the dialog but never delete
// it.
class TstFrmHVCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void oneSharedInstance();
    void controlsAndLayout_data();
    void controlsAndLayout();
    void captionsAndNames();
    void windowFrame();
    void tabOrder();

    void showDate_data();
    void showDate();
    void confirm_data();
    void confirm();
    void dismissKeepsEverything_data();
    void dismissKeepsEverything();
    void enterFollowsFocusedButton();
    void today_data();
    void today();
    void doubleClickConfirmsThatDay_data();
    void doubleClickConfirmsThatDay();
    void closeWhileHiddenDestroysNothing();
    void showModalWhileShown();

private:
    frmHVCalendar *dlg = nullptr;
};

// exists() must be false before the first call of instance(), which shows that asking does not
// create the dialog. The clock is pinned earlier still, so the dialog never sees the real date.
void TstFrmHVCalendar::initTestCase()
{
    KalendoTest::useLocale("en_US");
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
    QVERIFY(!frmHVCalendar::exists());
    dlg = frmHVCalendar::instance();
    QVERIFY(dlg);
}

void TstFrmHVCalendar::init()
{
    // Pinned again for each test because today() moves the clock to other years.
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
    dlg->showDate(pinnedToday);
    // A checked chkCancel is the state of a pick that was not confirmed. Starting from it, an
    // unchecked box afterwards proves that a confirmation took place.
    chkCancel(dlg)->setChecked(true);
    List1(dlg)->clear();
    List2(dlg)->clear();
    List3(dlg)->clear();
}

// Also runs after a failed test, so a dialog left open cannot disturb the next one.
void TstFrmHVCalendar::cleanup()
{
    dlg->hide();
}

// Having no parent and no delete-on-close attribute is what lets the instance survive both the
// closing of another window and its own.
void TstFrmHVCalendar::oneSharedInstance()
{
    QVERIFY(frmHVCalendar::exists());
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QVERIFY(!dlg->isVisible());
    QVERIFY(!dlg->parent());
    QVERIFY(!dlg->testAttribute(Qt::WA_DeleteOnClose));
}

// The row name is also the object name of the widget. The rectangles are x, y, width and height in
// twips, relative to Picture1 where inPicture is true and to the dialog otherwise.
void TstFrmHVCalendar::controlsAndLayout_data()
{
    QTest::addColumn<bool>("inPicture");
    QTest::addColumn<QRect>("twips");

    QTest::newRow("Picture1") << false << QRect(120, 120, 4610, 3615);
    // Month buttons stand 480 twips apart, six to a row: the sixth begins at 120 + 5 * 480 = 2520.
    // The seventh starts the second row at the left edge again.
    QTest::newRow("cmdMonth_1") << true << QRect(120, 120, 492, 252);
    QTest::newRow("cmdMonth_6") << true << QRect(2520, 120, 492, 252);
    QTest::newRow("cmdMonth_7") << true << QRect(120, 360, 492, 252);
    QTest::newRow("cmdMonth_12") << true << QRect(2520, 360, 492, 252);
    QTest::newRow("Label1") << true << QRect(3360, 120, 612, 252);
    QTest::newRow("txtYear") << true << QRect(3360, 360, 588, 252);
    QTest::newRow("CSYear") << true << QRect(3960, 360, 192, 252);
    QTest::newRow("msCal") << true << QRect(0, 720, 4572, 2892);
    QTest::newRow("Label3") << false << QRect(1155, 3885, 435, 330);
    QTest::newRow("List1") << false << QRect(1680, 3885, 645, 315);
    QTest::newRow("Label2") << false << QRect(2415, 3885, 120, 225);
    QTest::newRow("List2") << false << QRect(2520, 3885, 750, 315);
    QTest::newRow("List3") << false << QRect(3360, 3885, 750, 315);
    // From left to right the buttons are Today, OK and Cancel, which is not the order of their
    // indices.
    QTest::newRow("cmdAction_2") << false << QRect(120, 4320, 1095, 375);
    QTest::newRow("chkCancel") << false << QRect(1800, 4320, 252, 252);
    QTest::newRow("cmdAction_0") << false << QRect(2400, 4320, 1095, 375);
    QTest::newRow("cmdAction_1") << false << QRect(3600, 4320, 1095, 375);
}

void TstFrmHVCalendar::controlsAndLayout()
{
    QFETCH(bool, inPicture);
    QFETCH(QRect, twips);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QWidget *widget = dlg->findChild<QWidget *>(name);
    QVERIFY2(widget, QTest::currentDataTag());
    QCOMPARE(widget->objectName(), name);
    QCOMPARE(widget->parentWidget(), inPicture ? Picture1(dlg) : static_cast<QWidget *>(dlg));
    // Position and size are converted separately, so rounding applies to each number and not to
    // the right or bottom edge. A twip is 1/1440 inch; at 96 pixels to the inch, 120 twips are 8
    // pixels.
    const QRect r(Desktop::twipsToPixelsX(twips.left()), Desktop::twipsToPixelsY(twips.top()),
                  Desktop::twipsToPixelsX(twips.width()), Desktop::twipsToPixelsY(twips.height()));
    // Positions inside the picture count from the inner edge of its frame, so the expected
    // rectangle is moved by the corner of the contents area.
    QCOMPARE(widget->geometry(), inPicture ? r.translated(Picture1(dlg)->contentsRect().topLeft()) : r);
}

void TstFrmHVCalendar::captionsAndNames()
{
    // The indices just outside the used ranges must not exist: months run from 1 to 12 and actions
    // from 0 to 2.
    for (const char *none : {"cmdMonth_0", "cmdMonth_13", "cmdAction_3"})
        QVERIFY2(!dlg->findChild<QWidget *>(QString::fromLatin1(none)), none);

    const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 1; i <= 12; ++i) {
        QCOMPARE(cmdMonth(dlg, i)->text(), months.at(i - 1));
        QCOMPARE(cmdMonth(dlg, i)->accessibleName(), QLocale().standaloneMonthName(i));
    }
    // The loop compares with what the locale reports; this fixed word makes sure that the locale
    // itself is English.
    QCOMPARE(cmdMonth(dlg, 9)->accessibleName(), QStringLiteral("September"));
    QCOMPARE(cmdAction(dlg, 0)->text(), QStringLiteral("&OK"));
    QCOMPARE(cmdAction(dlg, 1)->text(), QStringLiteral("&Cancel"));
    QCOMPARE(cmdAction(dlg, 2)->text(), QStringLiteral("&Today"));
    // The ampersand marks the shortcut letter in the caption and must not reach the accessible
    // name.
    QCOMPARE(cmdAction(dlg, 0)->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(cmdAction(dlg, 1)->accessibleName(), QStringLiteral("Cancel"));
    QCOMPARE(cmdAction(dlg, 2)->accessibleName(), QStringLiteral("Today"));
    QCOMPARE(Label1(dlg)->text(), QStringLiteral("Year"));
    QCOMPARE(Label1(dlg)->alignment(), Qt::AlignCenter);
    QCOMPARE(Label2(dlg)->text(), QStringLiteral(":"));
    QCOMPARE(Label3(dlg)->text(), QStringLiteral("Time"));
    QCOMPARE(txtYear(dlg)->accessibleName(), QStringLiteral("Year"));
    QCOMPARE(List1(dlg)->accessibleName(), QStringLiteral("Hour"));
    QCOMPARE(List2(dlg)->accessibleName(), QStringLiteral("Minute"));
    QCOMPARE(List3(dlg)->accessibleName(), QStringLiteral("AM or PM"));
    for (QComboBox *list : {List1(dlg), List2(dlg), List3(dlg)})
        QVERIFY(!list->isEditable());
    QCOMPARE(CSYear(dlg)->buddy(), txtYear(dlg));
    // isHidden() is true only for a widget hidden by itself. A test for not visible would pass for
    // all children while the dialog is closed.
    QVERIFY(chkCancel(dlg)->isHidden());
    QVERIFY(cmdAction(dlg, 0)->isDefault());
}

void TstFrmHVCalendar::windowFrame()
{
    QCOMPARE(dlg->Caption(), QStringLiteral("HVCalender"));
    // The caption and the window title have to be one value. The old caption is put back because
    // later tests use the same dialog.
    dlg->setCaption(QStringLiteral("Pick a date"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Pick a date"));
    dlg->setCaption(QStringLiteral("HVCalender"));

    const QSize client(Desktop::twipsToPixelsX(4875), Desktop::twipsToPixelsY(4725));
    QCOMPARE(dlg->size(), client);
    // Equal minimum and maximum sizes make the window impossible to resize.
    QCOMPARE(dlg->minimumSize(), client);
    QCOMPARE(dlg->maximumSize(), client);
    const Qt::WindowFlags flags = dlg->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(dlg->windowType(), Qt::Dialog);
    // value(0) yields an invalid size for an empty icon, so a missing icon fails the comparison
    // and does not stop the program.
    QCOMPARE(dlg->windowIcon().availableSizes().value(0), QSize(32, 32));
}

// Walks the whole chain from the grid with the Tab key. The time lists come last and in reverse,
// from the period to the hour.
void TstFrmHVCalendar::tabOrder()
{
    dlg->show();
    activate(dlg);
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    msCal(dlg)->setFocus();
    QList<QWidget *> expected{cmdAction(dlg, 0), cmdAction(dlg, 1), txtYear(dlg)};
    for (int i = 1; i <= 12; ++i)
        expected << cmdMonth(dlg, i);
    expected << cmdAction(dlg, 2) << List3(dlg) << List2(dlg) << List1(dlg);
    for (QWidget *next : expected) {
        // Sent to whichever widget has the focus now, so a wrong stop is reported at the step
        // where it happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TstFrmHVCalendar::showDate_data()
{
    QTest::addColumn<QDate>("min");
    QTest::addColumn<QDate>("max");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("expected");

    const QDate lowest(frmHVCalendar::MinYear, 1, 1);
    const QDate highest(frmHVCalendar::MaxYear, 12, 31);
    const QDate from(2020, 3, 15);
    const QDate to(2022, 10, 20);
    // A year that reached the box after the day would move the calendar to day 1.
    QTest::newRow("other year and month") << lowest << highest << QDate(2019, 8, 20) << QDate(2019, 8, 20);
    QTest::newRow("same year") << lowest << highest << QDate(2024, 1, 31) << QDate(2024, 1, 31);
    QTest::newRow("the shown date") << lowest << highest << pinnedToday << pinnedToday;
    // A date outside the range is replaced by the nearest limit: 20 August 2019 becomes 15 March
    // 2020, and 2 January 2023 becomes 20 October 2022.
    QTest::newRow("before the range") << from << to << QDate(2019, 8, 20) << from;
    QTest::newRow("after the range") << from << to << QDate(2023, 1, 2) << to;
}

// Besides showing the right date, the call must stay silent: no message box and no beep, even when
// the date had to be moved into the range.
void TstFrmHVCalendar::showDate()
{
    QFETCH(QDate, min);
    QFETCH(QDate, max);
    QFETCH(QDate, date);
    QFETCH(QDate, expected);

    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    dlg->setDateRange(min, max);
    // The narrowed range would stay on the shared dialog if a comparison returned early, so the
    // guard widens it again in either case.
    const auto fullRange = qScopeGuard([this] {
        dlg->setDateRange(QDate(frmHVCalendar::MinYear, 1, 1), QDate(frmHVCalendar::MaxYear, 12, 31));
    });
    dlg->showDate(date);
    QCOMPARE(dlg->date(), expected);
    QCOMPARE(msCal(dlg)->date(), expected);
    VERIFY_VIEWS_AGREE(dlg);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(beeps.count, 0);
}

void TstFrmHVCalendar::confirm_data()
{
    QTest::addColumn<Action>("confirm");
    QTest::addColumn<QStringList>("periods");
    QTest::addColumn<int>("periodIndex");
    QTest::addColumn<QString>("period");

    const QStringList amPm{QStringLiteral("AM"), QStringLiteral("PM")};
    QTest::newRow("OK click, PM") << clickAction(0) << amPm << 1 << "PM";
    QTest::newRow("Enter in the year box") << yearBoxKey(Qt::Key_Return) << amPm << 0 << "AM";
    QTest::newRow("Alt+O") << altKey(Qt::Key_O) << amPm << 1 << "PM";
    // A period made of blanks alone counts as empty, yet " PM " keeps its blanks, so the text is
    // tested for content but not trimmed. A missing selection gives an empty text as well.
    QTest::newRow("blank period") << clickAction(0) << QStringList{QStringLiteral("  ")} << 0 << "";
    QTest::newRow("period with blanks kept") << clickAction(0) << QStringList{QStringLiteral(" PM ")} << 0 << " PM ";
    QTest::newRow("no selection") << clickAction(0) << amPm << -1 << "";
    QTest::newRow("no items") << clickAction(0) << QStringList() << -1 << "";
}

void TstFrmHVCalendar::confirm()
{
    QFETCH(Action, confirm);
    QFETCH(QStringList, periods);
    QFETCH(int, periodIndex);
    QFETCH(QString, period);

    fillLists(dlg, periods, periodIndex);
    // The lists are read whether they are shown or not.
    List3(dlg)->hide();
    const bool closed = CalendarTest::runModal(dlg, [&] { confirm(dlg); });
    // Shown again before the first check, because a failing check would leave the function with
    // the list still hidden.
    List3(dlg)->show();
    QVERIFY(closed);
    QVERIFY(!dlg->isVisible());
    QVERIFY(!chkCancel(dlg)->isChecked());
    QVERIFY(dlg->lastShowConfirmed());
    // "10" and "15" come from the indices 9 and 1 that fillLists() selects.
    QCOMPARE(dlg->tHour(), QStringLiteral("10"));
    QCOMPARE(dlg->tMin(), QStringLiteral("15"));
    QCOMPARE(dlg->tPeriod(), period);
    QCOMPARE(msCal(dlg)->date(), pinnedToday);
}

void TstFrmHVCalendar::dismissKeepsEverything_data()
{
    QTest::addColumn<Action>("dismiss");
    QTest::newRow("Cancel") << clickAction(1);
    QTest::newRow("Esc") << yearBoxKey(Qt::Key_Escape);
    QTest::newRow("Alt+C") << altKey(Qt::Key_C);
    // Closing the native window takes the route of the title bar's close box, while the next row
    // calls the widget's own close(). The native window exists by then because the dialog is on
    // screen.
    QTest::newRow("close box") << Action([](frmHVCalendar *d) { d->windowHandle()->close(); });
    QTest::newRow("close from code") << Action([](frmHVCalendar *d) { d->close(); });
}

void TstFrmHVCalendar::dismissKeepsEverything()
{
    QFETCH(Action, dismiss);

    // Gives the time texts known values first, so that a dismissal which overwrites or clears them
    // can be noticed.
    confirmWith(dlg, 2, 3, 0); // 3:45 AM
    QCOMPARE(dlg->tHour(), QStringLiteral("3"));
    // The confirmation has just unchecked the box, so it is checked again to start the second pick
    // as init() would.
    chkCancel(dlg)->setChecked(true);

    const bool closed = CalendarTest::runModal(dlg, [&] {
        // The user moves to another month and year and picks another time, then gives up.
        QTest::mouseClick(cmdMonth(dlg, 8), Qt::LeftButton);
        CSYear(dlg)->stepUp();
        List1(dlg)->setCurrentIndex(6);
        List2(dlg)->setCurrentIndex(0);
        List3(dlg)->setCurrentIndex(1);
        dismiss(dlg);
    });
    QVERIFY(closed);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QVERIFY(chkCancel(dlg)->isChecked());
    QVERIFY(!dlg->lastShowConfirmed());
    // The lists now stand at 7:00 PM, but the texts still hold the confirmed 3:45 AM: they are
    // taken over on confirmation alone.
    QCOMPARE(dlg->tHour(), QStringLiteral("3"));
    QCOMPARE(dlg->tMin(), QStringLiteral("45"));
    QCOMPARE(dlg->tPeriod(), QStringLiteral("AM"));

    // The next show finds the dialog as it was left.
    QDate shown;
    QString shownYear;
    int bold = 0;
    QString hour;
    // The values are collected while the dialog is open for the second time, since showing it must
    // not reset them.
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        shown = msCal(dlg)->date();
        shownYear = txtYear(dlg)->Text();
        // Adds up the numbers of the bold months. August alone gives 8, and a second bold month
        // would raise the sum.
        for (int i = 1; i <= 12; ++i)
            bold += dlg->isMonthBold(i) ? i : 0;
        hour = List1(dlg)->currentText();
        cmdAction(dlg, 1)->click();
    }));
    // The month button leads to August 2024 and the spinner to 2025. The year change sets the day
    // to 1, hence 1 August 2025.
    QCOMPARE(shown, QDate(2025, 8, 1));
    QCOMPARE(shownYear, QStringLiteral("2025"));
    QCOMPARE(bold, 8);
    QCOMPARE(hour, QStringLiteral("7"));
}

// Enter must press the button that has the focus, not the default OK. On Today it changes the date
// and leaves the dialog open; on Cancel it closes without confirming. Both the Return key and the
// keypad Enter are used.
void TstFrmHVCalendar::enterFollowsFocusedButton()
{
    // Starts away from the pinned day, so that the effect of the Today button can be seen in the
    // date.
    dlg->showDate(QDate(2019, 8, 20));
    bool openAfterToday = false;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        cmdAction(dlg, 2)->setFocus();
        QTest::keyClick(cmdAction(dlg, 2), Qt::Key_Return);
        openAfterToday = dlg->isVisible();
        cmdAction(dlg, 1)->setFocus();
        QTest::keyClick(cmdAction(dlg, 1), Qt::Key_Enter);
    }));
    QVERIFY(openAfterToday);
    QCOMPARE(msCal(dlg)->date(), pinnedToday);
    QVERIFY(chkCancel(dlg)->isChecked());
    QVERIFY(!dlg->lastShowConfirmed());
}

void TstFrmHVCalendar::today_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("expected");

    const QDateTime pinned(pinnedToday, QTime(10, 30));
    QTest::newRow("other month and year") << QDate(2019, 8, 20) << pinned << pinnedToday;
    QTest::newRow("same year") << QDate(2024, 1, 31) << pinned << pinnedToday;
    QTest::newRow("already today") << pinnedToday << pinned << pinnedToday;
    // A clock outside the supported years leads to the nearest limit: 2150 gives the last day of
    // 2100, and 1850 the first day of 1900.
    QTest::newRow("clock after 2100") << QDate(2019, 8, 20) << QDateTime(QDate(2150, 3, 3), QTime(9, 0))
                                      << QDate(2100, 12, 31);
    QTest::newRow("clock before 1900") << QDate(2019, 8, 20) << QDateTime(QDate(1850, 3, 3), QTime(9, 0))
                                       << QDate(1900, 1, 1);
}

void TstFrmHVCalendar::today()
{
    QFETCH(QDate, shown);
    QFETCH(QDateTime, now);
    QFETCH(QDate, expected);

    KalendoTest::MessageBoxRecorder boxes;
    KalendoTest::BeepCounter beeps;
    // The clock is set before the dialog opens, as the Today button reads it when clicked.
    Clock::pin(now);
    dlg->showDate(shown);
    bool stillOpen = false;
    QString why;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        QTest::mouseClick(cmdAction(dlg, 2), Qt::LeftButton);
        stillOpen = dlg->isVisible();
        // The result is kept as text and checked later. A failing check at this point would return
        // from the function before the click on Cancel.
        why = CalendarTest::viewsMismatch(dlg);
        cmdAction(dlg, 1)->click();
    }));
    QVERIFY(stillOpen);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Cancel withdraws the confirmation but not the date, so the day chosen by Today is still
    // shown.
    QCOMPARE(msCal(dlg)->date(), expected);
    QCOMPARE(txtYear(dlg)->Text(), QString::number(expected.year()));
    QVERIFY(dlg->isMonthBold(expected.month()));
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(beeps.count, 0);
}

void TstFrmHVCalendar::doubleClickConfirmsThatDay_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("clicked");

    QTest::newRow("day of the month") << pinnedToday << QDate(2024, 5, 23);
    // The first click turns the page (and, into another year, sets day 1); the pick is still the day clicked.
    QTest::newRow("grey day of the next month") << pinnedToday << QDate(2024, 6, 3);
    QTest::newRow("grey day of the next year") << QDate(2024, 12, 10) << QDate(2025, 1, 2);
    QTest::newRow("grey day of the previous year") << QDate(2024, 1, 10) << QDate(2023, 12, 31);
}

// A double click acts as a choice of day and OK in one, so the time texts are filled from the
// lists as well.
void TstFrmHVCalendar::doubleClickConfirmsThatDay()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, clicked);

    dlg->showDate(shown);
    fillLists(dlg, {QStringLiteral("AM"), QStringLiteral("PM")}, 1);
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        // The point is worked out from the page shown before the first click. Once that click has
        // turned the page, the same day may lie in a different place.
        CalendarTest::doubleClickAt(msCal(dlg), msCal(dlg)->dayRect(clicked).center());
    }));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(msCal(dlg)->date(), clicked);
    QVERIFY(!chkCancel(dlg)->isChecked());
    QVERIFY(dlg->lastShowConfirmed());
    QCOMPARE(dlg->tHour(), QStringLiteral("10"));
    QCOMPARE(dlg->tPeriod(), QStringLiteral("PM"));
    VERIFY_VIEWS_AGREE(dlg);
}

// Closing a hidden dialog must succeed and leave the shared instance and its date in place.
void TstFrmHVCalendar::closeWhileHiddenDestroysNothing()
{
    QPointer<frmHVCalendar> guard(dlg);
    QVERIFY(!dlg->isVisible());
    QVERIFY(dlg->close());
    // Delivers any deletion scheduled by close() now. Without this the pointer could still look
    // valid although the dialog was about to be destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QCOMPARE(msCal(dlg)->date(), pinnedToday);
}

// A nested showModal() has to return with a warning and not start a second loop inside the first.
void TstFrmHVCalendar::showModalWhileShown()
{
    bool warned = false;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        QTest::ignoreMessage(QtWarningMsg, "frmHVCalendar::showModal: the dialog is already shown");
        dlg->showModal(); // returns at once
        // Reached only when the inner call has returned, so the flag would stay false if that call
        // blocked.
        warned = true;
        cmdAction(dlg, 1)->click();
    }));
    QVERIFY(warned);
}

QTEST_MAIN(TstFrmHVCalendar)
#include "tst_frmhvcalendar.moc"
