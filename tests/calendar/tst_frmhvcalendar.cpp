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
#include <QTest>
#include <QWindow>

using namespace Kalendo;

namespace {
const QDate pinnedToday(2024, 5, 15);

void fillLists(frmHVCalendar *dlg, const QStringList &periods, int periodIndex)
{
    dlg->List1()->clear();
    dlg->List2()->clear();
    dlg->List3()->clear();
    for (int h = 1; h <= 12; ++h)
        dlg->List1()->addItem(QString::number(h));
    dlg->List2()->addItems({QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")});
    dlg->List3()->addItems(periods);
    dlg->List1()->setCurrentIndex(9);
    dlg->List2()->setCurrentIndex(1);
    dlg->List3()->setCurrentIndex(periodIndex);
}

//! Offscreen, a window shown again is still the focus window, so
//! activateWindow() changes nothing; tell the widgets directly.
void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
}

//! Ends a pick with OK, so that the time texts hold known values.
void confirmWith(frmHVCalendar *dlg, int hourIndex, int minuteIndex, int periodIndex)
{
    fillLists(dlg, {QStringLiteral("AM"), QStringLiteral("PM")}, periodIndex);
    dlg->List1()->setCurrentIndex(hourIndex);
    dlg->List2()->setCurrentIndex(minuteIndex);
    QVERIFY(CalendarTest::runModal(dlg, [dlg] { dlg->cmdAction(0)->click(); }));
}
} // namespace

class TstFrmHVCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void oneSharedInstance();
    void controlsAndLayout();
    void windowFrame();
    void tabOrder();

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
    Clock::pin(QDateTime(pinnedToday, QTime(10, 30)));
    CalendarTest::setViews(dlg, pinnedToday);
    dlg->chkCancel()->setChecked(true);
    dlg->List1()->clear();
    dlg->List2()->clear();
    dlg->List3()->clear();
}

void TstFrmHVCalendar::cleanup()
{
    dlg->hide();
}

void TstFrmHVCalendar::oneSharedInstance()
{
    QVERIFY(frmHVCalendar::exists());
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QVERIFY(!dlg->isVisible());
    QVERIFY(!dlg->parent());
    QVERIFY(!dlg->testAttribute(Qt::WA_DeleteOnClose));
}

