#pragma once

#include <kalendo_export.h>

#include <QString>

#include <functional>

/*!
 * Files and programs: whether a file exists, and starting a program. Each is
 * one function behind one seam that tests replace, so a test records what
 * would start instead of starting it.
 */
namespace Kalendo::Programs {

/*!
 * Whether an ordinary file exists at \a path: not a folder, not hidden (on
 * this system a name beginning with a dot is hidden). The path is taken as
 * it stands.
 */
KALENDO_EXPORT bool fileExists(const QString &path);
using FileExistsHandler = std::function<bool(const QString &path)>;
//! Replaces the test; an empty handler restores the real one. Returns the previous handler.
KALENDO_EXPORT FileExistsHandler setFileExistsHandler(FileExistsHandler handler);

/*!
 * Starts the program at \a path with no arguments and no shell, and does not
 * wait for it. Throws PlatformError 5 for an empty path and 53 ("File not
 * found") when the program cannot be started.
 */
KALENDO_EXPORT void startProgram(const QString &path);
//! Starts the program at \a path; true when it started.
using StartHandler = std::function<bool(const QString &path)>;
//! Replaces the start; an empty handler restores the real one. Returns the previous handler.
KALENDO_EXPORT StartHandler setStartHandler(StartHandler handler);

} // namespace Kalendo::Programs
