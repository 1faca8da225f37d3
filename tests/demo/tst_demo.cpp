/*
 * Tests the demo form from end to end: loading and saving its JSON description, picking a date
 * into the text box, keyboard use, and the design surface that edits the picker's settings. Forms
 * are built from the description in the source tree or from a temporary copy, and the picker is
 * found on them by class name. Actions inside the modal calendar are queued before the call that
 * opens it, because that call returns only after the pick. Start-up errors and screenshots run the
 * demo as a child process, so that its exit code and error output can be checked.
 */
#include "common/TestSupport.h"

#include "demo/DemoDesign.h"
#include "demo/frmDemo.h"

#include "calendar/CalendarTestSupport.h"
#include "platform/Automation.h"
#include "platform/ClassTable.h"
#include "platform/Clock.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/PropertyPageHost.h"
#include "platform/UserControl.h"
#include "proppage/Custom.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Kalendo;
using CalendarTest::cmdAction;
using CalendarTest::msCal;

namespace {

// Gives an empty array when the file cannot be opened, so a comparison with real content fails.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Matches the registered class name and not the object name, and so serves a running form and a
// design surface alike. Returns the first match in the order of Forms::controls(), or nullptr if
// there is none.
QWidget *pickerOn(QWidget *form)
{
    for (QWidget *c : Forms::controls(form)) {
        if (ClassTable::classNameOf(c) == QLatin1String("Kalendo.hvDatePicker"))
            return c;
    }
    return nullptr;
}

// KALENDO_SOURCE_DIR must be set for the test run; without it the path becomes /demo/frmDemo.json.
QString sourceForm()
{
    return qEnvironmentVariable("KALENDO_SOURCE_DIR") + QStringLiteral("/demo/frmDemo.json");
}

} // namespace

class TstDemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
        Clock::pin(QDateTime(QDate(2000, 8, 3), QTime(14, 7, 9)));
    }

    void storedSettingsReadBack()
    {
        frmDemo form(sourceForm());
        QWidget *picker = pickerOn(&form);
        QVERIFY(picker);
        QCOMPARE(picker->objectName(), QStringLiteral("hvDatePicker1"));
        QCOMPARE(Automation::getProperty(picker, QStringLiteral("Caption")).toString(), QStringLiteral("Halvane Demo"));
        QCOMPARE(Automation::getProperty(picker, QStringLiteral("ctlItem")).toString(), QStringLiteral("txtDate"));
        // With this stored format the pick tests expect text such as Aug 03, 2000.
        QCOMPARE(Automation::getProperty(picker, QStringLiteral("hvFormat")).toInt(), 1);
        QCOMPARE(Automation::getProperty(picker, QStringLiteral("sCustom")).toString(), QString());
        QCOMPARE(Automation::getProperty(picker, QStringLiteral("UseTime")).toBool(), false);
        const QVariant timeFormat = Automation::getProperty(picker, QStringLiteral("TimeFormat"));
        QCOMPARE(timeFormat.toString(), QString()); // empty, not "0"
        // Checks identity, not content: ParentForm must be this very form. The cast gives QCOMPARE
        // two arguments of the same type.
        QCOMPARE(qvariant_cast<QObject *>(Automation::getProperty(picker, QStringLiteral("ParentForm"))),
                 static_cast<QObject *>(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Kalendo Demo"));
        auto *exit = form.findChild<QPushButton *>(QStringLiteral("cmdOption"));
        // The default button matters to enterInTheTextBoxEndsTheProgram(), where Return is pressed
        // in the text box and the form must close.
        QVERIFY(exit && exit->isDefault());
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
    }

    // Compares parsed descriptions and not file bytes, so the JSON may be laid out differently,
    // but controls and bag entries must keep their order.
    void saveAndLoadRoundTrips()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("frmDemo.json"));
        {
            // The form is gone before the files are compared, so the result rests on what was
            // written to disk.
            frmDemo form(sourceForm());
            FormFile::save(&form, copy);
        }
        const FormDescription saved = FormDescription::readFile(copy);
        const FormDescription original = FormDescription::readFile(sourceForm());
        QCOMPARE(saved.controls.size(), original.controls.size());
        for (int i = 0; i < saved.controls.size(); ++i) {
            const ControlDescription &a = saved.controls.at(i);
            const ControlDescription &b = original.controls.at(i);
            QCOMPARE(a.name, b.name);
            QCOMPARE(a.className, b.className);
            QCOMPARE(QRect(a.left, a.top, a.width, a.height), QRect(b.left, b.top, b.width, b.height));
            // A failed QCOMPARE leaves the test, so the loop below cannot index past the end of
            // the shorter bag.
            QCOMPARE(a.bag.size(), b.bag.size());
            for (int k = 0; k < a.bag.size(); ++k) {
                QCOMPARE(a.bag.at(k).first, b.bag.at(k).first);
                // Types are compared before values because QVariant can treat numbers of different
                // types as equal, which would hide an integer saved as a double.
                QCOMPARE(a.bag.at(k).second.metaType(), b.bag.at(k).second.metaType());
                QCOMPARE(a.bag.at(k).second, b.bag.at(k).second);
            }
        }
    }

    void startsCentred()
    {
        frmDemo form(sourceForm());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = form.screen()->geometry();
        const QRect frame = form.frameGeometry();
        // One pixel of difference is allowed because the centre of a rectangle is rounded to whole
        // pixels.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
    }

    void picksIntoTheTextBoxInTheMediumStyle()
    {
        frmDemo form(sourceForm());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *txtDate = form.findChild<QLineEdit *>(QStringLiteral("txtDate"));
        QVERIFY(txtDate && txtDate->text().isEmpty());
        // Queued before Show is invoked. Show blocks in the dialog's own event loop, and that loop
        // is what runs this action.
        KalendoTest::later([] {
            frmHVCalendar *dialog = frmHVCalendar::instance();
            QVERIFY(KalendoTest::waitForModal() == dialog);
            QCOMPARE(dialog->Caption(), QStringLiteral("Halvane Demo"));
            // QDateTime replaces the invalid QTime with midnight, so the date alone matters here.
            msCal(dialog)->setValue(QDateTime(QDate(2000, 8, 3), QTime()));
            QTest::mouseClick(cmdAction(dialog, 0), Qt::LeftButton);
        });
        // The picker lives in this thread, so the call is direct and returns after the pick, and
        // the text can be checked at once.
        QVERIFY(QMetaObject::invokeMethod(pickerOn(&form), "Show"));
        QCOMPARE(txtDate->text(), QStringLiteral("Aug 03, 2000"));
    }

    void tabReachesExitThenThePicker()
    {
        KalendoTest::MessageBoxRecorder boxes;
        frmDemo form(sourceForm());
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *txtDate = form.findChild<QLineEdit *>(QStringLiteral("txtDate"));
        QCOMPARE(txtDate->accessibleName(), QStringLiteral("Date"));
        QCOMPARE(form.focusWidget(), txtDate);
        // Keys go to whichever widget has the focus now, so a wrong tab order shows up in the next
        // comparison.
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        QCOMPARE(form.focusWidget(), form.findChild<QPushButton *>(QStringLiteral("cmdOption")));
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        QWidget *picker = pickerOn(&form);
        QCOMPARE(form.focusWidget(), picker);
        // Filled by reference from the queued action. It outlives that action because the key
        // click below does not return until the dialog has closed.
        QString caption;
        KalendoTest::later([&caption] {
            frmHVCalendar *dialog = frmHVCalendar::instance();
            QVERIFY(KalendoTest::waitForModal() == dialog);
            caption = dialog->Caption();
            msCal(dialog)->setValue(QDateTime(QDate(2000, 8, 3), QTime()));
            QTest::mouseClick(cmdAction(dialog, 0), Qt::LeftButton);
        });
        // Space on the focused picker opens the calendar, as invoking Show does in the test above.
        QTest::keyClick(picker, Qt::Key_Space);
        QCOMPARE(caption, QStringLiteral("Halvane Demo"));
        QCOMPARE(txtDate->text(), QStringLiteral("Aug 03, 2000"));
        // A form that is still open shows that Space went to the picker and not to the Exit
        // button.
        QVERIFY(form.isVisible());
        QVERIFY(boxes.calls.isEmpty());
    }

    void enterInTheTextBoxEndsTheProgram()
    {
        frmDemo form(sourceForm());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *txtDate = form.findChild<QLineEdit *>(QStringLiteral("txtDate"));
        txtDate->setFocus();
        QTest::keyClick(txtDate, Qt::Key_Return);
        // Polls, so the form may also close a little later, from the event loop.
        QTRY_VERIFY(!form.isVisible());
    }

    // Pairs a broken description with a fragment that the error must contain, so that the message
    // names the actual cause: the missing field, the unknown class or the control at fault.
    void badFormDescriptionGivesOneMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not JSON") << QByteArray("{ this is not json") << QStringLiteral("not valid JSON");
        QTest::newRow("missing field") << QByteArray(R"({"version":1,"name":"f","caption":"c","clientWidth":10,"controls":[]})")
                                       << QStringLiteral("clientHeight");
        QTest::newRow("unknown class")
            << QByteArray(R"({"version":1,"name":"f","caption":"c","clientWidth":10,"clientHeight":10,"controls":[{"class":"No.Such","name":"x","left":0,"top":0,"width":1,"height":1}]})")
            << QStringLiteral("No.Such");
        // The bag entry holds text where a number is needed. The message must give the control's
        // name in quotes, which keeps a stray letter p from passing the check.
        QTest::newRow("wrong bag type")
            << QByteArray(R"({"version":1,"name":"f","caption":"c","clientWidth":10,"clientHeight":10,"controls":[{"class":"Kalendo.hvDatePicker","name":"p","left":0,"top":0,"width":1,"height":1,"bag":[{"key":"iformat","type":"string","value":"abc"}]}]})")
            << QStringLiteral("\"p\"");
    }

    void badFormDescriptionGivesOneMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.json"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sends messages to standard error, where the test can read them; nobody could answer a
        // box in the child process.
        env.insert(QStringLiteral("KALENDO_MESSAGES"), QStringLiteral("stderr"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        demo.setProcessEnvironment(env);
        demo.start(QStringLiteral(KALENDO_DEMO_BINARY), {QStringLiteral("--form"), path});
        QVERIFY(demo.waitForFinished(30000));
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(demo.exitCode(), 1);
        const QString err = QString::fromUtf8(demo.readAllStandardError());
        QVERIFY2(err.contains(expected), qPrintable(err));
        // The message must also name the file, so the user knows which description to mend.
        QVERIFY2(err.contains(QStringLiteral("bad.json")), qPrintable(err));
        // A description that fails to load must be left on disk exactly as it was.
        QCOMPARE(readAll(path), content);
    }

    void screenshotSavesOrFails_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::newRow("saved") << QStringLiteral("demo.png") << 0;
        // The folders are not created on the way, so saving fails and the exit code is 1.
        QTest::newRow("folder missing") << QStringLiteral("no/such/folder/demo.png") << 1;
    }

    // A script that asked for a picture must learn that none was saved.
    void screenshotSavesOrFails()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        demo.setProcessEnvironment(env);
        demo.start(QStringLiteral(KALENDO_DEMO_BINARY), {QStringLiteral("--screenshot"), path});
        QVERIFY(demo.waitForFinished(30000));
        QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(demo.exitCode(), status);
        // QImage is null when the file is missing or unreadable, so the same object serves both
        // outcomes.
        const QImage picture(path);
        if (status == 0) {
            frmDemo form(sourceForm());
            // The expected size comes from a form built here, so a new layout needs no change in
            // this test.
            QCOMPARE(picture.size(), form.size());
        } else {
            QVERIFY(picture.isNull());
            QVERIFY(demo.readAllStandardError().contains("cannot save"));
        }
    }

    void designModeAppliesSavesAndReloads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frmDemo.json"));
        // Works on a copy, so saving never touches the description in the source tree.
        QVERIFY(QFile::copy(sourceForm(), path));
        {
            // The inner scope destroys the design before the file is loaded again, so the values
            // checked afterwards can only come from disk.
            DemoDesign design(path);
            QWidget *picker = pickerOn(design.surface());
            QVERIFY(picker);
            QVERIFY(!design.isModified());
            Custom page;
            PropertyPageHost host(&page);
            host.setSelection({picker});
            auto *format = page.findChild<QComboBox *>(QStringLiteral("cboFormat"));
            QVERIFY(format);
            // Index 2 must be stored as hvFormat 2. The source form holds 1, so the change cannot
            // be confused with the old value.
            format->setCurrentIndex(2);
            page.setChanged(true);
            QVERIFY(host.apply());
            QCOMPARE(Automation::getProperty(picker, QStringLiteral("hvFormat")).toInt(), 2);
            QVERIFY(design.isModified());
            QVERIFY(design.save());
            QVERIFY(!design.isModified());
        }
        frmDemo reloaded(path);
        QCOMPARE(Automation::getProperty(pickerOn(&reloaded), QStringLiteral("hvFormat")).toInt(), 2);
        const FormDescription saved = FormDescription::readFile(path);
        QStringList keys;
        // Relies on the picker being the last control in the description.
        for (const auto &e : saved.controls.last().bag)
            keys << e.first;
        // The lists must match in order as well as content, so a key that is added, dropped or
        // moved when saving fails here.
        QCOMPARE(keys, (QStringList{QStringLiteral("_extentx"), QStringLiteral("_extenty"), QStringLiteral("scaption"),
                                    QStringLiteral("octlitem"), QStringLiteral("iformat"), QStringLiteral("scust"),
                                    QStringLiteral("tformat")}));
    }

    void designModeFailedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frmDemo.json"));
        QVERIFY(QFile::copy(sourceForm(), path));
        const QByteArray before = readAll(path);
        DemoDesign design(path);
        // A caption longer than a description may hold makes the save fail before the file is touched.
        Automation::setProperty(pickerOn(design.surface()), QStringLiteral("Caption"), QString(1 << 20, QLatin1Char('x')));
        // The caption has 1 << 20, that is 1,048,576 characters. Setting it succeeds and marks the
        // design as modified; the limit applies when saving.
        QVERIFY(design.isModified());
        // Catches the failure message, which would otherwise wait for an answer.
        KalendoTest::MessageBoxRecorder boxes;
        QVERIFY(!design.save());
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(boxes.calls.first().text.contains(QStringLiteral("not saved")));
        QCOMPARE(readAll(path), before);
        // The change is still unsaved, so the mark must stay.
        QVERIFY(design.isModified());
        // No temporary or half-written file may be left beside the old one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("frmDemo.json")});
        // The oversized caption is given up on purpose, so the mark is cleared before the design
        // is destroyed.
        design.setWindowModified(false);
    }
};

QTEST_MAIN(TstDemo)
#include "tst_demo.moc"
