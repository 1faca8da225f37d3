/*
 * Checks the calls that open registry keys, read values and close handles, against a store in
 * memory and one read from an ini file. The calls go to a store that setStore exchanges for the
 * whole process, so init puts in a fresh memory store and cleanup brings the earlier one back;
 * values do not pass from one row to the next. The ini tests write a file to a temporary folder
 * and set a store on it. The helper query opens, reads and closes in one step and keeps both
 * return codes, so a test can tell a missing key from a bad value.
 */
#include "common/TestSupport.h"

#include <platform/Registry.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Kalendo::Registry;

namespace {
const QString Key = QStringLiteral("SOFTWARE\\Halvane\\Tools");

// Opens Key for reading and queries \a name into a 1024-byte buffer.
struct Query {
    // -1 marks a call that was not made: when the open fails, query keeps it.
    long open = -1;
    long query = -1;
    quint32 type = REG_NONE;
    quint32 size = 0;
    QByteArray data;
};
// For its lifetime, an ordinary user in place of root, who may write any file. The saved ids stay
// root's, so the destructor can take root's rights back.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        // A run that is not root has nothing to give up, and the destructor then has nothing to
        // undo.
        if (geteuid() != 0)
            return;
        const gid_t nogroup = 65534;
        const uid_t nobody = 65534;
        // The group goes first, because changing to a foreign group needs the root rights that the
        // second call gives up.
        m_dropped = setresgid(nogroup, nogroup, 0) == 0 && setresuid(nobody, nobody, 0) == 0;
        if (!m_dropped)
            qWarning("OrdinaryUser: cannot drop root's rights");
    }
    ~OrdinaryUser()
    {
        // qFatal ends the run, since later tests would otherwise go on as the wrong user.
        if (m_dropped && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            qFatal("OrdinaryUser: cannot take root's rights back");
    }
    // Asks for the effective user and not m_dropped, so it is also true in a run that was never
    // root.
    bool ok() const { return geteuid() != 0; }

private:
    bool m_dropped = false;
};

// Each failure ends the reading and leaves the later fields at their starting values, apart from
// the size and type that queryValueEx itself may have set.
Query query(const QString &name, const QString &key = Key, quint32 bufferSize = 1024)
{
    Query q;
    Hkey h = 0;
    q.open = openKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h);
    if (q.open != ERROR_SUCCESS)
        return q;
    QByteArray buffer(int(bufferSize), '\0');
    // Goes in as the room in the buffer and comes out as the size of the value, which can be
    // larger than the buffer.
    q.size = bufferSize;
    q.query = queryValueEx(h, name, &q.type, buffer.data(), &q.size);
    // On ERROR_MORE_DATA the size is beyond the buffer, so data is filled on success only.
    if (q.query == ERROR_SUCCESS)
        q.data = buffer.left(int(q.size));
    closeKey(h);
    return q;
}
} // namespace

class TstRegistry : public QObject
{
    Q_OBJECT

private:
    // Kept with its own type, because the tests fill it through functions such as setText and
    // setWritable.
    std::shared_ptr<MemoryRegistryStore> m_store;
    std::shared_ptr<RegistryStore> m_previous;

