/*
 * Puts an hvDatePicker on a small host form, runs whole picks through its dialog and checks what
 * each leaves behind: the text of the bound control, StartDate, the picked signal, lastPick and
 * the message boxes. Most tests call pick() with an action that plays the user while the dialog is
 * up; the Seen it returns tells whether the dialog showed and what it displayed. The dialog is
 * shared by successive picks and keeps its date between them, so tests about where it opens first
 * run a pick to put it on a known day. Message boxes are recorded and compared as text.
 */
#include "PickerTestSupport.h"
#include "picker/hvDatePicker_p.h"

#include "calendar/MaskedEdit.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PlatformError.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Kalendo;
using namespace PickerTest;

namespace {
// Differs in day, month and year from the today that init() pins, so a result taken from the clock
// can't pass for the picked date.
const QDate Aug3(2000, 8, 3);
// Compared as a whole, so the two blanks after the colon and the CR LF before the description are
// part of the expected text.
const QString NoControl = QStringLiteral("Error:  -2147220990\r\nNo object has been associated with the Control.");

// Index 1 of cmdAction ends the pick without a write; index 0 is the button that confirms, as
// enterConfirms() uses it.
const DialogAction cancelButton = [](frmHVCalendar *d) { QTest::mouseClick(cmdAction(d, 1), Qt::LeftButton); };
const DialogAction escKey = [](frmHVCalendar *d) { QTest::keyClick(d, Qt::Key_Escape); };
const DialogAction closeFromCode = [](frmHVCalendar *d) { d->close(); };

//! Sets a picker up for a row before its pick.
using PickerSetup = std::function<void(hvDatePicker *)>;
}

// Qt Test runs these slots in the order declared, and a slot with a _data partner once per row.
// The class holds no members, so what carries over from one test to the next is the shared dialog
// and other process-wide state.
class TstPick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void okWritesDateInStyle_data();
    void okWritesDateInStyle();
    void formatResultAppendsTime_data();
    void formatResultAppendsTime();
    void boundControlFoundByNameIgnoringCase_data();
    void boundControlFoundByNameIgnoringCase();
    void unsetParentFormReportsObjectNotSet();
    void boundControlWithoutTextFailsAfterDialog();
    void dropDownListAsBoundControl_data();
    void dropDownListAsBoundControl();
    void blankCaptionGetsFallback();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void enterConfirms();
    void doubleClickOnDayConfirmsThatDay();
    void nextPickOpensOnLastDate();
    void hostShowReturnsAfterFailureWithoutError();
    void showSitesPickerOfHiddenForm();

    void pickedOnceAfterTheTextIsWritten_data();
    void pickedOnceAfterTheTextIsWritten();
    void nothingPickedWithoutConfirmedWrite_data();
    void nothingPickedWithoutConfirmedWrite();
    void hvFormatIsTheEnumerationAndKeepsAnyValue();
    void opensOnTheTypedDate_data();
    void opensOnTheTypedDate();
};

void TstPick::initTestCase()
{
    // The expected texts spell English month names and AM/PM, so the result must not depend on the
    // locale of the machine.
    KalendoTest::useLocale("en_US");
}

// Runs before each data row as well as before each plain test, so no row inherits a clock moved by
// another.
void TstPick::init()
{
    // Today is not the date picked, so a write of "today" shows up as a fault.
    Clock::pin(QDateTime(QDate(2001, 1, 15), QTime(10, 0)));
}

// Styles 0 to 3 each have a layout. A number outside them, such as 7 or -1, isn't refused: the
// pick goes through and writes an empty text.
void TstPick::okWritesDateInStyle_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("expected");

    QTest::newRow("SmallDate") << 0 << QString() << "08/03/2000";
    QTest::newRow("MedDate") << 1 << QString() << "Aug 03, 2000";
    QTest::newRow("LongDate") << 2 << QString() << "August 03, 2000";
    // In these patterns mm in lower case is the month, unlike in Qt's own formats, and the row
    // below shows that capitals mean the same.
    QTest::newRow("Custom") << 3 << "yyyy-mm-dd" << "2000-08-03";
    QTest::newRow("Custom upper case") << 3 << "YYYY/MM/DD" << "2000/08/03";
    // An empty custom pattern falls back to the general date of the day at midnight. The expected
    // text comes from DateFormat itself, so the row checks which format is chosen and not how it
    // looks.
    QTest::newRow("Custom empty") << 3 << QString()
                                  << DateFormat::generalDate(QDateTime(Aug3, QTime(0, 0)));
    QTest::newRow("style 7") << 7 << QString() << "";
    QTest::newRow("style -1") << -1 << QString() << "";
}

