#include "platform/Programs.h"

#include "platform/PlatformError.h"

#include <QFileInfo>
#include <QProcess>

namespace Kalendo::Programs {

namespace {
FileExistsHandler &fileExistsHandler()
{
    static FileExistsHandler h;
    return h;
}
StartHandler &startHandler()
{
    static StartHandler h;
    return h;
}
} // namespace

bool fileExists(const QString &path)
{
    if (fileExistsHandler())
        return fileExistsHandler()(path);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

FileExistsHandler setFileExistsHandler(FileExistsHandler handler)
{
    return std::exchange(fileExistsHandler(), std::move(handler));
}

void startProgram(const QString &path)
{
    if (path.isEmpty())
        throw PlatformError(5, QStringLiteral("Invalid procedure call or argument"));
    const bool started = startHandler() ? startHandler()(path) : QProcess::startDetached(path, {});
    if (!started)
        throw PlatformError(53, QStringLiteral("File not found: %1").arg(path));
}

StartHandler setStartHandler(StartHandler handler)
{
    return std::exchange(startHandler(), std::move(handler));
}

} // namespace Kalendo::Programs