void TstFrmHVCalendar::controlsAndLayout()
{
    struct Expected {
        const char *name;
        QWidget *widget;
        bool inPicture;
        int left, top, width, height;
    };
    const QList<Expected> expected = {
        {"Picture1", dlg->Picture1(), false, 120, 120, 4610, 3615},
        {"cmdMonth_1", dlg->cmdMonth(1), true, 120, 120, 492, 252},
        {"cmdMonth_6", dlg->cmdMonth(6), true, 2520, 120, 492, 252},
        {"cmdMonth_7", dlg->cmdMonth(7), true, 120, 360, 492, 252},
        {"cmdMonth_12", dlg->cmdMonth(12), true, 2520, 360, 492, 252},
        {"Label1", dlg->Label1(), true, 3360, 120, 612, 252},
        {"txtYear", dlg->txtYear(), true, 3360, 360, 588, 252},
        {"CSYear", dlg->CSYear(), true, 3960, 360, 192, 252},
        {"msCal", dlg->msCal(), true, 0, 720, 4572, 2892},
        {"Label3", dlg->Label3(), false, 1155, 3885, 435, 330},
        {"List1", dlg->List1(), false, 1680, 3885, 645, 315},
        {"Label2", dlg->Label2(), false, 2415, 3885, 120, 225},
        {"List2", dlg->List2(), false, 2520, 3885, 750, 315},
        {"List3", dlg->List3(), false, 3360, 3885, 750, 315},
        {"cmdAction_2", dlg->cmdAction(2), false, 120, 4320, 1095, 375},
        {"chkCancel", dlg->chkCancel(), false, 1800, 4320, 252, 252},
        {"cmdAction_0", dlg->cmdAction(0), false, 2400, 4320, 1095, 375},
        {"cmdAction_1", dlg->cmdAction(1), false, 3600, 4320, 1095, 375},
    };
    const QPoint inner = dlg->Picture1()->contentsRect().topLeft();
    for (const Expected &e : expected) {
        QVERIFY2(e.widget, e.name);
        QCOMPARE(e.widget->objectName(), QString::fromLatin1(e.name));
        QCOMPARE(dlg->findChild<QWidget *>(QString::fromLatin1(e.name)), e.widget);
        QCOMPARE(e.widget->parentWidget(), e.inPicture ? dlg->Picture1() : static_cast<QWidget *>(dlg));
        const QRect r(Desktop::twipsToPixelsX(e.left), Desktop::twipsToPixelsY(e.top),
                      Desktop::twipsToPixelsX(e.width), Desktop::twipsToPixelsY(e.height));
        QCOMPARE(e.widget->geometry(), e.inPicture ? r.translated(inner) : r);
    }
    QCOMPARE(dlg->cmdMonth(0), nullptr);
    QCOMPARE(dlg->cmdMonth(13), nullptr);
    QCOMPARE(dlg->cmdAction(3), nullptr);

    const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 1; i <= 12; ++i) {
        QCOMPARE(dlg->cmdMonth(i)->text(), months.at(i - 1));
        QCOMPARE(dlg->cmdMonth(i)->accessibleName(), QLocale().standaloneMonthName(i));
    }
    QCOMPARE(dlg->cmdMonth(9)->accessibleName(), QStringLiteral("September"));
    QCOMPARE(dlg->cmdAction(0)->text(), QStringLiteral("&OK"));
    QCOMPARE(dlg->cmdAction(1)->text(), QStringLiteral("&Cancel"));
    QCOMPARE(dlg->cmdAction(2)->text(), QStringLiteral("&Today"));
    QCOMPARE(dlg->cmdAction(0)->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(dlg->cmdAction(1)->accessibleName(), QStringLiteral("Cancel"));
    QCOMPARE(dlg->cmdAction(2)->accessibleName(), QStringLiteral("Today"));
    QCOMPARE(dlg->Label1()->text(), QStringLiteral("Year"));
    QCOMPARE(dlg->Label1()->alignment(), Qt::AlignCenter);
    QCOMPARE(dlg->Label2()->text(), QStringLiteral(":"));
    QCOMPARE(dlg->Label3()->text(), QStringLiteral("Time"));
    QCOMPARE(dlg->txtYear()->accessibleName(), QStringLiteral("Year"));
    QCOMPARE(dlg->List1()->accessibleName(), QStringLiteral("Hour"));
    QCOMPARE(dlg->List2()->accessibleName(), QStringLiteral("Minute"));
    QCOMPARE(dlg->List3()->accessibleName(), QStringLiteral("AM or PM"));
    for (QComboBox *list : {dlg->List1(), dlg->List2(), dlg->List3()})
        QVERIFY(!list->isEditable());
    QCOMPARE(dlg->CSYear()->buddy(), dlg->txtYear());
    QVERIFY(dlg->chkCancel()->isHidden());
    QVERIFY(dlg->cmdAction(0)->isDefault());
}