// Sets style and pattern by property name, as a form description would, then confirms 3 August
// 2000.
void TstPick::okWritesDateInStyle()
{
    QFETCH(int, format);
    QFETCH(QString, custom);
    QFETCH(QString, expected);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    // For styles 7 and -1 the expected text is empty, so the box must start with something in it,
    // or a missing write would look like a correct one.
    host.txtDate->setText(QStringLiteral("before"));
    host.picker->setProperty("hvFormat", format);
    host.picker->setProperty("sCustom", custom);
    // Drops what the setup recorded, so a StartDate found in the list below can come only from the
    // pick.
    host.changes.clear();

    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(seen.shown);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(host.txtDate->text(), expected);
    // StartDate holds the text as written, not a date value, so it is empty as well for an unknown
    // style.
    QCOMPARE(PickerAccess::StartDate(*host.picker), expected);
    QVERIFY(host.changes.contains(QStringLiteral("StartDate")));
    // The flag is read without naming a picker: it tells how the latest pick ended, whichever
    // picker ran it.
    QVERIFY(!PickerAccess::IsCancelled());
}

// The time follows the date after one blank. That blank stays when the date part is empty, which
// is why style 7 yields " 3:05 PM" with a leading blank.
void TstPick::formatResultAppendsTime_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("expected");

    QTest::newRow("MedDate with time") << 1 << true << "Aug 03, 2000 3:05 PM";
    QTest::newRow("MedDate without time") << 1 << false << "Aug 03, 2000";
    QTest::newRow("style 7 with time") << 7 << true << " 3:05 PM";
}

// Calls the formatting step directly, with neither host form nor dialog. The time text is passed
// in both cases, so it is useTime alone that decides whether it shows up.
void TstPick::formatResultAppendsTime()
{
    QFETCH(int, format);
    QFETCH(bool, useTime);
    QFETCH(QString, expected);
    hvDatePicker picker;
    picker.setHvFormat(format);
    picker.setUseTime(useTime);
    QCOMPARE(PickerAccess::FormatResult(picker, Aug3, QStringLiteral("3:05 PM")), expected);
}

// A name matches whatever its case, but blanks around it count: "TXTDATE" finds txtDate and
// "txtDate " doesn't. An unset value, an empty text and the number 0 name no control either.
void TstPick::boundControlFoundByNameIgnoringCase_data()
{
    QTest::addColumn<QVariant>("ctlItem");
    QTest::addColumn<bool>("found");

    QTest::newRow("exact") << QVariant(QStringLiteral("txtDate")) << true;
    QTest::newRow("capitals") << QVariant(QStringLiteral("TXTDATE")) << true;
    QTest::newRow("trailing blank") << QVariant(QStringLiteral("txtDate ")) << false;
    QTest::newRow("leading blank") << QVariant(QStringLiteral(" txtDate")) << false;
    QTest::newRow("no such control") << QVariant(QStringLiteral("txtOther")) << false;
    QTest::newRow("unset") << QVariant() << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
    QTest::newRow("number 0") << Value::integer(0) << false;
}

// The control is looked up before the dialog opens, so found also says whether the dialog appears
// at all.
void TstPick::boundControlFoundByNameIgnoringCase()
{
    QFETCH(QVariant, ctlItem);
    QFETCH(bool, found);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    host.picker->setProperty("ctlItem", ctlItem);
    // Style 1 gives "Aug 03, 2000", a text that the default style can't produce, so the check
    // below also shows that the setting took effect.
    host.picker->setProperty("hvFormat", 1);

    const Seen seen = pick(host.picker, okOn(Aug3));
    QCOMPARE(seen.shown, found);
    if (found) {
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(host.txtDate->text(), QStringLiteral("Aug 03, 2000"));
        return;
    }
    // A failed lookup gives exactly one box, with an OK button and no icon, and leaves both the
    // text and StartDate as they were.
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, NoControl);
    QCOMPARE(boxes.calls[0].buttons, int(Desktop::OkOnly));
    QCOMPARE(boxes.calls[0].icon, int(Desktop::NoIcon));
    QCOMPARE(boxes.calls[0].title, QStringLiteral("Kalendo"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("before"));
    QCOMPARE(PickerAccess::StartDate(*host.picker), QString());
}

