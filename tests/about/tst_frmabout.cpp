#include "common/TestSupport.h"

#include <about/frmAbout.h>
#include <platform/PlatformError.h>
#include <platform/Programs.h>
#include <platform/Registry.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Kalendo;
using namespace Kalendo::Registry;

namespace {
// Its PATH value names the tool's complete path, which is started without an existence test.
const QString FirstKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Its MSINFO value names only a folder. MSINFO32.EXE is joined to it, and the result must exist
// before it is started. This key counts only when the PATH lookup reports nothing found.
const QString SecondKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");
} // namespace

using Action = std::function<void(frmAbout *)>;
using Setup = std::function<void()>;
// QTest::addColumn and QFETCH carry values through the meta-type system, so both function types
// must be declared to it, outside any namespace, before a table uses them.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Setup)

class TstFrmAbout : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() for every row, so values stored by one row never reach the next.
    std::shared_ptr<MemoryRegistryStore> m_store;
    // Whatever store was active before init(), held so that cleanup() can put it back.
    std::shared_ptr<RegistryStore> m_previousStore;
    // Paths of successful starts only; a refused start leaves no entry here.
    QStringList m_started;
    // Every path whose existence was asked about, in order, whatever the answer was.
    QStringList m_existenceTests;
    QStringList m_existing; // paths the file-existence seam answers true for
    // The answer of the start handler; false plays a program that cannot be started.
    bool m_startWorks = true;

    void setPath(const QString &text, quint32 type = REG_SZ)
    {
        m_store->setText(HKEY_LOCAL_MACHINE, FirstKey, QStringLiteral("PATH"), text, type);
    }
    void setFolder()
    {
        m_store->setText(HKEY_LOCAL_MACHINE, SecondKey, QStringLiteral("MSINFO"), QStringLiteral("C:\\Tools"));
    }
    // Stores raw bytes under an arbitrary type, for data that setPath() cannot express, such as a
    // missing closing zero or a size of 0.
    void setPathValue(quint32 type, const QByteArray &data)
    {
        m_store->setValue(HKEY_LOCAL_MACHINE, FirstKey, QStringLiteral("PATH"), type, data);
    }
    Setup storedPath(quint32 type, const QByteArray &data)
    {
        // The type and bytes are copied because the table function has returned by the time a row
        // runs. m_store is reached through this, so the setup writes to the store init() made for
        // that row, not to the one present when the table was built.
        return [=, this] { setPathValue(type, data); };
    }

