/*
 * Tests the picker control as a host form meets it: what its properties store, how it keeps to the
 * size of its picture, which mouse input leads to a pick, and whether it survives a host that
 * deletes it or closes the form from a handler. Pickers share one calendar dialog and its cancel
 * flag, so building a picker resets what an earlier pick left behind. Tests that reach the dialog
 * by mouse set up a DialogDriver first and then send the input, because the dialog opens and is
 * answered while that input is still being handled. Clock and event log start afresh for each
 * test.
 */
#include "PickerTestSupport.h"
#include "picker/hvDatePicker_p.h"

#include "about/frmAbout.h"
#include "calendar/MaskedEdit.h"
#include "common/TestSupport.h"
#include "picker/PickerPicture.h"
#include "platform/Automation.h"
#include "platform/ClassTable.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <QWindow>

#include <functional>
#include <utility>

using namespace Kalendo;
using namespace PickerTest;

namespace {
// The surface shows only on a picker that keeps a size larger than its picture.
struct WidePicker : hvDatePicker {
    using hvDatePicker::hvDatePicker;
    // Leaving this empty keeps whatever size the test sets. With the inherited behaviour, which
    // resizeIsUndone checks, a picker set to 60 by 40 would go back to the picture's size and
    // there would be no point beside the picture to click.
    void Resize() override {}
};

using Handler = std::function<void()>;
//! Runs a handler on one of the host's events: the picker's, or its bound text box's change.
using Hook = std::function<void(hvDatePicker *picker, QLineEdit *bound, QObject *context, const Handler &handler)>;
//! The user's input that raises the event, sent through the form's window at \a at.
using Gesture = std::function<void(QWindow *window, QPoint at, const QPointer<QWidget> &form)>;

// Adapts the signals that carry button, shift and position. The inner lambda has to take the four
// arguments as references to match the signal, then drops them, so one plain handler can serve
// these events and the ones without arguments.
template <typename Signal>
Hook onMouseEvent(Signal signal)
{
    return [signal](hvDatePicker *picker, QLineEdit *, QObject *context, const Handler &handler) {
        QObject::connect(picker, signal, context, [handler](short &, short &, float &, float &) { handler(); });
    };
}

template <typename Signal>
Hook onEvent(Signal signal)
{
    return [signal](hvDatePicker *picker, QLineEdit *, QObject *context, const Handler &handler) {
        QObject::connect(picker, signal, context, handler);
    };
}

// textChanged fires only when the text really differs. The test's text box starts empty, so the
// date written by a confirmed pick is what sets the handler off, in the middle of the pick.
const Hook onBoundChange = [](hvDatePicker *, QLineEdit *bound, QObject *context, const Handler &handler) {
    QObject::connect(bound, &QLineEdit::textChanged, context, handler);
};

// The handler may run during the press and take the form with it, and the window belongs to the
// form. The guarded pointer is therefore checked again before the release, which would otherwise
// go to a destroyed window.
const Gesture click = [](QWindow *window, QPoint at, const QPointer<QWidget> &form) {
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    if (form)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
};
const Gesture doubleClick = [](QWindow *window, QPoint at, const QPointer<QWidget> &) {
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
};
const Gesture moveThere = [](QWindow *window, QPoint at, const QPointer<QWidget> &) {
    // From elsewhere: a move to where the pointer already is reaches nobody.
    QTest::mouseMove(window, QPoint(1, 1));
    // This second move is the one that lands on the picker. The handler may destroy the form here,
    // so nothing may touch the window afterwards.
    QTest::mouseMove(window, at);
};
} // namespace

class TstHvDatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void newInstanceDefaults();
    void putStoresValueAndNotifies_data();
    void putStoresValueAndNotifies();
    void putByAutomationConvertsToPropertyType();
    void hostFormSitesPickerAndFitsPicture();
    void resizeIsUndone();
    void classTableCreatesPicker();
    void pictureIsDrawnAtPixelRatio();

    void leftClickOnPictureRaisesEventsThenPicks();
    void clickGatedByButtonAsHandlerLeftIt_data();
    void clickGatedByButtonAsHandlerLeftIt();
    void mouseArgumentsReachHost();
    void surfaceRaisesEventsButNeverPicks();
    void doubleClickRaisesDblClick();
    void hostMayDeleteInItsHandlers_data();
    void hostMayDeleteInItsHandlers();

    void creatingPickerResetsSharedDialog();
    void isCancelledFollowsFlag();
    void showAboutboxOpensAboutDialog();

