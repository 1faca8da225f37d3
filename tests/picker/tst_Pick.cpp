#include "PickerTestSupport.h"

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
const QDate Aug3(2000, 8, 3);
const QString NoControl = QStringLiteral("Error:  -2147220990\r\nNo object has been associated with the Control.");
}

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
};

void TstPick::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

void TstPick::init()
{
    // Today is not the date picked, so a write of "today" shows up as a fault.
    Clock::pin(QDateTime(QDate(2001, 1, 15), QTime(10, 0)));
}

void TstPick::okWritesDateInStyle_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("expected");

    QTest::newRow("SmallDate") << 0 << QString() << "08/03/2000";
    QTest::newRow("MedDate") << 1 << QString() << "Aug 03, 2000";
    QTest::newRow("LongDate") << 2 << QString() << "August 03, 2000";
    QTest::newRow("Custom") << 3 << "yyyy-mm-dd" << "2000-08-03";
    QTest::newRow("Custom upper case") << 3 << "YYYY/MM/DD" << "2000/08/03";
    QTest::newRow("Custom empty") << 3 << QString()
                                  << DateFormat::generalDate(QDateTime(Aug3, QTime(0, 0)));
    QTest::newRow("style 7") << 7 << QString() << "";
    QTest::newRow("style -1") << -1 << QString() << "";
}

void TstPick::okWritesDateInStyle()
{
    QFETCH(int, format);
    QFETCH(QString, custom);
    QFETCH(QString, expected);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    host.picker->setProperty("hvFormat", format);
    host.picker->setProperty("sCustom", custom);
    host.changes.clear();

    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(seen.shown);
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(host.txtDate->text(), expected);
    QCOMPARE(host.picker->StartDate(), expected);
    QVERIFY(host.changes.contains(QStringLiteral("StartDate")));
    QVERIFY(!host.picker->IsCancelled());
}

void TstPick::formatResultAppendsTime_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("expected");

    QTest::newRow("MedDate with time") << 1 << true << "Aug 03, 2000 3:05 PM";
    QTest::newRow("MedDate without time") << 1 << false << "Aug 03, 2000";
    QTest::newRow("style 7 with time") << 7 << true << " 3:05 PM";
}

void TstPick::formatResultAppendsTime()
{
    QFETCH(int, format);
    QFETCH(bool, useTime);
    QFETCH(QString, expected);
    hvDatePicker picker;
    picker.setHvFormat(format);
    picker.setUseTime(useTime);
    QCOMPARE(picker.FormatResult(QDateTime(Aug3, QTime(0, 0)), QStringLiteral("3:05 PM")), expected);
}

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

void TstPick::boundControlFoundByNameIgnoringCase()
{
    QFETCH(QVariant, ctlItem);
    QFETCH(bool, found);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    host.picker->setProperty("ctlItem", ctlItem);
    host.picker->setProperty("hvFormat", 1);

    const Seen seen = pick(host.picker, okOn(Aug3));
    QCOMPARE(seen.shown, found);
    if (found) {
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(host.txtDate->text(), QStringLiteral("Aug 03, 2000"));
        return;
    }
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, NoControl);
    QCOMPARE(boxes.calls[0].buttons, int(Desktop::OkOnly));
    QCOMPARE(boxes.calls[0].icon, int(Desktop::NoIcon));
    QCOMPARE(boxes.calls[0].title, QStringLiteral("Kalendo"));
    QCOMPARE(host.txtDate->text(), QStringLiteral("before"));
    QCOMPARE(host.picker->StartDate(), QString());
}

void TstPick::unsetParentFormReportsObjectNotSet()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setParentForm(nullptr);
    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(!seen.shown);
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, QStringLiteral("Error:  91\r\n") + PlatformError::standardDescription(91));
}

void TstPick::boundControlWithoutTextFailsAfterDialog()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setProperty("ctlItem", QStringLiteral("lblDate"));
    host.changes.clear();
    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(seen.shown);
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, QStringLiteral("Error:  438\r\n") + PlatformError::standardDescription(438));
    QCOMPARE(host.lblDate->text(), QStringLiteral("label"));
    QCOMPARE(host.picker->StartDate(), QString());
    QVERIFY(!host.changes.contains(QStringLiteral("StartDate")));
}

void TstPick::dropDownListAsBoundControl_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("failure");

    QTest::newRow("an entry") << QStringList{QStringLiteral("Aug 02, 2000"), QStringLiteral("Aug 03, 2000")} << 1
                              << QString();
    QTest::newRow("no such entry") << QStringList{QStringLiteral("Aug 02, 2000")} << 0
                                   << QStringLiteral("Error:  383\r\n'Text' property is read-only");
    QTest::newRow("other case") << QStringList{QStringLiteral("AUG 03, 2000")} << 0
                                << QStringLiteral("Error:  383\r\n'Text' property is read-only");
}

void TstPick::dropDownListAsBoundControl()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, failure);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    auto *cboDate = new QComboBox(&host.form);
    cboDate->setObjectName(QStringLiteral("cboDate"));
    cboDate->addItems(entries);
    host.picker->setHvFormat(hvDatePicker::MedDate);
    host.picker->setProperty("ctlItem", QStringLiteral("cboDate"));
    const Seen seen = pick(host.picker, okOn(Aug3));
    QVERIFY(seen.shown);
    QCOMPARE(cboDate->currentIndex(), selected);
    QCOMPARE(boxes.calls.size(), failure.isEmpty() ? 0 : 1);
    if (!failure.isEmpty()) {
        QCOMPARE(boxes.calls[0].text, failure);
        QCOMPARE(host.picker->StartDate(), QString());
    } else {
        QCOMPARE(host.picker->StartDate(), QStringLiteral("Aug 03, 2000"));
    }
}