    void writeIni(const QTemporaryDir &dir, const QByteArray &content, QString *path)
    {
        *path = dir.filePath(QStringLiteral("registry.ini"));
        // Closed when the function returns, which writes out the content before a store opens the
        // path.
        QFile f(*path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void init()
    {
        m_store = std::make_shared<MemoryRegistryStore>();
        // setStore returns the store it replaces.
        m_previous = setStore(m_store);
    }

    void cleanup() { setStore(m_previous); }

    void defaultStoreIsTheSystemIniFile()
    {
        // Null selects the default store.
        setStore(nullptr);
        Hkey h = 0;
        // Whatever the machine holds, the default store is the system file.
        (void)openKeyEx(HKEY_LOCAL_MACHINE, QString(), 0, KEY_READ, &h);
        // This call puts the memory store back and hands out the default one in the same step, so
        // its type and path can be checked.
        const auto store = std::dynamic_pointer_cast<IniRegistryStore>(setStore(m_store));
        QVERIFY(store);
        QCOMPARE(store->path(), QStringLiteral("/etc/kalendo/registry.ini"));
        closeKey(h);
    }

    void bufferLimit_data()
    {
        QTest::addColumn<int>("bytes"); // including the terminating zero
        QTest::addColumn<long>("result");
        QTest::newRow("1023") << 1023 << ERROR_SUCCESS;
        // 1023 letters and the terminating zero fill the 1024-byte buffer exactly, and that still
        // counts as fitting.
        QTest::newRow("1024 read whole") << 1024 << ERROR_SUCCESS;
        QTest::newRow("1025 too long") << 1025 << ERROR_MORE_DATA;
    }
    void bufferLimit()
    {
        QFETCH(int, bytes);
        QFETCH(long, result);
        // The row counts the zero, so the text is one character shorter.
        const QString text(bytes - 1, QLatin1Char('x'));
        m_store->setText(HKEY_LOCAL_MACHINE, Key, QStringLiteral("PATH"), text);
        const Query q = query(QStringLiteral("PATH"));
        QCOMPARE(q.open, ERROR_SUCCESS);
        QCOMPARE(q.query, result);
        // On ERROR_MORE_DATA the size says what would be needed.
        QCOMPARE(q.size, quint32(bytes));
        if (result == ERROR_SUCCESS) {
            QCOMPARE(q.data.size(), bytes);
            QCOMPARE(q.data.back(), '\0');
            QCOMPARE(QString::fromUtf8(q.data.left(bytes - 1)), text);
        }
    }

    void sizeCountsBytesNotCharacters()
    {
        // 511 two-byte characters and the zero: 1023 bytes fits; one more character does not.
        m_store->setText(HKEY_LOCAL_MACHINE, Key, QStringLiteral("fits"), QString(511, QChar(0xFC)));
        m_store->setText(HKEY_LOCAL_MACHINE, Key, QStringLiteral("long"), QString(512, QChar(0xFC)));
        // Each of these characters is two bytes in UTF-8: 511 * 2 + 1 = 1023 fits, while 512 * 2 +
        // 1 = 1025 does not, although it is only 513 characters with the zero.
        QCOMPARE(query(QStringLiteral("fits")).query, ERROR_SUCCESS);
        QCOMPARE(query(QStringLiteral("fits")).size, 1023u);
        QCOMPARE(query(QStringLiteral("long")).query, ERROR_MORE_DATA);
    }

    void typesAndEmptyValue_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("data");
        // A length of 4 takes in the terminating zero, which is part of stored text.
        QTest::newRow("sz") << REG_SZ << QByteArray("abc", 4);
        QTest::newRow("expand_sz") << REG_EXPAND_SZ << QByteArray("%HOME%", 7);
        // The length must be given, as the data starts with a zero byte and would otherwise be
        // taken as empty.
        QTest::newRow("binary") << REG_BINARY << QByteArray("\x00\xff\x10", 3);
        // The number 0x1f with its lowest byte first.
        QTest::newRow("dword") << REG_DWORD << QByteArray("\x1f\x00\x00\x00", 4);
        // Text without even its zero: reading it succeeds with a size of 0.
        QTest::newRow("size 0") << REG_SZ << QByteArray();
    }
    void typesAndEmptyValue()
    {
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        m_store->setValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("v"), type, data);
        const Query q = query(QStringLiteral("v"));
        QCOMPARE(q.query, ERROR_SUCCESS);
        QCOMPARE(q.type, type);
        QCOMPARE(q.size, quint32(data.size()));
        QCOMPARE(q.data, data);
    }

