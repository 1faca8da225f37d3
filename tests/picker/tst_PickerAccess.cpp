// The picker without a mouse: focus and keys, and what a screen reader is told and can do.
#include "PickerTestSupport.h"
#include "picker/hvDatePicker_p.h"

#include "common/TestSupport.h"
#include "picker/PickerPicture.h"
#include "platform/Clock.h"

#include <QAccessible>
#include <QDialog>
#include <QSignalSpy>
#include <QtTest>

using namespace Kalendo;
using namespace PickerTest;

// Plays a keyboard user and a screen reader against an hvDatePicker on a small host form, and
// checks which of their actions open the dialog and write a date. A DialogDriver is set up before
// the triggering key or action and answers the dialog when it comes up; the bound box, the signals
// and the recorded message boxes are compared afterwards. recordMouse ties the picker's mouse
// signals to mouseLog, which init empties before each test and data row, so an empty log speaks
// for the current one.
class TstPickerAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void focusFrameOnlyFromKeyboard();
    void keysPickWithoutMouseEvents_data();
    void keysPickWithoutMouseEvents();
    void enterIsTheHostFormsDefaultButton();
    void accessibleButtonNamesItself();
    void pressActionPicksQueued();

private:
    QStringList mouseLog;
    void recordMouse(hvDatePicker *picker);
};

void TstPickerAccess::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

void TstPickerAccess::init()
{
    // A fixed clock keeps the run independent of the real date; the dates picked below, in 2003,
    // differ from it on purpose, so a pick of today could not pass for them.
    Clock::pin(QDateTime(QDate(2001, 1, 15), QTime(10, 0)));
    mouseLog.clear();
}

void TstPickerAccess::recordMouse(hvDatePicker *picker)
{
    auto note = [this](const char *what) {
        // The returned lambda outlives this call and keeps a bare pointer, which holds because
        // note is called with string literals.
        return [this, what](short &, short &, float &, float &) { mouseLog << QString::fromLatin1(what); };
    };
    connect(picker, &hvDatePicker::MouseDown, picker, note("MouseDown"));
    connect(picker, &hvDatePicker::MouseUp, picker, note("MouseUp"));
    connect(picker, &hvDatePicker::Click, picker, [this] { mouseLog << QStringLiteral("Click"); });
}

void TstPickerAccess::focusFrameOnlyFromKeyboard()
{
    HostForm host;
    host.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.form));
    // Taken before Tab reaches the picker: both later image comparisons are made against it.
    const QImage plain = host.picker->grab().toImage();

    host.txtDate->setFocus();
    // A real Tab key, so the focus arrives with the keyboard's reason rather than by a plain
    // setFocus.
    QTest::keyClick(host.txtDate, Qt::Key_Tab);
    QVERIFY(host.picker->hasFocus());
    QVERIFY(PickerAccess::showsFocusFrame(*host.picker));
    QVERIFY(host.picker->grab().toImage() != plain);

    host.txtDate->setFocus();
    QVERIFY(!PickerAccess::showsFocusFrame(*host.picker));
    // A right-button press takes the focus like a left one and picks nothing.
    QTest::mouseClick(host.picker, Qt::RightButton);
    QVERIFY(host.picker->hasFocus());
    QVERIFY(!PickerAccess::showsFocusFrame(*host.picker));
    QCOMPARE(host.picker->grab().toImage(), plain);
}

void TstPickerAccess::keysPickWithoutMouseEvents_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("picks");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
    // The rows that pick nothing are near misses: Down without Alt, Space with Ctrl, F4 with Alt.
    // A check of the key without its modifiers would fail here.
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << false;
    QTest::newRow("a") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
}

void TstPickerAccess::keysPickWithoutMouseEvents()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, picks);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    recordMouse(host.picker);
    host.picker->setFocus(Qt::TabFocusReason);
    Seen seen;
    {
        DialogDriver driver(okOn(QDate(2003, 4, 5)));
        QTest::keyClick(host.picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Copied out before the driver goes, and with no wait in between: a pick started by a key
        // has to be finished when keyClick returns.
        seen = driver.seen;
    }
    QCOMPARE(seen.shown, picks);
    QCOMPARE(host.txtDate->text(), picks ? QStringLiteral("04/05/2003") : QString());
    QVERIFY(mouseLog.isEmpty());
    QVERIFY(boxes.calls.isEmpty());
}

void TstPickerAccess::enterIsTheHostFormsDefaultButton()
{
    // A QDialog instead of HostForm, because it is QDialog that turns Enter into a click on its
    // default button when the focused widget leaves the key alone.
    QDialog form;
    auto *txtDate = new QLineEdit(&form);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), &form);
    exit->setDefault(true);
    exit->move(0, 40);
    auto *picker = new hvDatePicker(&form);
    picker->move(150, 0);
    picker->setCtlItem(QStringLiteral("txtDate"));
    QSignalSpy clicked(exit, &QPushButton::clicked);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    picker->setFocus(Qt::TabFocusReason);
    bool shown = false;
    {
        // Should the picker take Enter after all, the driver notes it and clicks the second action
        // button instead of leaving the dialog waiting.
        DialogDriver driver([&shown](frmHVCalendar *d) {
            shown = true;
            cmdAction(d, 1)->click();
        });
        QTest::keyClick(picker, Qt::Key_Return);
    }
    QVERIFY(!shown);
    QCOMPARE(clicked.count(), 1);
}

void TstPickerAccess::accessibleButtonNamesItself()
{
    HostForm host;
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(host.picker);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Choose a date"));
    QVERIFY(button->state().focusable);
    QCOMPARE(button->childCount(), 0);
    // The bound control by its name, or by the name a screen reader knows it by.
    QVERIFY2(button->text(QAccessible::Description).contains(QStringLiteral("txtDate")),
             qPrintable(button->text(QAccessible::Description)));
    // The interface was fetched earlier, so the changed name has to be read from the widget at
    // each query, not kept from the first one.
    host.txtDate->setAccessibleName(QStringLiteral("Date of birth"));
    QVERIFY(button->text(QAccessible::Description).contains(QStringLiteral("Date of birth")));
    host.picker->setAccessibleName(QStringLiteral("Choose the birthday"));
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Choose the birthday"));
    QVERIFY(button->actionInterface());
    QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TstPickerAccess::pressActionPicksQueued()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    recordMouse(host.picker);
    QSignalSpy picked(host.picker, &hvDatePicker::picked);
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(host.picker)->actionInterface();
    // Lives until the end of the test, unlike the block in the key test, since the dialog opens
    // later, inside the wait below.
    DialogDriver driver(okOn(QDate(2003, 4, 5)));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The call came back before the dialog was shown.
    QVERIFY(!driver.seen.shown);
    // Waiting runs the event loop: the queued press opens the dialog, the driver confirms April 5,
    // and picked ends the wait.
    QVERIFY(picked.wait(5000));
    QVERIFY(driver.seen.shown);
    QCOMPARE(host.txtDate->text(), QStringLiteral("04/05/2003"));
    QVERIFY(mouseLog.isEmpty());
}

QTEST_MAIN(TstPickerAccess)
#include "tst_PickerAccess.moc"