private:
    // Qt Test runs all tests on one object, so entries would carry over from test to test if
    // init() did not clear them. Tests also add their own "dialog" entry, which puts the dialog in
    // order with the picker's events.
    QStringList log;
    // onDown receives the Button argument by reference, so a test can change the value the picker
    // goes on with. Left empty, the events are only logged.
    void record(hvDatePicker *picker, std::function<void(short &)> onDown = {});
};

void TstHvDatePicker::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

// Qt Test calls this before every test and again before every data row, so a test that pins
// another time, as creatingPickerResetsSharedDialog does, cannot affect the next one.
void TstHvDatePicker::init()
{
    Clock::pin(QDateTime(QDate(2000, 8, 3), QTime(14, 7)));
    log.clear();
}

void TstHvDatePicker::record(hvDatePicker *picker, std::function<void(short &)> onDown)
{
    // The picker is its own context object, so the connection ends with it and several recorded
    // pickers can come and go within one test. The entry is logged before onDown runs, so the
    // order holds whatever onDown does.
    connect(picker, &hvDatePicker::MouseDown, picker, [this, onDown](short &b, short &, float &, float &) {
        log << QStringLiteral("MouseDown");
        if (onDown)
            onDown(b);
    });
    connect(picker, &hvDatePicker::MouseUp, picker, [this](short &, short &, float &, float &) { log << QStringLiteral("MouseUp"); });
    connect(picker, &hvDatePicker::Click, picker, [this] { log << QStringLiteral("Click"); });
    connect(picker, &hvDatePicker::DblClick, picker, [this] { log << QStringLiteral("DblClick"); });
}

void TstHvDatePicker::newInstanceDefaults()
{
    hvDatePicker picker;
    QVERIFY(!picker.ctlItem().isValid());
    QCOMPARE(picker.Caption(), QString());
    QCOMPARE(picker.TimeFormat(), QString());
    QCOMPARE(picker.sCustom(), QString());
    QCOMPARE(picker.hvFormat(), int(hvDatePicker::SmallDate));
    QCOMPARE(picker.UseTime(), false);
    QCOMPARE(PickerAccess::StartDate(picker), QString());
    QCOMPARE(picker.ParentForm(), nullptr);
    // The flag is asked for without naming a picker, because it belongs to the shared dialog. It
    // must read as cancelled before any pick, or a host could take an unanswered dialog for a
    // confirmed one.
    QVERIFY(PickerAccess::IsCancelled());
}

void TstHvDatePicker::putStoresValueAndNotifies_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("Caption blank") << QByteArray("Caption") << QVariant(QStringLiteral("   "));
    QTest::newRow("ctlItem text") << QByteArray("ctlItem") << QVariant(QStringLiteral("txtDate "));
    QTest::newRow("ctlItem number") << QByteArray("ctlItem") << Value::longValue(5);
    QTest::newRow("ctlItem empty") << QByteArray("ctlItem") << QVariant();
    QTest::newRow("hvFormat 7") << QByteArray("hvFormat") << QVariant(7);
    QTest::newRow("hvFormat max") << QByteArray("hvFormat") << QVariant(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int: negating that literal would
    // give a wider type, and the variant would then hold something other than an int.
    QTest::newRow("hvFormat min") << QByteArray("hvFormat") << QVariant(int(-2147483647 - 1));
    QTest::newRow("sCustom") << QByteArray("sCustom") << QVariant(QStringLiteral("yyyy-mm-dd"));
    QTest::newRow("UseTime") << QByteArray("UseTime") << QVariant(true);
    QTest::newRow("TimeFormat any text") << QByteArray("TimeFormat") << QVariant(QStringLiteral(" 0.0x"));
}

void TstHvDatePicker::putStoresValueAndNotifies()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    hvDatePicker picker;
    QSignalSpy changed(&picker, &hvDatePicker::PropertyChanged);
    // setProperty returns true only for a declared property that accepts the value. For a misspelt
    // name Qt would quietly add a dynamic property and return false, so this check also guards the
    // names in the table.
    QVERIFY(picker.setProperty(property, value));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString::fromLatin1(property));
    const QVariant stored = picker.property(property);
    if (property == "ctlItem")
        QCOMPARE(stored, value); // the variant itself, type included
    else if (property == "hvFormat")
        QCOMPARE(stored.toInt(), value.toInt()); // as text an enumeration value outside hvDateType is empty
    else
        QCOMPARE(stored.toString(), value.toString());
}