void TstFrmHVCalendar::windowFrame()
{
    QCOMPARE(dlg->Caption(), QStringLiteral("HVCalender"));
    dlg->setCaption(QStringLiteral("Pick a date"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Pick a date"));
    dlg->setCaption(QStringLiteral("HVCalender"));

    const QSize client(Desktop::twipsToPixelsX(4875), Desktop::twipsToPixelsY(4725));
    QCOMPARE(dlg->size(), client);
    QCOMPARE(dlg->minimumSize(), client);
    QCOMPARE(dlg->maximumSize(), client);
    const Qt::WindowFlags flags = dlg->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(dlg->windowType(), Qt::Dialog);
    QCOMPARE(dlg->windowIcon().availableSizes().value(0), QSize(32, 32));
}

void TstFrmHVCalendar::tabOrder()
{
    dlg->show();
    activate(dlg);
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    dlg->msCal()->setFocus();
    QList<QWidget *> expected{dlg->cmdAction(0), dlg->cmdAction(1), dlg->txtYear()};
    for (int i = 1; i <= 12; ++i)
        expected << dlg->cmdMonth(i);
    expected << dlg->cmdAction(2) << dlg->List3() << dlg->List2() << dlg->List1();
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TstFrmHVCalendar::confirm_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("periods");
    QTest::addColumn<int>("periodIndex");
    QTest::addColumn<QString>("period");

    const QStringList amPm{QStringLiteral("AM"), QStringLiteral("PM")};
    QTest::newRow("OK click, PM") << "click" << amPm << 1 << "PM";
    QTest::newRow("Enter in the year box") << "enter" << amPm << 0 << "AM";
    QTest::newRow("Alt+O") << "alt" << amPm << 1 << "PM";
    QTest::newRow("blank period") << "click" << QStringList{QStringLiteral("  ")} << 0 << "";
    QTest::newRow("period with blanks kept") << "click" << QStringList{QStringLiteral(" PM ")} << 0 << " PM ";
    QTest::newRow("no selection") << "click" << amPm << -1 << "";
    QTest::newRow("no items") << "click" << QStringList() << -1 << "";
}

void TstFrmHVCalendar::confirm()
{
    QFETCH(QString, how);
    QFETCH(QStringList, periods);
    QFETCH(int, periodIndex);
    QFETCH(QString, period);

    fillLists(dlg, periods, periodIndex);
    // The lists are read whether they are shown or not.
    dlg->List3()->hide();
    const bool closed = CalendarTest::runModal(dlg, [&] {
        if (how == QLatin1String("click")) {
            QTest::mouseClick(dlg->cmdAction(0), Qt::LeftButton);
        } else if (how == QLatin1String("enter")) {
            dlg->txtYear()->setFocus();
            QTest::keyClick(dlg->txtYear(), Qt::Key_Return);
        } else {
            activate(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            QTest::keyClick(dlg, Qt::Key_O, Qt::AltModifier);
        }
    });
    dlg->List3()->show();
    QVERIFY(closed);
    QVERIFY(!dlg->isVisible());
    QVERIFY(!dlg->chkCancel()->isChecked());
    QVERIFY(dlg->lastShowConfirmed());
    QCOMPARE(dlg->tHour(), QStringLiteral("10"));
    QCOMPARE(dlg->tMin(), QStringLiteral("15"));
    QCOMPARE(dlg->tPeriod(), period);
    QCOMPARE(dlg->msCal()->date(), pinnedToday);
}

void TstFrmHVCalendar::dismissKeepsEverything_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Alt+C") << "alt";
    QTest::newRow("close box") << "closebox";
    QTest::newRow("close from code") << "close";
}

void TstFrmHVCalendar::dismissKeepsEverything()
{
    QFETCH(QString, how);

    confirmWith(dlg, 2, 3, 0); // 3:45 AM
    QCOMPARE(dlg->tHour(), QStringLiteral("3"));
    dlg->chkCancel()->setChecked(true);

    const bool closed = CalendarTest::runModal(dlg, [&] {
        // The user moves to another month and year and picks another time, then gives up.
        QTest::mouseClick(dlg->cmdMonth(8), Qt::LeftButton);
        dlg->CSYear()->stepUp();
        dlg->List1()->setCurrentIndex(6);
        dlg->List2()->setCurrentIndex(0);
        dlg->List3()->setCurrentIndex(1);
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(dlg->cmdAction(1), Qt::LeftButton);
        } else if (how == QLatin1String("esc")) {
            dlg->txtYear()->setFocus();
            QTest::keyClick(dlg->txtYear(), Qt::Key_Escape);
        } else if (how == QLatin1String("alt")) {
            activate(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            QTest::keyClick(dlg, Qt::Key_C, Qt::AltModifier);
        } else if (how == QLatin1String("closebox")) {
            dlg->windowHandle()->close();
        } else {
            dlg->close();
        }
    });
    QVERIFY(closed);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QVERIFY(dlg->chkCancel()->isChecked());
    QVERIFY(!dlg->lastShowConfirmed());
    QCOMPARE(dlg->tHour(), QStringLiteral("3"));
    QCOMPARE(dlg->tMin(), QStringLiteral("45"));
    QCOMPARE(dlg->tPeriod(), QStringLiteral("AM"));

    // The next show finds the dialog as it was left.
    QDate shown;
    QString shownYear;
    int bold = 0;
    QString hour;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        shown = dlg->msCal()->date();
        shownYear = dlg->txtYear()->Text();
        for (int i = 1; i <= 12; ++i)
            bold += dlg->isMonthBold(i) ? i : 0;
        hour = dlg->List1()->currentText();
        dlg->cmdAction(1)->click();
    }));
    QCOMPARE(shown, QDate(2025, 8, 1));
    QCOMPARE(shownYear, QStringLiteral("2025"));
    QCOMPARE(bold, 8);
    QCOMPARE(hour, QStringLiteral("7"));
}