// A parent form explicitly set to null stops the pick before the dialog opens. Compare
// showSitesPickerOfHiddenForm(), where the parent form is also null at first but Show() finds it.
void TstPick::unsetParentFormReportsObjectNotSet()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setParentForm(nullptr);
    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(!seen.shown);
    QCOMPARE(boxes.calls.size(), 1);
    // The message is the error number, a CR LF and the standard description of that number.
    QCOMPARE(boxes.calls[0].text, QStringLiteral("Error:  %1\r\n").arg(ErrorNumber::ObjectNotSet)
                                      + PlatformError::standardDescription(ErrorNumber::ObjectNotSet));
}

// The label is found by name, so the dialog opens; the failure comes when the confirmed date is to
// be written. StartDate must then stay empty and unannounced, so it may be set only once the
// control has taken the text.
void TstPick::boundControlWithoutTextFailsAfterDialog()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setProperty("ctlItem", QStringLiteral("lblDate"));
    host.changes.clear();
    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(seen.shown);
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, QStringLiteral("Error:  %1\r\n").arg(ErrorNumber::MemberNotFound)
                                      + PlatformError::standardDescription(ErrorNumber::MemberNotFound));
    QCOMPARE(host.lblDate->text(), QStringLiteral("label"));
    QCOMPARE(PickerAccess::StartDate(*host.picker), QString());
    QVERIFY(!host.changes.contains(QStringLiteral("StartDate")));
}

// A drop-down list can take a date only if one of its entries is that very text. Here case
// matters, unlike in the control's name: "AUG 03, 2000" is no match for "Aug 03, 2000" and ends in
// the read-only error.
void TstPick::dropDownListAsBoundControl_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("failure");

    QTest::newRow("an entry") << QStringList{QStringLiteral("Aug 02, 2000"), QStringLiteral("Aug 03, 2000")} << 1
                              << QString();
    QTest::newRow("no such entry") << QStringList{QStringLiteral("Aug 02, 2000")} << 0
                                   << QStringLiteral("Error:  %1\r\n'Text' property is read-only")
                                       .arg(ErrorNumber::ReadOnlyProperty);
    QTest::newRow("other case") << QStringList{QStringLiteral("AUG 03, 2000")} << 0
                                << QStringLiteral("Error:  %1\r\n'Text' property is read-only")
                                       .arg(ErrorNumber::ReadOnlyProperty);
}

void TstPick::dropDownListAsBoundControl()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, failure);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    // Owned by the host form, which makes it a child that can be found by name and deletes it
    // together with the form.
    auto *cboDate = new QComboBox(&host.form);
    cboDate->setObjectName(QStringLiteral("cboDate"));
    // Filling an empty combo box makes entry 0 current. An index of 1 in the first row therefore
    // proves that the pick selected an entry, and 0 in the others that it left the list alone.
    cboDate->addItems(entries);
    host.picker->setHvFormat(hvDatePicker::MedDate);
    host.picker->setProperty("ctlItem", QStringLiteral("cboDate"));
    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(seen.shown);
    QCOMPARE(cboDate->currentIndex(), selected);
    // An empty failure text stands for a pick that must succeed without a message.
    QCOMPARE(boxes.calls.size(), failure.isEmpty() ? 0 : 1);
    if (!failure.isEmpty()) {
        QCOMPARE(boxes.calls[0].text, failure);
        QCOMPARE(PickerAccess::StartDate(*host.picker), QString());
    } else {
        QCOMPARE(PickerAccess::StartDate(*host.picker), QStringLiteral("Aug 03, 2000"));
    }
}