// Automation finds a property whatever the case of its name and converts the value to the
// property's own type: the integer 1 becomes the text "1", the text "7" becomes the number 7, and
// -1 becomes true.
void TstHvDatePicker::putByAutomationConvertsToPropertyType()
{
    hvDatePicker picker;
    Automation::setProperty(&picker, QStringLiteral("TIMEFORMAT"), Value::integer(1));
    QCOMPARE(picker.TimeFormat(), QStringLiteral("1"));
    Automation::setProperty(&picker, QStringLiteral("hvformat"), Value::text(QStringLiteral("7")));
    QCOMPARE(picker.hvFormat(), 7);
    Automation::setProperty(&picker, QStringLiteral("hvFormat"), Value::longValue(2147483647));
    QCOMPARE(Value::toLong(Automation::getProperty(&picker, QStringLiteral("hvFormat"))), 2147483647);
    Automation::setProperty(&picker, QStringLiteral("UseTime"), Value::integer(-1));
    QCOMPARE(picker.UseTime(), true);
    QWidget form;
    Automation::setProperty(&picker, QStringLiteral("ParentForm"), Value::object(&form));
    QCOMPARE(picker.ParentForm(), &form);
}

void TstHvDatePicker::hostFormSitesPickerAndFitsPicture()
{
    HostForm host;
    hvDatePicker *picker = host.picker;
    QCOMPARE(picker->ParentForm(), &host.form);
    // Siting the picker sets ParentForm without announcing it, unlike a property put, which
    // putStoresValueAndNotifies expects to notify exactly once.
    QVERIFY(!host.changes.contains(QStringLiteral("ParentForm")));
    const QSize twips(Desktop::twipsToPixelsX(360), Desktop::twipsToPixelsY(330));
    QCOMPARE(PickerAccess::picCalRect(), QRect(QPoint(0, 0), twips));
    QCOMPARE(picker->size(), twips);
    // The picture is painted by the picker itself: one widget, nothing of it among the form's controls.
    QVERIFY(picker->findChildren<QWidget *>().isEmpty());
    QCOMPARE(Forms::controls(&host.form).size(), 3);
    // The picture on the window colour.
    const QImage shown = picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The image is made in device pixels and then given the same ratio as the grab, so drawing at
    // 0, 0 covers the same area. At ratio 2, a picker of 24 by 22 gives 48 by 44 pixels here. The
    // fill comes first because it shows through wherever the picture is transparent.
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    expected.fill(picker->palette().color(QPalette::Window));
    {
        // The inner block ends the painter before the image is compared, as an image should not be
        // read while it is still being painted on.
        QPainter painter(&expected);
        painter.drawPixmap(0, 0, pickerPicture(twips, shown.devicePixelRatio()));
    }
    QCOMPARE(shown, expected);
}

// Both ways of changing the size are tried, Qt's own resize and the Width property through
// automation, since a host can use either. Each must end at the size the picker had when it was
// sited.
void TstHvDatePicker::resizeIsUndone()
{
    HostForm host;
    const QSize fitted = host.picker->size();
    host.picker->resize(200, 150);
    QCOMPARE(host.picker->size(), fitted);
    Automation::setProperty(host.picker, QStringLiteral("Width"), Value::single(3000));
    QCOMPARE(host.picker->size(), fitted);
}

void TstHvDatePicker::classTableCreatesPicker()
{
    QWidget form;
    QWidget *created = nullptr;
    {
        // The scope has to be open while the control is constructed, since that is what marks it
        // as made by a container. The mark is read after the scope has closed, so it must stay
        // with the control. The lookup ignores case, while classNameOf returns the registered
        // spelling.
        UserControl::ContainerScope scope;
        created = ClassTable::create(QStringLiteral("kalendo.HVDATEPICKER"), &form);
    }
    auto picker = qobject_cast<hvDatePicker *>(created);
    QVERIFY(picker);
    QVERIFY(picker->createdByContainer());
    QCOMPARE(ClassTable::classNameOf(picker), QStringLiteral("Kalendo.hvDatePicker"));
}

