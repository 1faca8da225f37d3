/*
 * Runs the same page against the real hvDatePicker, in both directions and through the property
 * page host. Each test builds a Form, whose constructor sites the picker once its neighbours
 * exist, and then loads, edits or applies the page. Values pass between page and picker through
 * properties of the same name, so a name or type that differs between the two would show up here.
 */
#include "common/TestSupport.h"

#include "calendar/MonthCalendar.h"
#include "picker/hvDatePicker.h"
#include "platform/Clock.h"
#include "platform/PropertyPageHost.h"
#include "proppage/Custom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using Kalendo::Custom;
using Kalendo::hvDatePicker;

namespace {

//! A picker on a form with a text box, a label, a button and a month calendar.
struct Form
{
    Form()
    {
        picker = new hvDatePicker(&form);
        picker->setObjectName(QStringLiteral("hvDatePicker1"));
        txtDate = new QLineEdit(&form);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        auto *label = new QLabel(QStringLiteral("Date"), &form);
        label->setObjectName(QStringLiteral("Label1"));
        auto *button = new QPushButton(QStringLiteral("Exit"), &form);
        button->setObjectName(QStringLiteral("cmdExit"));
        calendar = new Kalendo::MonthCalendar(&form);
        calendar->setObjectName(QStringLiteral("MonthView1"));
        // ParentForm is not assigned by hand for the real picker; loadsThePicker checks that it is
        // the form after this call.
        picker->ensureSited();
    }
    QWidget form;
    hvDatePicker *picker = nullptr;
    QLineEdit *txtDate = nullptr;
    Kalendo::MonthCalendar *calendar = nullptr;
};

QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

//! The page against the real picker: only property names join the two.
class TstCustomPicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
        // Pins the time for the whole run, so that the picker does not depend on the day the tests
        // are run.
        Kalendo::Clock::pin(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    }

    void loadsThePicker();
    void appliesToThePicker();
    void hostAppliesOnOk();
};

void TstCustomPicker::loadsThePicker()
{
    Form f;
    QCOMPARE(f.picker->ParentForm(), &f.form);
    QVERIFY(Custom::isMonthCalendar(f.calendar));
    QVERIFY(!Custom::isMonthCalendar(f.picker));
    f.picker->setCtlItem(QStringLiteral("txtDate"));
    f.picker->setCaption(QStringLiteral("Due date"));
    // The qualifier is needed: a bare Custom is the page class here. The enumerator corresponds to
    // index 3 in the page's style list, as checked below.
    f.picker->setHvFormat(hvDatePicker::Custom);
    f.picker->setSCustom(QStringLiteral("yyyy-mm-dd"));
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("1"));

    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});
    // Loading twice shows that the list is rebuilt and not extended. MonthView1 is on the form as
    // well and must stay out of it.
    page.setSelectedControls({f.picker});
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(items(page.cboControls()), QStringList{QStringLiteral("txtDate")});
    QCOMPARE(page.cboControls()->currentIndex(), 0);
    QCOMPARE(page.txtCaption()->text(), QStringLiteral("Due date"));
    QCOMPARE(page.cboFormat()->currentIndex(), 3);
    QCOMPARE(page.txtCustom()->text(), QStringLiteral("yyyy-mm-dd"));
    QCOMPARE(page.pageExtent(), 4005);
    QVERIFY(page.chkTime()->isChecked());
    QVERIFY(page.optTime(1)->isChecked());
}

void TstCustomPicker::appliesToThePicker()
{
    Form f;
    f.picker->setTimeFormat(QStringLiteral("0"));
    Custom page;
    page.setSelectedControls({f.picker});
    QVERIFY(!page.chkTime()->isChecked());

    page.cboControls()->setCurrentIndex(0);
    page.txtCaption()->setText(QStringLiteral("When?"));
    page.cboFormat()->setCurrentIndex(2);
    // Return Time has to be on for TimeFormat to be written. It starts unchecked, so one click
    // turns it on and the second option then gives the text 1.
    page.chkTime()->click();
    page.optTime(1)->click();

    QSignalSpy spy(f.picker, &hvDatePicker::PropertyChanged);
    page.ApplyChanges();
    QStringList written;
    for (const QList<QVariant> &args : spy)
        written << args.at(0).toString();
    QCOMPARE(written, (QStringList{QStringLiteral("ctlItem"), QStringLiteral("Caption"), QStringLiteral("hvFormat"),
                                   QStringLiteral("sCustom"), QStringLiteral("UseTime"), QStringLiteral("TimeFormat")}));
    QCOMPARE(f.picker->ctlItem().toString(), QStringLiteral("txtDate"));
    QCOMPARE(f.picker->Caption(), QStringLiteral("When?"));
    QCOMPARE(f.picker->hvFormat(), int(hvDatePicker::LongDate));
    // The pattern was not edited, but it is written like the others and appears in the list above.
    QCOMPARE(f.picker->sCustom(), QString());
    QVERIFY(f.picker->UseTime());
    QCOMPARE(f.picker->TimeFormat(), QStringLiteral("1"));
}

void TstCustomPicker::hostAppliesOnOk()
{
    Form f;
    Custom page;
    // Arranged before exec, which does not return until the dialog is closed. The lambda uses page
    // by reference, which holds because page outlives that call.
    KalendoTest::later([&] {
        QWidget *modal = KalendoTest::waitForModal();
        QVERIFY(modal);
        QTest::keyClicks(page.txtCaption(), "Ship by");
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // The host is given the selection and the test does not load the page itself. The page lives
    // on the stack and is read again afterwards, so the dialog must not delete it.
    QCOMPARE(Kalendo::PropertyPageHost::exec(&page, {f.picker}, &f.form), int(QDialog::Accepted));
    QCOMPARE(f.picker->Caption(), QStringLiteral("Ship by"));
    // Typing the caption sets the mark, so false here means that it was cleared on the way through
    // OK.
    QVERIFY(!page.Changed());
}

QTEST_MAIN(TstCustomPicker)
#include "tst_custompicker.moc"