// Three picks on one picker: a caption of blanks, one with blanks around a word, and an empty one.
// The fallback replaces a caption that has nothing but blanks, and it is stored in the property,
// not just shown in the dialog.
void TstPick::blankCaptionGetsFallback()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setProperty("Caption", QStringLiteral("   "));
    host.changes.clear();
    Seen seen = pick(host.picker, okOn(Aug3));
    QCOMPARE(seen.caption, QStringLiteral("Halvane Software"));
    QCOMPARE(host.picker->Caption(), QStringLiteral("Halvane Software"));
    // The caption has to be the first change announced, ahead of whatever the confirmed date
    // changes.
    QCOMPARE(host.changes.first(), QStringLiteral("Caption"));

    host.picker->setProperty("Caption", QStringLiteral(" Choose "));
    seen = pick(host.picker, okOn(Aug3));
    // Blanks around real text are kept; trimming serves only to decide whether the caption is
    // blank.
    QCOMPARE(seen.caption, QStringLiteral(" Choose "));

    // Even a pick that fails keeps the fallback it gave.
    host.picker->setProperty("Caption", QString());
    // Without a bound control the dialog never opens, so this caption can't have been set by
    // showing it.
    host.picker->setProperty("ctlItem", QVariant());
    seen = pick(host.picker, okOn(Aug3));
    QVERIFY(!seen.shown);
    QCOMPARE(host.picker->Caption(), QStringLiteral("Halvane Software"));
}

void TstPick::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<DialogAction>("dismiss");
    QTest::newRow("Cancel") << cancelButton;
    QTest::newRow("Esc") << escKey;
    QTest::newRow("close box") << closeFromCode;
}

// Confirms one pick to give StartDate a value, then dismisses a second one and checks that neither
// text, StartDate nor any other recorded property moved.
void TstPick::closingWithoutOkWritesNothing()
{
    QFETCH(DialogAction, dismiss);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    pick(host.picker, okOn(Aug3));
    const QString start = PickerAccess::StartDate(*host.picker);
    // Differs from what the first pick wrote, so a repeated write of the old date would be noticed
    // too.
    host.txtDate->setText(QStringLiteral("kept"));
    host.changes.clear();

    const QDate moved(1999, 2, 10);
    const Seen seen = pick(host.picker, [&](frmHVCalendar *d) {
        // Moves the dialog off the confirmed date before dismissing it. Otherwise a wrong write
        // would carry the date that StartDate already has.
        d->showDate(moved);
        dismiss(d);
    });
    QVERIFY(seen.shown);
    QCOMPARE(host.txtDate->text(), QStringLiteral("kept"));
    QCOMPARE(PickerAccess::StartDate(*host.picker), start);
    QVERIFY(host.changes.isEmpty());
    QVERIFY(PickerAccess::IsCancelled());

    // The dialog keeps its state for the next pick.
    const Seen next = pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
    // "kept" is no date of the picker's style, so nothing moves the dialog from 10 February 1999,
    // where the dismissed pick left it. That holds although the last confirmed date was 3 August
    // 2000.
    QCOMPARE(next.date, moved);
    QCOMPARE(txtYear(dialog())->Text(), QStringLiteral("1999"));
    QVERIFY(boxes.calls.isEmpty());
}

// Return is sent to the focused OK button. The text proves that the date was confirmed, and
// leftOpen that the key also closed the dialog.
void TstPick::enterConfirms()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    bool leftOpen = false;
    pick(host.picker, [](frmHVCalendar *d) {
        d->showDate(Aug3);
        cmdAction(d, 0)->setFocus();
        QTest::keyClick(cmdAction(d, 0), Qt::Key_Return);
    }, &leftOpen);
    QVERIFY(!leftOpen);
    QCOMPARE(host.txtDate->text(), QStringLiteral("08/03/2000"));
}

// The dialog is put on the 1st and the 17th is double-clicked, so "08/17/2000" can come only from
// the clicked cell, not from the day that was selected on opening.
void TstPick::doubleClickOnDayConfirmsThatDay()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    bool leftOpen = false;
    bool cellFound = false;
    pick(host.picker, [&cellFound](frmHVCalendar *d) {
        d->showDate(QDate(2000, 8, 1));
        const QPoint cell = dayCell(d, 17);
        // A null point means that the day has no cell to click. Returning leaves only the lambda,
        // so cellFound carries the failure out to the test.
        if (cell.isNull())
            return;
        cellFound = true;
        QWidget *vp = msCal(d);
        // A complete first click inside the dialog comes before the double click, which marks it
        // as the dialog's own.
        QTest::mousePress(vp, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cell);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cell);
    }, &leftOpen);
    QVERIFY(cellFound);
    QVERIFY(!leftOpen);
    QCOMPARE(host.txtDate->text(), QStringLiteral("08/17/2000"));
}