void TstHvDatePicker::pictureIsDrawnAtPixelRatio()
{
    const QPixmap one = pickerPicture();
    QCOMPARE(one.size(), QSize(24, 22));
    const QPixmap two = pickerPicture(PickerPictureSize, 2.0);
    QCOMPARE(two.size(), QSize(48, 44));
    QCOMPARE(two.deviceIndependentSize(), QSizeF(24, 22));
    // Same picture, each pixel doubled: nothing smeared at the edges.
    const QImage a = one.toImage(), b = two.toImage();
    // Compares the lower right pixel of each doubled 2 by 2 block with its source pixel. The last
    // one, x 23 and y 21, maps to 47, 43, the far corner of the 48 by 44 image, where a smeared
    // edge would show.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 24; ++x)
            QCOMPARE(b.pixel(2 * x + 1, 2 * y + 1), a.pixel(x, y));
    QCOMPARE(QColor(a.pixel(10, 4)), QColor(Qt::red)); // the header band
    QVERIFY(!pickerIcon().isNull());
}

void TstHvDatePicker::leftClickOnPictureRaisesEventsThenPicks()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    record(host.picker);
    {
        DialogDriver driver([this](frmHVCalendar *d) {
            log << QStringLiteral("dialog");
            // Button 1 closes the dialog as cancelled, so nothing is written and the log holds
            // only the order of events. The "dialog" entry must come last: the host sees Click
            // before the calendar opens.
            cmdAction(d, 1)->click();
        });
        QTest::mouseClick(host.picker, Qt::LeftButton);
        QVERIFY(!driver.leftOpen);
    }
    QCOMPARE(log, QStringList({"MouseDown", "MouseUp", "Click", "dialog"}));
    QVERIFY(boxes.calls.isEmpty());
}

// The value left in Button by the MouseDown handler decides, not the physical button. For "right
// made left" the press arrives as 2, the handler sets 1, and Click and the dialog follow. For
// "left made none" the 1 becomes 0 and the log stops at MouseUp.
void TstHvDatePicker::clickGatedByButtonAsHandlerLeftIt_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("handlerSets"); // -1: the handler leaves Button alone
    QTest::addColumn<bool>("picks");

    QTest::newRow("left") << int(Qt::LeftButton) << -1 << true;
    QTest::newRow("right") << int(Qt::RightButton) << -1 << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << -1 << false;
    QTest::newRow("right made left") << int(Qt::RightButton) << 1 << true;
    QTest::newRow("left made none") << int(Qt::LeftButton) << 0 << false;
    QTest::newRow("left made right") << int(Qt::LeftButton) << 2 << false;
}

void TstHvDatePicker::clickGatedByButtonAsHandlerLeftIt()
{
    QFETCH(int, button);
    QFETCH(int, handlerSets);
    QFETCH(bool, picks);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    record(host.picker, [handlerSets](short &b) {
        if (handlerSets >= 0)
            b = short(handlerSets);
    });
    bool shown = false;
    {
        DialogDriver driver([&shown](frmHVCalendar *d) {
            shown = true;
            cmdAction(d, 1)->click();
        });
        QTest::mouseClick(host.picker, Qt::MouseButton(button));
    }
    QCOMPARE(shown, picks);
    QStringList expected{"MouseDown", "MouseUp"};
    if (picks)
        expected << "Click";
    QCOMPARE(log, expected);
}

void TstHvDatePicker::mouseArgumentsReachHost()
{
    HostForm host;
    // The starting values cannot come from a real press, so a handler that was never called fails
    // the comparisons below.
    short button = -9, shift = -9;
    float x = -1, y = -1;
    connect(host.picker, &hvDatePicker::MouseDown, this, [&](short &b, short &s, float &px, float &py) {
        button = b;
        shift = s;
        x = px;
        y = py;
        b = 0; // keeps the click from picking
    });
    QTest::mousePress(host.picker, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(4, 6));
    QTest::mouseRelease(host.picker, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(4, 6));
    QCOMPARE(button, short(2));
    // Shift counts 1 and Ctrl counts 2, so both together give 3. The right button arrives as 2,
    // not as Qt's own flag type, and the position arrives in twips rather than pixels.
    QCOMPARE(shift, short(3));
    QCOMPARE(x, float(Desktop::pixelsToTwipsX(4)));
    QCOMPARE(y, float(Desktop::pixelsToTwipsY(6)));
}

