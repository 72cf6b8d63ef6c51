#pragma once

#include "core/errors/result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// Saving bytes received from the server to the user's disk and opening them with their default
// program. The disk work runs on a worker thread; the tasks resume on the UI thread.
//
// A file name from outside is never trusted: only its last path segment is kept, and a name that
// cannot be a plain file name becomes "fichier". A file whose type would run code is saved but
// never opened: its folder is shown instead.

// Writes the bytes into the user's Downloads folder (Documents when the platform has no Downloads,
// the private temporary folder when the folder is missing on disk), replacing a file of the same
// name, then asks the system to open it (the answer is ignored). Answers the written path.
QCoro::Task<Result<QString>> saveBytesToDownloads(QByteArray bytes, QString fileName);

// Writes the bytes where saveBytesToDownloads would, without opening them: for a caller that
// opens the file itself and tells the person when that fails. Answers the written path.
QCoro::Task<Result<QString>> saveBytesToUserFolder(QByteArray bytes, QString fileName);

// Same, into the private temporary folder.
QCoro::Task<Result<void>> saveBytesToDisk(QByteArray bytes, QString fileName);

// False when no file is at the path; otherwise whether the system opened it.
QCoro::Task<bool> openDownloadedFile(QString path);

// False when no file is at the path or it could not be removed.
QCoro::Task<bool> deleteDownloadedFile(QString path);

// The folder a download goes to, from the locations the platform reports (empty: none). Nothing
// when the folder taken is missing on disk: the file then goes to the private temporary folder.
std::optional<QString> userSaveFolder(const QString& downloads, const QString& documents);

// The per-user folder (mode 0700, under the cache location) of temporary saves. Made on first save.
QString privateTemporaryFolder();

// Opens a path (a file or a folder) with the system's default program; answers whether the system
// accepted. Tests replace it so that no program is ever started.
using FileOpener = std::function<bool(const QString& path)>;

// The default opener: QDesktopServices on the path as a local file URL.
bool openWithDefaultProgram(const QString& path);

// Installs the opener used from now on (UI thread) and answers the previous one.
FileOpener setFileOpener(FileOpener opener);