// The text left in the box is no date, so the dialog falls back to the day picked before, 21 May
// 1987, and not to the pinned today.
void TstPick::nextPickOpensOnLastDate()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    pick(host.picker, okOn(QDate(1987, 5, 21)));
    host.txtDate->setText(QStringLiteral("next Tuesday"));
    const Seen seen = pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
    QCOMPARE(seen.date, QDate(1987, 5, 21));
    // A date-only pick hides the time row.
    QVERIFY(!seen.list1Visible && !seen.list2Visible && !seen.list3Visible);
    QVERIFY(!seen.label2Visible && !seen.label3Visible);
}

// Calls Show by name, as a host would. The call must return normally after a failed lookup: the
// user is told once by the message box, and the caller gets no error to handle.
void TstPick::hostShowReturnsAfterFailureWithoutError()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setProperty("ctlItem", QStringLiteral("gone"));
    QVERIFY(QMetaObject::invokeMethod(host.picker, "Show"));
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, NoControl);
}

// On a form that isn't shown the picker has no parent form yet. Show() has to set it before it
// looks up the bound control, or the pick would fail as in unsetParentFormReportsObjectNotSet().
void TstPick::showSitesPickerOfHiddenForm()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host(false);
    QCOMPARE(host.picker->ParentForm(), nullptr);
    QVERIFY(host.picker->setProperty("hvFormat", 1));
    // Must exist before Show() is called, because Show() returns only after the dialog has closed.
    DialogDriver driver(okOn(Aug3));
    QVERIFY(QMetaObject::invokeMethod(host.picker, "Show"));
    QVERIFY(driver.seen.shown);
    QCOMPARE(host.picker->ParentForm(), &host.form);
    QCOMPARE(host.txtDate->text(), QStringLiteral("Aug 03, 2000"));
    QVERIFY(boxes.calls.isEmpty());
}

// Time format "0" reads hour and minute with AM/PM, "1" reads a 24-hour clock. So 3:05 PM becomes
// 15:05 and 12:10 AM becomes 00:10, while a date-only pick reports midnight.
void TstPick::pickedOnceAfterTheTextIsWritten_data()
{
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("date only") << false << QString() << "" << "" << "" << QDateTime(Aug3, QTime(0, 0));
    QTest::newRow("12-hour PM") << true << "0" << "3" << "05" << "PM" << QDateTime(Aug3, QTime(15, 5));
    QTest::newRow("12-hour midnight") << true << "0" << "12" << "10" << "AM" << QDateTime(Aug3, QTime(0, 10));
    QTest::newRow("24-hour") << true << "1" << "21" << "59" << "" << QDateTime(Aug3, QTime(21, 59));
}

// Checks the signal, the stored lastPick and its meta-property against the same moment.
void TstPick::pickedOnceAfterTheTextIsWritten()
{
    QFETCH(bool, useTime);
    QFETCH(QString, timeFormat);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, period);
    QFETCH(QDateTime, expected);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setUseTime(useTime);
    host.picker->setTimeFormat(timeFormat);
    QVERIFY(!host.picker->lastPick().isValid());
    QStringList textWhenPicked;
    // Runs while the signal is being emitted, so it notes what the box held at that instant. One
    // entry equal to the final text means that picked came once and after the write.
    connect(host.picker, &hvDatePicker::picked, this, [&] { textWhenPicked << host.txtDate->text(); });
    QSignalSpy picked(host.picker, &hvDatePicker::picked);
    pick(host.picker, useTime ? okOnTime(Aug3, hour, minute, period) : okOn(Aug3));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDateTime(), expected);
    QCOMPARE(textWhenPicked, QStringList{host.txtDate->text()});
    // Rules out that the comparison above matched two empty texts.
    QVERIFY(!host.txtDate->text().isEmpty());
    QCOMPARE(host.picker->lastPick(), expected);
    QCOMPARE(host.picker->property("lastPick").toDateTime(), expected);
    // Hosts that go through the meta-object may read lastPick and bind to its own change signal,
    // but not set it.
    const QMetaProperty property = host.picker->metaObject()->property(
        host.picker->metaObject()->indexOfProperty("lastPick"));
    QVERIFY(!property.isWritable());
    QCOMPARE(property.notifySignal().name(), QByteArray("lastPickChanged"));
    QVERIFY(boxes.calls.isEmpty());
}