void TstHvDatePicker::surfaceRaisesEventsButNeverPicks()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    auto *wide = new WidePicker(&host.form);
    wide->setGeometry(140, 40, 60, 40);
    wide->setProperty("ctlItem", QStringLiteral("txtDate"));
    wide->show();
    record(wide);
    const QPoint beside(50, 30);
    // Guards the test's own premise: if the picture ever grew to cover this point, the click would
    // fall on it and the test would no longer say anything about the surface.
    QVERIFY(!PickerAccess::picCalRect().contains(beside));
    bool shown = false;
    {
        DialogDriver driver([&shown](frmHVCalendar *d) {
            shown = true;
            cmdAction(d, 1)->click();
        });
        QTest::mouseClick(wide, Qt::LeftButton, {}, beside);
    }
    QVERIFY(!shown);
    QCOMPARE(log, QStringList({"MouseDown", "MouseUp", "Click"}));
    // The earlier click's entries are dropped so that DblClick can only come from the next line.
    // The check uses contains because a double click also sends ordinary presses and releases.
    log.clear();
    QTest::mouseDClick(wide, Qt::LeftButton, {}, beside);
    QVERIFY(log.contains(QStringLiteral("DblClick")));
}

void TstHvDatePicker::doubleClickRaisesDblClick()
{
    HostForm host;
    host.picker->setProperty("ctlItem", QVariant()); // a pick would only report the missing control
    KalendoTest::MessageBoxRecorder boxes;
    record(host.picker);
    QTest::mouseDClick(host.picker, Qt::RightButton);
    QVERIFY(log.contains(QStringLiteral("DblClick")));
}

// The loop gives 20 rows: five events, each on the picture and beside it, each deleting the picker
// or closing the form. The last two rows cover the change of the bound text box, which happens
// only when a pick is confirmed and so only on the picture.
void TstHvDatePicker::hostMayDeleteInItsHandlers_data()
{
    QTest::addColumn<Hook>("hook");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<bool>("onPicture");
    QTest::addColumn<bool>("wholeForm"); // false: delete the picker; true: close a form that deletes itself

    const struct {
        const char *name;
        Hook hook;
        Gesture gesture;
    } events[] = {
        {"MouseDown", onMouseEvent(&hvDatePicker::MouseDown), click},
        {"MouseUp", onMouseEvent(&hvDatePicker::MouseUp), click},
        {"MouseMove", onMouseEvent(&hvDatePicker::MouseMove), moveThere},
        {"Click", onEvent(&hvDatePicker::Click), click},
        {"DblClick", onEvent(&hvDatePicker::DblClick), doubleClick},
    };
    for (const auto &event : events) {
        for (bool onPicture : {true, false}) {
            const char *where = onPicture ? "picture" : "surface";
            QTest::addRow("%s on %s, picker deleted", event.name, where) << event.hook << event.gesture << onPicture
                                                                         << false;
            QTest::addRow("%s on %s, form closed", event.name, where) << event.hook << event.gesture << onPicture
                                                                      << true;
        }
    }
    QTest::newRow("bound control's change, picker deleted") << onBoundChange << click << true << false;
    QTest::newRow("bound control's change, form closed") << onBoundChange << click << true << true;
}

void TstHvDatePicker::hostMayDeleteInItsHandlers()
{
    QFETCH(Hook, hook);
    QFETCH(Gesture, gesture);
    QFETCH(bool, onPicture);
    QFETCH(bool, wholeForm);
    KalendoTest::MessageBoxRecorder boxes;
    // The form lives on the heap because it may delete itself when closed. The guarded pointers to
    // form and picker turn null on deletion, which is how the test learns that each is gone.
    QPointer<QWidget> form = new QWidget;
    form->setAttribute(Qt::WA_DeleteOnClose, wholeForm);
    auto *txtDate = new QLineEdit(form);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    QPointer<hvDatePicker> picker = new WidePicker(form);
    picker->setProperty("ctlItem", QStringLiteral("txtDate"));
    picker->setGeometry(140, 10, 60, 40);
    form->resize(300, 100);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    auto handler = [&] {
        if (wholeForm)
            form->close();
        else
            delete picker.data();
    };
    // One gesture can raise the same event more than once, as the two moves in moveThere may. A
    // second run would call close through a pointer that may already be null, so only the first
    // one acts.
    auto once = [handler, done = false]() mutable {
        if (!std::exchange(done, true))
            handler();
    };
    hook(picker, txtDate, this, once);

    // Through the window, as the user's input arrives, so that Qt's own handling after the picker runs too.
    QWindow *window = form->windowHandle();
    // The far corner, 59, 39 in a picker of 60 by 40, lies beside the picture, while 5, 5 lies on
    // it. The comparison below confirms both before the gesture relies on them.
    const QPoint local = onPicture ? QPoint(5, 5) : QPoint(picker->width() - 1, picker->height() - 1);
    QCOMPARE(PickerAccess::picCalRect().contains(local), onPicture);
    const QPoint at = picker->mapTo(form, local);
    {
        // Button 0 confirms the pick, so the date is written and the bound control's change is
        // raised. In rows where the handler acts earlier or the point is on the surface, the
        // dialog may never open and the driver has nothing to answer.
        DialogDriver driver([](frmHVCalendar *d) { cmdAction(d, 0)->click(); });
        gesture(window, at, form);
    }
    // A form that deletes itself on close goes through the event loop, so the test waits for it. A
    // deleted picker is gone at once and can be checked directly.
    if (wholeForm)
        QTRY_VERIFY(!form);
    else
        QVERIFY(!picker);
    QVERIFY(!frmHVCalendar::instance()->isVisible());
    QVERIFY(boxes.calls.isEmpty());
    // Frees the form in the rows that deleted only the picker. Where the form has already gone the
    // pointer is null, and deleting null does nothing.
    delete form.data();
}