    void openAndQueryErrors()
    {
        m_store->setText(HKEY_LOCAL_MACHINE, Key, QStringLiteral("PATH"), QStringLiteral("x"));
        // Starts as a value that is not zero, so the check below shows that a failed open sets the
        // handle to 0.
        Hkey h = 0xdead;
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Missing"), 0, KEY_READ, &h),
                 ERROR_FILE_NOT_FOUND);
        QCOMPARE(h, 0u);
        // The key was made under the other root, and the roots do not share keys.
        QCOMPARE(openKeyEx(HKEY_CURRENT_USER, Key, 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
        // A parent that is neither a root nor an open handle gives an error of its own, not the
        // one for a missing key.
        QCOMPARE(openKeyEx(0x1234, Key, 0, KEY_READ, &h), ERROR_INVALID_HANDLE);
        // The third argument has to be 0.
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, Key, 1, KEY_READ, &h), ERROR_INVALID_PARAMETER);
        QCOMPARE(query(QStringLiteral("missing")).query, ERROR_FILE_NOT_FOUND);

        // Keys and names ignore letter case; the keys above a key exist; a subkey opens below an open key.
        QCOMPARE(query(QStringLiteral("path"), QStringLiteral("software\\HALVANE\\tools")).query, ERROR_SUCCESS);
        Hkey parent = 0;
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Halvane"), 0, KEY_READ, &parent),
                 ERROR_SUCCESS);
        Hkey child = 0;
        // The path is relative to the open parent, so this is the same key as Key.
        QCOMPARE(openKeyEx(parent, QStringLiteral("Tools"), 0, KEY_READ, &child), ERROR_SUCCESS);
        QVERIFY(child != parent);
        quint32 size = 0;
        QCOMPARE(queryValueEx(child, QStringLiteral("PATH"), nullptr, nullptr, &size), ERROR_SUCCESS);
        // One letter and the terminating zero.
        QCOMPARE(size, 2u); // a null buffer asks for the size only

        // A closed handle is gone.
        QCOMPARE(closeKey(child), ERROR_SUCCESS);
        // A handle can be closed once; after that, closing and reading both refuse it.
        QCOMPARE(closeKey(child), ERROR_INVALID_HANDLE);
        QCOMPARE(queryValueEx(child, QStringLiteral("PATH"), nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        QCOMPARE(closeKey(parent), ERROR_SUCCESS);
        // Closing a root is accepted, although no open call made it.
        QCOMPARE(closeKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

        // A handle opened without the query right cannot read.
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, Key, 0, KEY_ENUMERATE_SUB_KEYS, &h), ERROR_SUCCESS);
        // Asking for the size alone needs the query right too.
        QCOMPARE(queryValueEx(h, QStringLiteral("PATH"), nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
        closeKey(h);
    }

    void writeRightsNeedAWritableStore_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<quint32>("access");
        QTest::addColumn<long>("result");
        QTest::newRow("read-only store, KEY_READ") << false << KEY_READ << ERROR_SUCCESS;
        // Refused on the read-only store just as KEY_SET_VALUE is in the next row; the last row
        // shows the same value accepted once the store is writable.
        QTest::newRow("read-only store, 0x2003F") << false << quint32(0x2003F) << ERROR_ACCESS_DENIED;
        // The query right alone would be granted, but a request that includes a write right is
        // refused as a whole.
        QTest::newRow("read-only store, set value") << false << (KEY_QUERY_VALUE | KEY_SET_VALUE) << ERROR_ACCESS_DENIED;
        QTest::newRow("writable store, 0x2003F") << true << quint32(0x2003F) << ERROR_SUCCESS;
    }
    void writeRightsNeedAWritableStore()
    {
        QFETCH(bool, writable);
        QFETCH(quint32, access);
        QFETCH(long, result);
        m_store->addKey(HKEY_LOCAL_MACHINE, Key);
        m_store->setWritable(writable);
        Hkey h = 0;
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, Key, 0, access, &h), result);
        // A handle is given out exactly when the open succeeds.
        QCOMPARE(h != 0, result == ERROR_SUCCESS);
        closeKey(h);
    }

    void iniStore_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<long>("result");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("data");
        const QString msinfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
        const QString other = QStringLiteral("SOFTWARE\\Halvane\\Values");
        // The text has 16 characters, and the zero makes 17 bytes.
        QTest::newRow("sz") << msinfo << "PATH" << ERROR_SUCCESS << REG_SZ << QByteArray("/usr/bin/sysinfo", 17);
        QTest::newRow("name ignores case") << msinfo << "path" << ERROR_SUCCESS << REG_SZ
                                           << QByteArray("/usr/bin/sysinfo", 17);
        QTest::newRow("quoted backslashes and comma") << other << "Quoted" << ERROR_SUCCESS << REG_SZ
                                                      << QByteArray("C:\\Tools, old", 14);
        // Six letters but seven bytes in UTF-8, as the ü takes two, and the zero makes 8.
        QTest::newRow("utf-8") << other << "Umlaut" << ERROR_SUCCESS << REG_SZ << QByteArray("Z\xc3\xbcrich", 8);
        // Empty text still has its terminating zero, so its size is 1 and not 0.
        QTest::newRow("empty text") << other << "Empty" << ERROR_SUCCESS << REG_SZ << QByteArray("", 1);
        QTest::newRow("expand_sz, prefix case") << other << "Expand" << ERROR_SUCCESS << REG_EXPAND_SZ
                                                << QByteArray("$HOME/x", 8);
        QTest::newRow("dword hex") << other << "Hex" << ERROR_SUCCESS << REG_DWORD << QByteArray("\x1f\0\0\0", 4);
        // 305419896 is 0x12345678, stored with the lowest byte first as 78 56 34 12.
        QTest::newRow("dword decimal") << other << "Dec" << ERROR_SUCCESS << REG_DWORD
                                       << QByteArray("\x78\x56\x34\x12", 4);
        QTest::newRow("dword max") << other << "Max" << ERROR_SUCCESS << REG_DWORD << QByteArray("\xff\xff\xff\xff", 4);
        // The file has 0a1b ff; the space between digits is skipped, which leaves three bytes.
        QTest::newRow("binary") << other << "Bin" << ERROR_SUCCESS << REG_BINARY << QByteArray("\x0a\x1b\xff", 3);
        // This group is written with backslashes in the file and the others with slashes; both
        // lead to the same kind of key.
        QTest::newRow("backslash group") << QStringLiteral("SOFTWARE\\Back Slash") << "v" << ERROR_SUCCESS << REG_SZ
                                         << QByteArray("ok", 3);
        QTest::newRow("value after a bad line") << other << "After" << ERROR_SUCCESS << REG_SZ << QByteArray("yes", 4);
        // From here on the values are present but cannot be read, which gives ERROR_INVALID_DATA;
        // a name that is absent gives ERROR_FILE_NOT_FOUND instead.
        QTest::newRow("unknown prefix") << other << "Unknown" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        QTest::newRow("no prefix") << other << "Bare" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        // The comma is the difference from the Quoted row, where quotes around the value make it
        // acceptable.
        QTest::newRow("unquoted comma") << other << "List" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        // 4294967296 is one more than 0xffffffff, the largest value that 32 bits can hold.
        QTest::newRow("dword over 32 bits") << other << "Big" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        QTest::newRow("dword negative") << other << "Neg" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        QTest::newRow("dword not a number") << other << "Word" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        QTest::newRow("binary odd digits") << other << "Odd" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        QTest::newRow("binary not hex") << other << "NotHex" << ERROR_INVALID_DATA << REG_NONE << QByteArray();
        QTest::newRow("missing value") << other << "Nothing" << ERROR_FILE_NOT_FOUND << REG_NONE << QByteArray();
        // -1 is a marker for the test function and not a result code: the key itself must not
        // open.
        QTest::newRow("other root's group") << QStringLiteral("SOFTWARE\\User") << "v" << -1L << REG_NONE
                                            << QByteArray();
    }
    void iniStore()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(long, result);
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        QTemporaryDir dir;
        QString path;
        // A raw string, so the file gets its backslashes as written here. The doubled one in the
        // quoted value reaches the file as two and is read as one.
        writeIni(dir, R"ini(; a sample system registry
[HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Shared Tools/MSINFO]
PATH=sz:/usr/bin/sysinfo

[HKEY_LOCAL_MACHINE/SOFTWARE/Halvane/Values]
Quoted="sz:C:\\Tools, old"
Umlaut=sz:Zürich
Empty=sz:
Expand=EXPAND_SZ:$HOME/x
Hex=dword:0x1F
Dec=dword:305419896
Max=dword:0xffffffff
Bin=binary:0a1b ff
this line has no equals sign
After=sz:yes
Unknown=qword:12
Bare=just text
List=sz:a, b
Big=dword:4294967296
Neg=dword:-1
Word=dword:twelve
Odd=binary:abc
NotHex=binary:zz

[HKEY_LOCAL_MACHINE\SOFTWARE\Back Slash]
v=sz:ok

[HKEY_CURRENT_USER/SOFTWARE/User]
v=sz:not served
)ini",
                 &path);
        setStore(std::make_shared<IniRegistryStore>(path));
        if (result == -1) {
            Hkey h = 0;
            // The group is in the file under HKEY_CURRENT_USER, yet this store does not serve it
            // there, nor under the other root.
            QCOMPARE(openKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
            QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
            return;
        }
        const Query q = query(name, key);
        QCOMPARE(q.open, ERROR_SUCCESS);
        QCOMPARE(q.query, result);
        // For a failed read the row's type and data are not compared.
        if (result == ERROR_SUCCESS) {
            QCOMPARE(q.type, type);
            QCOMPARE(q.data, data);
        }
    }

    void iniStoreMissingOrGarbageFile()
    {
        QTemporaryDir dir;
        // A missing file is no error when the store is made; it acts as a registry without keys.
        setStore(std::make_shared<IniRegistryStore>(dir.filePath(QStringLiteral("absent.ini"))));
        QCOMPARE(query(QStringLiteral("PATH")).open, ERROR_FILE_NOT_FOUND);

        QString path;
        // The length is given because the first byte is zero. Broken group headers and lines
        // without a name must not stop the store or produce a key.
        writeIni(dir, QByteArray("\x00\xff\xfe[[[=\n=\n[\n\x01\x02", 14), &path);
        setStore(std::make_shared<IniRegistryStore>(path));
        QCOMPARE(query(QStringLiteral("PATH")).open, ERROR_FILE_NOT_FOUND);
        // The root itself always opens.
        Hkey h = 0;
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, QString(), 0, KEY_READ, &h), ERROR_SUCCESS);
        closeKey(h);
    }

    void iniStoreRefusesWriteRightsOnAReadOnlyFile()
    {
        QTemporaryDir dir;
        QString path;
        writeIni(dir, "[HKEY_LOCAL_MACHINE/SOFTWARE/Halvane/Tools]\nPATH=sz:x\n", &path);
        setStore(std::make_shared<IniRegistryStore>(path));
        Hkey h = 0;
        // Shows that the key opens before the rights change, so the later refusal cannot come from
        // a bad file.
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, Key, 0, KEY_READ, &h), ERROR_SUCCESS);
        closeKey(h);
        // Done after the store was made, so the refusal below shows that write access is not
        // settled at that moment.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Readable by others, as the system store is.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
        // As root, which is how the suite runs in CI: the check is for the user, not the administrator.
        const OrdinaryUser user;
        // Root could write the file whatever its permissions say, so the next check needs an
        // ordinary user. Declared after the folder, the object is destroyed first and gives root's
        // rights back before the folder is removed.
        QVERIFY(user.ok());
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, Key, 0, 0x2003F, &h), ERROR_ACCESS_DENIED);
        // The refusal concerns writing; the same user can still open the key to read it.
        QCOMPARE(openKeyEx(HKEY_LOCAL_MACHINE, Key, 0, KEY_READ, &h), ERROR_SUCCESS);
        closeKey(h);
    }
};

QTEST_MAIN(TstRegistry)
#include "tst_registry.moc"