void TstFrmHVCalendar::enterFollowsFocusedButton()
{
    CalendarTest::setViews(dlg, QDate(2019, 8, 20));
    bool openAfterToday = false;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        dlg->cmdAction(2)->setFocus();
        QTest::keyClick(dlg->cmdAction(2), Qt::Key_Return);
        openAfterToday = dlg->isVisible();
        dlg->cmdAction(1)->setFocus();
        QTest::keyClick(dlg->cmdAction(1), Qt::Key_Enter);
    }));
    QVERIFY(openAfterToday);
    QCOMPARE(dlg->msCal()->date(), pinnedToday);
    QVERIFY(dlg->chkCancel()->isChecked());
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
    Clock::pin(now);
    CalendarTest::setViews(dlg, shown);
    bool stillOpen = false;
    QString why;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        QTest::mouseClick(dlg->cmdAction(2), Qt::LeftButton);
        stillOpen = dlg->isVisible();
        why = CalendarTest::viewsMismatch(dlg);
        dlg->cmdAction(1)->click();
    }));
    QVERIFY(stillOpen);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(dlg->msCal()->date(), expected);
    QCOMPARE(dlg->txtYear()->Text(), QString::number(expected.year()));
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

void TstFrmHVCalendar::doubleClickConfirmsThatDay()
{
    QFETCH(QDate, shown);
    QFETCH(QDate, clicked);

    CalendarTest::setViews(dlg, shown);
    fillLists(dlg, {QStringLiteral("AM"), QStringLiteral("PM")}, 1);
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        CalendarTest::doubleClickAt(dlg->msCal(), dlg->msCal()->dayRect(clicked).center());
    }));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->msCal()->date(), clicked);
    QVERIFY(!dlg->chkCancel()->isChecked());
    QVERIFY(dlg->lastShowConfirmed());
    QCOMPARE(dlg->tHour(), QStringLiteral("10"));
    QCOMPARE(dlg->tPeriod(), QStringLiteral("PM"));
    VERIFY_VIEWS_AGREE(dlg);
}

void TstFrmHVCalendar::closeWhileHiddenDestroysNothing()
{
    QPointer<frmHVCalendar> guard(dlg);
    QVERIFY(!dlg->isVisible());
    QVERIFY(dlg->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QCOMPARE(frmHVCalendar::instance(), dlg);
    QCOMPARE(dlg->msCal()->date(), pinnedToday);
}

void TstFrmHVCalendar::showModalWhileShown()
{
    bool warned = false;
    QVERIFY(CalendarTest::runModal(dlg, [&] {
        QTest::ignoreMessage(QtWarningMsg, "frmHVCalendar::showModal: the dialog is already shown");
        dlg->showModal(); // returns at once
        warned = true;
        dlg->cmdAction(1)->click();
    }));
    QVERIFY(warned);
}

QTEST_MAIN(TstFrmHVCalendar)
#include "tst_frmhvcalendar.moc"
