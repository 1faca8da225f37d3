/*
 * Answers whether a file exists and starts programs, each through a replaceable handler that gives
 * way to the real system call when it is empty.
 */
#include "platform/Programs.h"

#include "platform/PlatformError.h"

#include <QFileInfo>
#include <QProcess>

namespace Kalendo::Programs {

namespace {
FileExistsHandler &fileExistsHandler()
{
    // Built on first use, so other static initialisers may already set a handler.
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
    // A handler takes over completely and sees even an empty path, whereas startProgram() rejects
    // one before its handler runs.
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
        throw PlatformError(ErrorNumber::InvalidProcedureCall);
    const bool started = startHandler() ? startHandler()(path) : QProcess::startDetached(path, {});
    if (!started) {
        const QString notFound = PlatformError::standardDescription(ErrorNumber::FileNotFound);
        // Both texts go in at one pass, so a %1 in the path stays as written.
        throw PlatformError(ErrorNumber::FileNotFound, QStringLiteral("%1: %2").arg(notFound, path));
    }
}

StartHandler setStartHandler(StartHandler handler)
{
    return std::exchange(startHandler(), std::move(handler));
}

} // namespace Kalendo::Programs