void TstPick::blankCaptionGetsFallback()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setProperty("Caption", QStringLiteral("   "));
    host.changes.clear();
    Seen seen = pick(host.picker, okOn(Aug3));
    QCOMPARE(seen.caption, QStringLiteral("Halvane Software"));
    QCOMPARE(host.picker->Caption(), QStringLiteral("Halvane Software"));
    QCOMPARE(host.changes.first(), QStringLiteral("Caption"));

    host.picker->setProperty("Caption", QStringLiteral(" Choose "));
    seen = pick(host.picker, okOn(Aug3));
    QCOMPARE(seen.caption, QStringLiteral(" Choose "));

    // Even a pick that fails keeps the fallback it gave.
    host.picker->setProperty("Caption", QString());
    host.picker->setProperty("ctlItem", QVariant());
    seen = pick(host.picker, okOn(Aug3));
    QVERIFY(!seen.shown);
    QCOMPARE(host.picker->Caption(), QStringLiteral("Halvane Software"));
}

void TstPick::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
}

void TstPick::closingWithoutOkWritesNothing()
{
    QFETCH(int, how);
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.txtDate->setText(QStringLiteral("before"));
    pick(host.picker, okOn(Aug3));
    const QString start = host.picker->StartDate();
    host.txtDate->setText(QStringLiteral("kept"));
    host.changes.clear();

    const QDate moved(1999, 2, 10);
    const Seen seen = pick(host.picker, [&](frmHVCalendar *d) {
        setDate(d, moved);
        switch (how) {
        case 0:
            QTest::mouseClick(d->cmdAction(1), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        default:
            d->close();
            break;
        }
    });
    QVERIFY(seen.shown);
    QCOMPARE(host.txtDate->text(), QStringLiteral("kept"));
    QCOMPARE(host.picker->StartDate(), start);
    QVERIFY(host.changes.isEmpty());
    QVERIFY(host.picker->IsCancelled());

    // The dialog keeps its state for the next pick.
    const Seen next = pick(host.picker, [](frmHVCalendar *d) { d->cmdAction(1)->click(); });
    QCOMPARE(next.date, moved);
    QCOMPARE(dialog()->txtYear()->Text(), QStringLiteral("1999"));
    QVERIFY(boxes.calls.isEmpty());
}

void TstPick::enterConfirms()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    bool leftOpen = false;
    pick(host.picker, [](frmHVCalendar *d) {
        setDate(d, Aug3);
        d->cmdAction(0)->setFocus();
        QTest::keyClick(d->cmdAction(0), Qt::Key_Return);
    }, &leftOpen);
    QVERIFY(!leftOpen);
    QCOMPARE(host.txtDate->text(), QStringLiteral("08/03/2000"));
}

void TstPick::doubleClickOnDayConfirmsThatDay()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    bool leftOpen = false;
    bool cellFound = false;
    pick(host.picker, [&cellFound](frmHVCalendar *d) {
        setDate(d, QDate(2000, 8, 1));
        const QPoint cell = dayCell(d, 17);
        if (cell.isNull())
            return;
        cellFound = true;
        QWidget *vp = d->msCal();
        QTest::mousePress(vp, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cell);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cell);
    }, &leftOpen);
    QVERIFY(cellFound);
    QVERIFY(!leftOpen);
    QCOMPARE(host.txtDate->text(), QStringLiteral("08/17/2000"));
}

void TstPick::nextPickOpensOnLastDate()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    pick(host.picker, okOn(QDate(1987, 5, 21)));
    host.txtDate->setText(QStringLiteral("12/24/2010"));
    const Seen seen = pick(host.picker, [](frmHVCalendar *d) { d->cmdAction(1)->click(); });
    QCOMPARE(seen.date, QDate(1987, 5, 21));
    // A date-only pick hides the time row.
    QVERIFY(!seen.list1Visible && !seen.list2Visible && !seen.list3Visible);
    QVERIFY(!seen.label2Visible && !seen.label3Visible);
}

void TstPick::hostShowReturnsAfterFailureWithoutError()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host;
    host.picker->setProperty("ctlItem", QStringLiteral("gone"));
    QVERIFY(QMetaObject::invokeMethod(host.picker, "Show"));
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].text, NoControl);
}

void TstPick::showSitesPickerOfHiddenForm()
{
    KalendoTest::MessageBoxRecorder boxes;
    HostForm host(false);
    QCOMPARE(host.picker->ParentForm(), nullptr);
    QVERIFY(host.picker->setProperty("hvFormat", 1));
    DialogDriver driver(okOn(Aug3));
    QVERIFY(QMetaObject::invokeMethod(host.picker, "Show"));
    QVERIFY(driver.seen.shown);
    QCOMPARE(host.picker->ParentForm(), &host.form);
    QCOMPARE(host.txtDate->text(), QStringLiteral("Aug 03, 2000"));
    QVERIFY(boxes.calls.isEmpty());
}

QTEST_MAIN(TstPick)
#include "tst_Pick.moc"
