/*
 * Checks which paths count as existing files and how programs are started, both for real and
 * through a handler set by the test. The handlers are set through static functions, so cleanup
 * puts empty ones back after each test. Failures are expected as a PlatformError, and its number
 * tells the causes apart.
 */
#include "common/TestSupport.h"

#include <platform/PlatformError.h>
#include <platform/Programs.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Kalendo;

class TstPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void cleanup()
    {
        // The start handler below refers to locals of its test, so it must not outlive that test.
        Programs::setFileExistsHandler({});
        Programs::setStartHandler({});
    }

    void fileExists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("ordinary file") << "tool" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("hidden file") << ".tool" << false;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("missing") << "absent" << false;
        // folder/tool does exist, so a false here shows that the backslash is not turned into a
        // slash.
        QTest::newRow("backslash taken as it stands") << "folder\\tool" << false;
        QTest::newRow("empty path") << "" << false;
    }
    void fileExists()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const auto touch = [&](const QString &n) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        touch(QStringLiteral("tool"));
        touch(QStringLiteral(".tool"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        touch(QStringLiteral("folder/tool"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("tool")), dir.filePath(QStringLiteral("link"))));
        // An empty name passes an empty path; joined to the folder it would test the folder
        // instead.
        QCOMPARE(Programs::fileExists(name.isEmpty() ? QString() : dir.filePath(name)), exists);
    }

    void startRealProgram()
    {
        // Passes when nothing is thrown; it needs /bin/true on the machine.
        Programs::startProgram(QStringLiteral("/bin/true"));
        try {
            Programs::startProgram(QStringLiteral("/nonexistent/tool"));
            QFAIL("no error for a program that cannot start");
        } catch (const PlatformError &e) {
            QCOMPARE(e.number(), ErrorNumber::FileNotFound);
        }
    }

    void startThroughTheSeam()
    {
        QStringList started;
        bool answer = true;
        // Captured by reference, so changing answer later changes what the handler returns.
        Programs::setStartHandler([&](const QString &path) {
            started << path;
            return answer;
        });
        // The handler must get the path unchanged, with its drive, backslashes and capitals.
        Programs::startProgram(QStringLiteral("C:\\Tools\\MSINFO32.EXE"));
        QCOMPARE(started, QStringList{QStringLiteral("C:\\Tools\\MSINFO32.EXE")});

        answer = false;
        // A handler that returns false is turned into an exception for the caller.
        QVERIFY_THROWS_EXCEPTION(PlatformError, Programs::startProgram(QStringLiteral("/x")));
        // An empty path fails before anything is started.
        started.clear();
        try {
            Programs::startProgram(QString());
            QFAIL("no error for an empty path");
        } catch (const PlatformError &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidProcedureCall);
        }
        QVERIFY(started.isEmpty());
    }
};

QTEST_MAIN(TstPrograms)
#include "tst_programs.moc"