void TstHvDatePicker::creatingPickerResetsSharedDialog()
{
    HostForm host;
    frmHVCalendar *d = dialog();
    // An earlier pick left the dialog elsewhere, confirmed.
    txtYear(d)->setTextValue(QStringLiteral("1957"));
    d->showDate(QDate(1957, 3, 14));
    chkCancel(d)->setChecked(false);

    // The clock has to move before the second picker is built, because construction is what sets
    // the dialog to today. Year, month and day all differ from both 1957 and the date pinned by
    // init(), so leftovers from either would show.
    Clock::pin(QDateTime(QDate(2003, 11, 22), QTime(9, 0)));
    hvDatePicker second;
    QCOMPARE(txtYear(d)->Text(), QStringLiteral("2003"));
    QCOMPARE(msCal(d)->date(), QDate(2003, 11, 22));
    // Counting the bold buttons catches a month left bold from before: checking November alone
    // would pass even if March were still bold as well.
    int bold = 0;
    for (int m = 1; m <= 12; ++m)
        bold += cmdMonth(d, m)->font().bold() ? 1 : 0;
    QCOMPARE(bold, 1);
    QVERIFY(cmdMonth(d, 11)->font().bold());
    QVERIFY(chkCancel(d)->isChecked());
    QVERIFY(!d->isVisible());
}

// Confirmed, cancelled and confirmed again, the flag must change each time, so it cannot simply
// stick at its last true or false. Building another picker then sets it back to cancelled,
// although the last pick was confirmed.
void TstHvDatePicker::isCancelledFollowsFlag()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    QVERIFY(PickerAccess::IsCancelled());
    pick(host.picker, okOn(QDate(2000, 8, 3)));
    QVERIFY(!PickerAccess::IsCancelled());
    pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
    QVERIFY(PickerAccess::IsCancelled());
    pick(host.picker, okOn(QDate(2000, 8, 4)));
    QVERIFY(!PickerAccess::IsCancelled());
    hvDatePicker another(&host.form);
    QVERIFY(PickerAccess::IsCancelled());
    QVERIFY(boxes.calls.isEmpty());
}

void TstHvDatePicker::showAboutboxOpensAboutDialog()
{
    HostForm host;
    QString title;
    // Queued before the call because ShowAboutbox does not return until its modal dialog closes,
    // so code placed after it could not press OK.
    KalendoTest::later([&title] {
        QWidget *modal = KalendoTest::waitForModal();
        if (auto about = qobject_cast<frmAbout *>(modal)) {
            title = about->windowTitle();
            about->cmdOK()->click();
        } else if (modal) {
            // Some other modal window is hidden so that the call can return. The title then stays
            // empty and the test fails at the title check instead of hanging.
            modal->hide();
        }
    });
    QVERIFY(QMetaObject::invokeMethod(host.picker, "ShowAboutbox"));
    QVERIFY(title.startsWith(QStringLiteral("About")));
    // Unloaded when closed: nothing of it stays behind.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<frmAbout *>(w));
}

QTEST_MAIN(TstHvDatePicker)
#include "tst_hvDatePicker.moc"