private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void init()
    {
        m_store = std::make_shared<MemoryRegistryStore>();
        m_store->setWritable(false); // like the system file for an ordinary user
        // setStore() hands back the store it replaces, which is the only chance to keep it for
        // cleanup().
        m_previousStore = setStore(m_store);
        m_started.clear();
        m_existenceTests.clear();
        m_existing.clear();
        m_startWorks = true;
        Programs::setStartHandler([this](const QString &path) {
            if (m_startWorks)
                m_started << path;
            return m_startWorks;
        });
        Programs::setFileExistsHandler([this](const QString &path) {
            m_existenceTests << path;
            return m_existing.contains(path);
        });
    }

    void cleanup()
    {
        setStore(m_previousStore);
        // Both handlers capture this test object, so they are removed rather than left installed
        // between tests.
        Programs::setStartHandler({});
        Programs::setFileExistsHandler({});
    }

    void captionsAfterLoad()
    {
        frmAbout dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Halvane DatePicker"));
        QCOMPARE(dialog.lblTitle()->text(), QStringLiteral("Halvane DatePicker"));
        QCOMPARE(dialog.lblVersion()->text(), QStringLiteral("Version 2.0.0"));
        QVERIFY(dialog.lblDescription()->text().contains(QStringLiteral("Halvane Software")));
        const QString warning = dialog.lblDisclaimer()->text();
        QCOMPARE(warning, QStringLiteral(" \r\n\r\n\r\n\r\n\r\n"));
        const QStringList lines = warning.split(QStringLiteral("\r\n"));
        // Five line breaks cut the text into six pieces: a single space, then five empty ones.
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines.first().startsWith(QLatin1Char(' ')));
        QCOMPARE(dialog.cmdSysInfo()->text(), QStringLiteral("&System Info..."));
        QCOMPARE(dialog.cmdOK()->text(), QStringLiteral("OK"));
        QVERIFY(dialog.cmdOK()->isDefault());
        const QFont title = dialog.lblTitle()->font();
        QCOMPARE(title.pointSize(), 12);
        QVERIFY(title.bold());
        QVERIFY(!dialog.windowIcon().isNull());
        QCOMPARE(dialog.picIcon()->pixmap().size(), QSize(66, 79));
    }

    // 96 DPI offscreen: 15 twips a pixel.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // The frame is 4 pixels wider and higher than the 66 by 79 picture it shows: 66 + 4 = 70
        // and 79 + 4 = 83.
        QTest::newRow("picIcon, sized to its picture") << "picIcon" << QRect(6, 4, 70, 83);
        QTest::newRow("lblTitle") << "lblTitle" << QRect(112, 10, 235, 20);
        QTest::newRow("lblVersion") << "lblVersion" << QRect(112, 29, 235, 15);
        QTest::newRow("lblDescription") << "lblDescription" << QRect(89, 49, 284, 30);
        // The grey line fills pixel row 99 and the white one below it rows 100 and 101, so the two
        // touch without overlapping. windowAndRule() reads the same three rows from a rendered
        // image.
        QTest::newRow("Line1(1)") << "Line1(1)" << QRect(8, 99, 372, 1);
        QTest::newRow("Line1(0)") << "Line1(0)" << QRect(8, 100, 371, 2);
        QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(17, 107, 258, 80);
        QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 106, 84, 23);
        QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 136, 83, 23);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        frmAbout dialog;
        const QWidget *control = dialog.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(!control->accessibleName().isEmpty());
    }

    void windowAndRule()
    {
        frmAbout dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.geometry(), QRect(156, 129, 382, 199)); // placed, not centred
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.Line1(1)->palette().color(QPalette::Window), QColor(128, 128, 128));
        QCOMPARE(dialog.Line1(0)->palette().color(QPalette::Window), QColor(Qt::white));
        // Only the indexes 0 and 1 have a line; one past them gives a null pointer.
        QVERIFY(!dialog.Line1(2));
        const QImage shot = dialog.grab().toImage();
        QCOMPARE(QColor(shot.pixel(50, 99)), QColor(128, 128, 128));
        QCOMPARE(QColor(shot.pixel(50, 100)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(50, 101)), QColor(Qt::white));
        // focusWidget() reports a widget only while its window is active, so activation has to
        // come before the focus checks.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.cmdOK()); // first in the tab order
        QTest::keyClick(dialog.cmdOK(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.cmdSysInfo());
    }

    void keysAndButtonsClose_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("Esc") << Action([](frmAbout *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QTest::newRow("Enter") << Action([](frmAbout *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QTest::newRow("OK clicked") << Action(
            [](frmAbout *dialog) { QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton); });
        QTest::newRow("window closed") << Action([](frmAbout *dialog) { dialog->close(); });
    }
    void keysAndButtonsClose()
    {
        QFETCH(Action, action);
        // Becomes null by itself when the dialog is destroyed, which makes it usable after the
        // modal call without touching freed memory.
        QPointer<QWidget> seen;
        bool wasVisible = false;
        // Must be scheduled before ShowAboutbox(), which blocks; the function then runs inside the
        // modal loop. Capturing locals by reference works because they outlive that call.
        KalendoTest::later([&] {
            auto *dialog = qobject_cast<frmAbout *>(KalendoTest::waitForModal());
            if (!dialog)
                return;
            seen = dialog;
            wasVisible = dialog->isVisible();
            action(dialog);
        });
        frmAbout::ShowAboutbox();
        // Also fails when no About dialog was found, since the flag is then still false. Without
        // it the null check on the pointer would pass for a dialog that never appeared.
        QVERIFY(wasVisible);
        QVERIFY(!seen); // unloaded when the modal show returned
    }

    void eachShowLoadsAfresh()
    {
        int destroyed = 0;
        QStringList versions;
        const auto act = [&] {
            auto *dialog = qobject_cast<frmAbout *>(KalendoTest::waitForModal());
            if (!dialog)
                return;
            connect(dialog, &QObject::destroyed, this, [&] { ++destroyed; });
            versions << dialog->lblVersion()->text();
            // Left behind on purpose: a dialog kept between calls would still show it.
            dialog->lblVersion()->setText(QStringLiteral("changed"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
        KalendoTest::later(act);
        frmAbout::ShowAboutbox();
        // Counted right after the call returns, so the dialog must be destroyed by then and not at
        // some later time.
        QCOMPARE(destroyed, 1);
        KalendoTest::later(act);
        frmAbout::ShowAboutbox();
        QCOMPARE(destroyed, 2);
        // Both shows must read the original text, although the first dialog's label was
        // overwritten before it closed.
        QCOMPARE(versions, QStringList(2, QStringLiteral("Version 2.0.0")));
    }

    void altSStartsTheToolAndKeepsTheDialog()
    {
        m_store->setText(HKEY_LOCAL_MACHINE, FirstKey, QStringLiteral("PATH"), QStringLiteral("/opt/sysinfo"));
        bool stillOpen = false;
        KalendoTest::later([&] {
            auto *dialog = qobject_cast<frmAbout *>(KalendoTest::waitForModal());
            if (!dialog)
                return;
            // Access keys need the active window, which the offscreen platform gives only on request.
            dialog->activateWindow();
            // If activation fails, the dialog is still closed so that the modal call can return;
            // stillOpen then stays false and the test fails below.
            if (!QTest::qWaitForWindowActive(dialog))
                return QTest::keyClick(dialog, Qt::Key_Escape);
            QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
            // An access key clicks its button with a short press animation.
            (void)QTest::qWaitFor([&] { return !m_started.isEmpty(); }, 2000);
            // Read before Esc is sent, as starting the tool must not close the dialog.
            stillOpen = dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        frmAbout::ShowAboutbox();
        QVERIFY(stillOpen);
        QCOMPARE(m_started, QStringList{QStringLiteral("/opt/sysinfo")});
    }

    void startSysInfo_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<QStringList>("existenceTests");
        QTest::addColumn<bool>("message");
        const QString tool = QStringLiteral("C:\\Tools\\MSINFO32.EXE");
        const QString sysinfo = QStringLiteral("/opt/sysinfo");
        QTest::newRow("PATH, second key missing")
            << Setup([=, this] { setPath(sysinfo); }) << QStringList{sysinfo} << QStringList() << false;
        // The folder C:\Tools gives C:\Tools\MSINFO32.EXE, which is tested for existence once and
        // then started.
        QTest::newRow("MSINFO folder holds the tool")
            << Setup([this] { setFolder(); }) << QStringList{tool} << QStringList{tool} << false;
        QTest::newRow("MSINFO folder without the tool") << Setup([this] {
            setFolder();
            m_existing.clear();
        }) << QStringList() << QStringList{tool} << true;
        // The lookup succeeds for this type but delivers no text. The search therefore stops at
        // the first key: the folder is not tried, as the empty list of existence tests shows, and
        // the message appears.
        QTest::newRow("PATH is REG_EXPAND_SZ") << Setup([=, this] {
            setPath(sysinfo, REG_EXPAND_SZ);
            setFolder();
        }) << QStringList() << QStringList() << true;
        // A failed start ends in the same message as a failed search.
        QTest::newRow("program cannot start") << Setup([=, this] {
            setPath(sysinfo);
            m_startWorks = false;
        }) << QStringList() << QStringList() << true;
        QTest::newRow("both keys missing") << Setup([] {}) << QStringList() << QStringList() << true;
        // 1024 characters and a closing zero make 1025 bytes, one more than a lookup can read. The
        // lookup reports nothing found, so the search goes on to the folder.
        QTest::newRow("PATH too long counts as missing") << Setup([this] {
            setPath(QString(1024, QLatin1Char('x')));
            setFolder();
        }) << QStringList{tool} << QStringList{tool} << false;
        // Unlike a missing value, an empty one raises an error in the lookup, which leads straight
        // to the message without trying the folder.
        QTest::newRow("PATH of size 0 ends the search") << Setup([this] {
            setPathValue(REG_SZ, QByteArray());
            setFolder();
        }) << QStringList() << QStringList() << true;
    }
    void startSysInfo()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, started);
        QFETCH(QStringList, existenceTests);
        QFETCH(bool, message);
        // Filled before setup() runs, so that a row can clear it to play a folder without the
        // tool.
        m_existing << QStringLiteral("C:\\Tools\\MSINFO32.EXE");
        setup();
        // Has to exist before the click, to catch the message box that the click may bring up.
        KalendoTest::MessageBoxRecorder boxes;
        frmAbout dialog;
        QTest::mouseClick(dialog.cmdSysInfo(), Qt::LeftButton);
        QCOMPARE(m_started, started);
        QCOMPARE(m_existenceTests, existenceTests);
        QCOMPARE(boxes.calls.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(boxes.calls.first().text, Unavailable);
            QCOMPARE(boxes.calls.first().buttons, int(Desktop::OkOnly));
            QCOMPARE(boxes.calls.first().title, Desktop::defaultTitle());
        }
    }

    void getKeyValue_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("passed");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("keyVal");
        QTest::addColumn<int>("error");
        // The length 4 takes in the literal's closing zero, which must not appear in the result;
        // the next row shows that text without one keeps its last letter.
        QTest::newRow("text") << storedPath(REG_SZ, QByteArray("abc", 4)) << "old" << true << "abc" << 0;
        QTest::newRow("text without its zero") << storedPath(REG_SZ, QByteArray("abc", 3)) << "" << true << "abc" << 0;
        // Seven bytes of text and a zero; the two bytes C3 BC decode to one letter, giving six
        // characters.
        QTest::newRow("utf-8 text") << storedPath(REG_SZ, QByteArray("Z\xc3\xbcrich", 8)) << "" << true << "Zürich"
                                    << 0;
        QTest::newRow("1023 bytes") << storedPath(REG_SZ, QByteArray(1022, 'x').append('\0')) << "" << true
                                    << QString(1022, QLatin1Char('x')) << 0;
        // The largest size that can be read: 1023 letters and the zero. One byte more, in the next
        // row, counts as not found.
        QTest::newRow("1024 bytes read whole") << storedPath(REG_SZ, QByteArray(1023, 'x').append('\0')) << "" << true
                                               << QString(1023, QLatin1Char('x')) << 0;
        QTest::newRow("1025 bytes") << storedPath(REG_SZ, QByteArray(1024, 'x').append('\0')) << "old" << false << ""
                                    << 0;
        // The bytes are written out from last to first, so 78 56 34 12 becomes 12345678 after the
        // &h prefix.
        QTest::newRow("dword, last byte kept") << storedPath(REG_DWORD, QByteArray("\x78\x56\x34\x12", 4)) << ""
                                               << true << "&h12345678" << 0;
        // A zero last byte is cut off as if it closed a text, leaving 1F 00 00. Read backwards and
        // without padding, these give 0, 0 and 1F, hence 001F and not 0000001F.
        QTest::newRow("dword, zero last byte dropped") << storedPath(REG_DWORD, QByteArray("\x1f\0\0\0", 4)) << ""
                                                       << true << "&h001F" << 0;
        // The digits go after the text passed in and the prefix goes before it all: x, then x001F,
        // then &hx001F. Callers wanting a plain number must pass an empty text.
        QTest::newRow("dword appended to the passed text") << storedPath(REG_DWORD, QByteArray("\x1f\0\0\0", 4))
                                                           << "x" << true << "&hx001F" << 0;
        // Other types report success yet leave the passed text alone, so a true result does not
        // prove that a value was delivered.
        QTest::newRow("expand_sz leaves it") << storedPath(REG_EXPAND_SZ, QByteArray("a", 2)) << "old" << true
                                             << "old" << 0;
        QTest::newRow("binary leaves it") << storedPath(REG_BINARY, QByteArray("\x01\x02", 2)) << "old" << true
                                          << "old" << 0;
        // A failed lookup empties the passed text, so the old content is lost.
        QTest::newRow("no key") << Setup([] {}) << "old" << false << "" << 0;
        QTest::newRow("key without the value")
            << Setup([this] { m_store->addKey(HKEY_LOCAL_MACHINE, FirstKey); }) << "old" << false << "" << 0;
        // Size 0: nothing to test for a zero, a failure for the caller.
        QTest::newRow("value of size 0") << storedPath(REG_SZ, QByteArray()) << "" << false << ""
                                         << ErrorNumber::InvalidProcedureCall;
    }
    void getKeyValue()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, passed);
        QFETCH(bool, result);
        QFETCH(QString, keyVal);
        QFETCH(int, error);
        setup();
        frmAbout dialog;
        QString value = passed;
        bool found = false;
        // The store refuses write rights, so a read succeeds only with read rights.
        QCOMPARE(KalendoTest::errorOf(
                     [&] { found = dialog.GetKeyValue(HKEY_LOCAL_MACHINE, FirstKey, QStringLiteral("PATH"), value); }),
                 error);
        // After an expected error neither the result nor the text is compared; the values in that
        // row's columns are only fillers.
        if (error)
            return;
        QCOMPARE(found, result);
        QCOMPARE(value, keyVal);
    }
};

QTEST_MAIN(TstFrmAbout)
#include "tst_frmabout.moc"