// Each row pairs a setup with a way to end the dialog. In the last two OK is pressed and still no
// write succeeds: the label fails with one message, while time format "2" writes nothing and stays
// silent.
void TstPick::nothingPickedWithoutConfirmedWrite_data()
{
    QTest::addColumn<PickerSetup>("setup");
    QTest::addColumn<DialogAction>("end");
    QTest::addColumn<int>("messages");

    const PickerSetup asItIs = [](hvDatePicker *) {};
    // Copied into a DialogAction because a row value must have exactly the type its column was
    // declared with.
    const DialogAction ok = clickOk;
    QTest::newRow("Cancel") << asItIs << DialogAction([](frmHVCalendar *d) { cmdAction(d, 1)->click(); }) << 0;
    QTest::newRow("Esc") << asItIs << escKey << 0;
    QTest::newRow("close box") << asItIs << closeFromCode << 0;
    QTest::newRow("bound control without Text")
        << PickerSetup([](hvDatePicker *p) { p->setCtlItem(QStringLiteral("lblDate")); }) << ok << 1;
    QTest::newRow("time form that writes nothing") << PickerSetup([](hvDatePicker *p) {
        p->setUseTime(true);
        p->setTimeFormat(QStringLiteral("2"));
    }) << ok << 0;
}

void TstPick::nothingPickedWithoutConfirmedWrite()
{
    QFETCH(PickerSetup, setup);
    QFETCH(DialogAction, end);
    QFETCH(int, messages);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    // Gives lastPick a valid value first, so a second pick that cleared or replaced it would be
    // noticed.
    pick(host.picker, okOn(Aug3));
    const QDateTime first = host.picker->lastPick();
    // Created after the first pick, so its count covers the second one alone.
    QSignalSpy picked(host.picker, &hvDatePicker::picked);
    setup(host.picker);
    pick(host.picker, [&end](frmHVCalendar *d) {
        d->showDate(QDate(1999, 2, 10));
        end(d);
    });
    QCOMPARE(picked.count(), 0);
    QCOMPARE(host.picker->lastPick(), first);
    QCOMPARE(boxes.calls.size(), messages);
}

// The property has a real enumeration type, which lets tools offer the names, yet it stores
// numbers that have no name.
void TstPick::hvFormatIsTheEnumerationAndKeepsAnyValue()
{
    const QMetaObject &meta = hvDatePicker::staticMetaObject;
    const QMetaProperty format = meta.property(meta.indexOfProperty("hvFormat"));
    QVERIFY(format.isEnumType());
    QCOMPARE(QByteArray(format.enumerator().name()), QByteArray("hvDateType"));
    QCOMPARE(QByteArray(format.metaType().name()), QByteArray("Kalendo::hvDatePicker::hvDateType"));
    hvDatePicker picker;
    // The least int is written as a subtraction because 2147483648 doesn't fit an int, so the
    // literal would have a wider type before the minus applied.
    for (int value : {3, 7, -1, 2147483647, int(-2147483647 - 1)}) {
        QVERIFY(picker.setProperty("hvFormat", value));
        QCOMPARE(int(picker.hvFormat()), value);
        QCOMPARE(picker.property("hvFormat").toInt(), value);
    }
    // Qt's enumeration properties also take the name of a key as text.
    QVERIFY(picker.setProperty("hvFormat", QStringLiteral("LongDate")));
    QCOMPARE(picker.hvFormat(), hvDatePicker::LongDate);
}

