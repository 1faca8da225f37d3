// A registry INI file of any content, read through open / query / close and
// the About box's GetKeyValue: results are consistent, buffers are never
// overrun, every handle closes.
#include "about/frmAbout.h"
#include "platform/Desktop.h"
#include "platform/PlatformError.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Kalendo;
using namespace Kalendo::Registry;

namespace {

QTemporaryDir *dir = nullptr;
frmAbout *about = nullptr;

[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "fuzz_registry: %s\n", why);
    std::abort();
}

// Takes the text up to the next line feed off the front of \a rest.
QByteArray takeLine(QByteArray &rest)
{
    const qsizetype end = rest.indexOf('\n');
    const QByteArray line = end < 0 ? rest : rest.left(end);
    rest = end < 0 ? QByteArray() : rest.mid(end + 1);
    return line;
}

void query(const QString &keyPath, const QString &name, quint32 bufferSize)
{
    Hkey key = 0;
    const long open = openKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key);
    if (open != ERROR_SUCCESS) {
        if (key != 0)
            fail("a failed open gave a handle");
        return;
    }
    quint32 needed = 0;
    quint32 type = REG_NONE;
    const long sizeOnly = queryValueEx(key, name, &type, nullptr, &needed);
    // An exact-size heap buffer, so that one byte too many is caught.
    std::vector<char> buffer(bufferSize ? bufferSize : 1);
    quint32 size = bufferSize;
    const long rc = queryValueEx(key, name, &type, bufferSize ? buffer.data() : nullptr, &size);
    if (sizeOnly == ERROR_SUCCESS) {
        if (bufferSize && rc == ERROR_SUCCESS && size > bufferSize)
            fail("a query reported more bytes than its buffer holds");
        if (bufferSize && rc == ERROR_MORE_DATA && (size != needed || needed <= bufferSize))
            fail("ERROR_MORE_DATA without the size needed");
        if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA)
            fail("a value that could be sized could not be read");
    } else if (rc != sizeOnly) {
        fail("the same query gave two answers");
    }
    if (closeKey(key) != ERROR_SUCCESS)
        fail("an open handle did not close");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_registry";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    Desktop::setMessageBoxHandler([](const Desktop::MessageBoxCall &) { return int(Desktop::Ok); });
    // Memory-backed when there is such a place: every run writes a file.
    dir = QDir(QStringLiteral("/dev/shm")).exists() ? new QTemporaryDir(QStringLiteral("/dev/shm/kalendo-fuzz-XXXXXX"))
                                                    : new QTemporaryDir;
    about = new frmAbout;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const quint32 sizes[] = {0, 1, 4, 1023, 1024, 1025};
    const quint32 bufferSize = sizes[data[0] % 6];
    QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString keyPath = QString::fromUtf8(takeLine(rest));
    const QString valueName = QString::fromUtf8(takeLine(rest));

    // A new name each time: QSettings caches a file by name, size and time.
    static quint64 runs = 0;
    const QString path = dir->filePath(QStringLiteral("registry-%1.ini").arg(++runs));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(rest) != rest.size())
            fail("cannot write the INI file");
    }
    auto previous = setStore(std::make_shared<IniRegistryStore>(path));

    query(keyPath, valueName, bufferSize);
    query(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), bufferSize);

    QString value = QStringLiteral("before");
    try {
        const bool found = about->GetKeyValue(HKEY_LOCAL_MACHINE, keyPath, valueName, value);
        if (!found && !value.isEmpty())
            fail("GetKeyValue failed but left a value");
    } catch (const PlatformError &e) {
        // A stored value of size 0 is the one failure GetKeyValue passes on.
        if (e.number() != ErrorNumber::InvalidProcedureCall)
            fail("GetKeyValue failed with an unexpected error");
    }

    setStore(previous);
    QFile::remove(path);
    return 0;
}