// A typed text moves the dialog only if all of it reads as a date in the picker's own style. The
// rows with an invalid date are texts that must be passed over without a message.
void TstPick::opensOnTheTypedDate_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("opensOn"); // invalid: where the last pick ended

    QTest::newRow("SmallDate") << 0 << QString() << "12/24/2010" << QDate(2010, 12, 24);
    QTest::newRow("SmallDate one-digit parts, blanks") << 0 << QString() << " 2/9/1950 " << QDate(1950, 2, 9);
    QTest::newRow("MedDate") << 1 << QString() << "Dec 24, 2010" << QDate(2010, 12, 24);
    QTest::newRow("MedDate other case") << 1 << QString() << "dec 24, 2010" << QDate(2010, 12, 24);
    QTest::newRow("LongDate") << 2 << QString() << "February 29, 2000" << QDate(2000, 2, 29);
    QTest::newRow("Custom ISO") << 3 << "yyyy-mm-dd" << "2010-12-24" << QDate(2010, 12, 24);
    QTest::newRow("Custom day first") << 3 << "dd.mm.yyyy" << "24.12.2010" << QDate(2010, 12, 24);
    QTest::newRow("Custom with weekday") << 3 << "dddd, mmmm d, yyyy" << "Friday, December 24, 2010"
                                         << QDate(2010, 12, 24);
    // Words in quotes within the pattern must appear in the typed text as they stand, without the
    // quotes.
    QTest::newRow("Custom quoted literal") << 3 << "\"day\" d \"of\" mmmm yyyy" << "day 24 of December 2010"
                                           << QDate(2010, 12, 24);
    QTest::newRow("Custom empty: general date") << 3 << QString()
                                                << DateFormat::generalDate(QDateTime(QDate(2010, 12, 24), QTime(0, 0)))
                                                << QDate(2010, 12, 24);
    // Not a date of the picker's style: the dialog opens where it was.
    QTest::newRow("not a date") << 0 << QString() << "soon" << QDate();
    QTest::newRow("other style") << 0 << QString() << "Dec 24, 2010" << QDate();
    QTest::newRow("no such day") << 0 << QString() << "02/30/2010" << QDate();
    QTest::newRow("year outside 1900-2100") << 0 << QString() << "12/24/1850" << QDate();
    // The date part alone would be readable, but a date-only picker doesn't accept a text with
    // something left over.
    QTest::newRow("text after the date") << 0 << QString() << "12/24/2010 3:05 PM" << QDate();
    // 24 December 2010 was a Friday, so this weekday contradicts the rest and the text is rejected
    // as a whole.
    QTest::newRow("weekday that disagrees") << 3 << "dddd, mmmm d, yyyy" << "Monday, December 24, 2010" << QDate();
    QTest::newRow("two-digit year") << 3 << "mm/dd/yy" << "12/24/10" << QDate();
    QTest::newRow("numbers without a separator") << 3 << "ddmmyyyy" << "24122010" << QDate();
    QTest::newRow("week number") << 3 << "ww yyyy" << "52 2010" << QDate();
    // An unknown style has no layout to read the text by, so even a plain date isn't recognised.
    QTest::newRow("style 7") << 7 << QString() << "12/24/2010" << QDate();
}

// Opens the dialog on a typed text and cancels, which also shows that reading the text changes
// nothing in the host.
void TstPick::opensOnTheTypedDate()
{
    QFETCH(int, format);
    QFETCH(QString, custom);
    QFETCH(QString, typed);
    QFETCH(QDate, opensOn);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setHvFormat(format);
    host.picker->setSCustom(custom);
    // Leaves the dialog on 21 May 1987, the day expected for rejected texts. It must come before
    // the text is set, because it writes to the same box.
    pick(host.picker, okOn(QDate(1987, 5, 21)));
    host.txtDate->setText(typed);
    host.changes.clear();
    const Seen seen = pick(host.picker, [](frmHVCalendar *d) { cmdAction(d, 1)->click(); });
    QCOMPARE(seen.date, opensOn.isValid() ? opensOn : QDate(1987, 5, 21));
    // The year box must follow the calendar when the typed date moves it.
    QCOMPARE(txtYear(dialog())->Text(), QString::number(seen.date.year()));
    // Nothing is written unless confirmed.
    QCOMPARE(host.txtDate->text(), typed);
    QVERIFY(host.changes.isEmpty());
    QVERIFY(boxes.calls.isEmpty());
}

// The class is declared in a .cpp file, so its meta-object code has to be included below for the
// slots to be found.
QTEST_MAIN(TstPick)
#include "tst_Pick.moc"
