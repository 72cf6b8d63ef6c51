/*
 * Puts received bytes on disk under a cleaned name and hands the result to an opener. Each public
 * coroutine builds a job that owns its data, awaits it on the one shared file worker, and only
 * then, back in the coroutine, calls the opener. Jobs for the user's folder fall back to the
 * private temporary folder, which is checked again at every use. Expected disk failures travel as
 * Result values. The installed opener is shared state, used outside the jobs.
 */
#include "core/utils/file_saver.h"

#include "core/utils/background_worker.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString kFallbackName = QStringLiteral("fichier");

// Types that a default program would run rather than show.
const QSet<QString>& runnableSuffixes() {
    static const QSet<QString> suffixes = {
        QStringLiteral("exe"),     QStringLiteral("bat"),        QStringLiteral("cmd"),
        QStringLiteral("com"),     QStringLiteral("ps1"),        QStringLiteral("psm1"),
        QStringLiteral("sh"),      QStringLiteral("bash"),       QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),        QStringLiteral("fish"),
        QStringLiteral("desktop"), QStringLiteral("appimage"),   QStringLiteral("jar"),
        QStringLiteral("js"),      QStringLiteral("jse"),        QStringLiteral("vbs"),
        QStringLiteral("vbe"),     QStringLiteral("wsf"),        QStringLiteral("wsh"),
        QStringLiteral("hta"),     QStringLiteral("msi"),        QStringLiteral("msp"),
        QStringLiteral("lnk"),     QStringLiteral("pif"),        QStringLiteral("scr"),
        QStringLiteral("cpl"),     QStringLiteral("reg"),        QStringLiteral("py"),
        QStringLiteral("pyw"),     QStringLiteral("pl"),         QStringLiteral("rb"),
        QStringLiteral("php"),     QStringLiteral("run"),        QStringLiteral("bin"),
        QStringLiteral("deb"),     QStringLiteral("rpm"),        QStringLiteral("apk"),
        QStringLiteral("flatpak"), QStringLiteral("flatpakref"), QStringLiteral("snap"),
        QStringLiteral("command"),
    };
    return suffixes;
}

// Windows drops trailing dots and spaces, so "a.exe. " is still an .exe there.
bool isRunnable(const QString& path) {
    QString name = QFileInfo(path).fileName();
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    // Only what follows the last dot counts: "report.pdf.EXE" is tested as "exe" and is runnable,
    // while "notes" has no dot and is not.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && runnableSuffixes().contains(name.mid(dot + 1).toLower());
}

// Cuts at whichever separator comes last, since a name may use either style: "a/b\c.txt" becomes
// "c.txt". With no separator both searches give -1, so the whole name is kept.
QString safeFileName(const QString& name) {
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString last = name.mid(cut + 1);
    // Stays true for an empty segment too, so "folder/" gets the fallback name, as do "." and
    // "..", which would otherwise point at a folder.
    bool onlyDotsAndSpaces = true;
    for (const QChar c : last) {
        if (c.category() == QChar::Other_Control) {
            // One control character discards the whole name instead of being stripped from it.
            return kFallbackName;
        }
        if (c != QLatin1Char('.') && c != QLatin1Char(' ')) {
            onlyDotsAndSpaces = false;
        }
    }
    return onlyDotsAndSpaces ? kFallbackName : last;
}

Failure saveFailure(const QString& name) {
    return Failure(FailureKind::server, FailureCode::unknown,
                   QStringLiteral("Impossible d'enregistrer le fichier « %1 ».").arg(name));
}

Failure folderFailure() {
    return Failure(FailureKind::server, FailureCode::unknown,
                   QStringLiteral("Le dossier temporaire n'est pas utilisable."));
}

// Made by us, only for us: a folder someone else planted there is refused.
Result<QString> ensurePrivateFolder() {
    const QString path = privateTemporaryFolder();
    if (path.isEmpty()) {
        return fail(folderFailure());
    }
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFileInfo info(path);
    // exists() follows links, so a link to a missing target looks absent; the second test keeps
    // such a link from being taken for a free path.
    if (!info.exists() && !info.isSymLink()) {
        // Makes the parents only, so that the last folder is created by the next call with the
        // owner-only mode from the start.
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(path, ownerOnly);
        // QFileInfo caches what it read. Without the refresh, the checks below would still see the
        // folder as missing. They also stand in for the results of mkpath and mkdir, which are not
        // read.
        info.refresh();
    }
    // The link test is needed beside isDir(), which follows links and would accept one that leads
    // to a folder.
    if (info.isSymLink() || !info.isDir()) {
        return fail(folderFailure());
    }
#ifdef Q_OS_UNIX
    // A folder that belongs to another user is refused even when this process could write in it.
    if (info.ownerId() != ::geteuid()) {
        return fail(folderFailure());
    }
#endif
    // A folder left from an earlier run may have a wider mode, so the mode is set each time, and a
    // failure to set it refuses the folder.
    if (!QFile::setPermissions(path, ownerOnly)) {
        return fail(folderFailure());
    }
    return path;
}

Result<QString> writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes) {
    const QString name = safeFileName(fileName);
    const QString path = folder + QLatin1Char('/') + name;
    // A link in the folder must not send the bytes somewhere else: replace the link itself.
    if (QFileInfo(path).isSymLink()) {
        QFile::remove(path);
    }
    QSaveFile file(path);
    // The bytes go to a temporary file that takes the final name only in commit(). A failed open,
    // a short write or a failed commit therefore leaves a previous file of that name untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return fail(saveFailure(name));
    }
    // QSaveFile keeps the mode of a file it replaces; a saved download is never executable.
    constexpr QFile::Permissions exec =
        QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions mode = QFile::permissions(path);
    if (mode & exec) {
        // Only the execute bits are cleared and the others stay: 0755 becomes 0644.
        QFile::setPermissions(path, mode & ~exec);
    }
    return path;
}

Result<QString> saveIntoUserFolder(const QByteArray& bytes, const QString& fileName) {
    std::optional<QString> folder =
        userSaveFolder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder) {
        // Reached when no user folder is usable. If the private folder fails as well, its error is
        // returned and nothing is written.
        Result<QString> temporary = ensurePrivateFolder();
        if (!temporary) {
            return temporary;
        }
        folder = *temporary;
    }
    return writeFile(*folder, fileName, bytes);
}

Result<QString> saveIntoTemporaryFolder(const QByteArray& bytes, const QString& fileName) {
    // and_then runs the write only when the folder is usable; otherwise the folder's error is
    // passed on unchanged.
    return ensurePrivateFolder().and_then(
        [&](const QString& folder) { return writeFile(folder, fileName, bytes); });
}

BackgroundWorker& fileWorker() {
    // Built on first use and then shared by all the coroutines below.
    static BackgroundWorker worker(QStringLiteral("files"));
    return worker;
}

// Answers a reference to the one stored opener, which lets setFileOpener() replace it in place.
FileOpener& currentOpener() {
    static FileOpener opener = openWithDefaultProgram;
    return opener;
}

// Runnable types are shown in their folder, never started.
bool openSaved(const QString& path) {
    const FileOpener& opener = currentOpener();
    // For "/d/setup.exe" the opener receives "/d"; for "/d/photo.png" it receives the file itself.
    return opener(isRunnable(path) ? QFileInfo(path).absolutePath() : path);
}

// The jobs are built outside the coroutines: GCC 12 miscompiles some lambdas written inside a
// coroutine body.
std::function<Result<QString>()> downloadsJob(QByteArray bytes, QString fileName) {
    // The job owns its bytes and name, so it depends on nothing that the awaiting coroutine or its
    // caller holds while the worker runs.
    return [bytes = std::move(bytes), fileName = std::move(fileName)] {
        return saveIntoUserFolder(bytes, fileName);
    };
}

std::function<Result<QString>()> temporaryJob(QByteArray bytes, QString fileName) {
    return [bytes = std::move(bytes), fileName = std::move(fileName)] {
        return saveIntoTemporaryFolder(bytes, fileName);
    };
}

std::function<bool()> isFileJob(QString path) {
    return [path = std::move(path)] {
        // A folder at the path answers false, as does a path where nothing exists.
        return QFileInfo(path).isFile();
    };
}

std::function<bool()> deleteJob(QString path) {
    return [path = std::move(path)] {
        // The isFile() test comes first so that a path naming a folder is refused before any
        // removal is tried.
        return QFileInfo(path).isFile() && QFile::remove(path);
    };
}

}  // namespace

std::optional<QString> userSaveFolder(const QString& downloads, const QString& documents) {
    // Documents replaces only an empty Downloads location. When Downloads is named but absent on
    // disk, the answer is nothing, even if Documents exists.
    const QString folder = downloads.isEmpty() ? documents : downloads;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return std::nullopt;
    }
    return folder;
}

QString privateTemporaryFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without this test an empty location would give "/tmp", the folder shared by the whole
    // system. The empty answer makes ensurePrivateFolder() fail instead.
    if (cache.isEmpty()) {
        return {};
    }
    return cache + QStringLiteral("/tmp");
}

bool openWithDefaultProgram(const QString& path) {
    // fromLocalFile() escapes the path, so a "#" in a file name is not read as the start of a URL
    // fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

FileOpener setFileOpener(FileOpener opener) {
    // The previous opener is handed back so that the caller can restore it later.
    return std::exchange(currentOpener(), std::move(opener));
}

QCoro::Task<Result<QString>> saveBytesToDownloads(QByteArray bytes, QString fileName) {
    Result<QString> saved =
        co_await fileWorker().run(downloadsJob(std::move(bytes), std::move(fileName)));
    // A failed save opens nothing and reaches the caller as the error in `saved`. A failed opening
    // does not change the answer, because the file is already written.
    if (saved) {
        openSaved(*saved);
    }
    co_return saved;
}

QCoro::Task<Result<QString>> saveBytesToUserFolder(QByteArray bytes, QString fileName) {
    Result<QString> saved =
        co_await fileWorker().run(downloadsJob(std::move(bytes), std::move(fileName)));
    co_return saved;
}

QCoro::Task<Result<void>> saveBytesToDisk(QByteArray bytes, QString fileName) {
    const Result<QString> saved =
        co_await fileWorker().run(temporaryJob(std::move(bytes), std::move(fileName)));
    if (!saved) {
        // The error is rewrapped because the job answers a path while this task answers no value;
        // on success the path serves only to open the file.
        co_return fail(saved.error());
    }
    openSaved(*saved);
    co_return ok();
}

QCoro::Task<bool> openDownloadedFile(QString path) {
    // The path is copied into the job, not moved, because it is needed again after the wait.
    const bool exists = co_await fileWorker().run(isFileJob(path));
    if (!exists) {
        co_return false;
    }
    co_return openSaved(path);
}

QCoro::Task<bool> deleteDownloadedFile(QString path) {
    co_return co_await fileWorker().run(deleteJob(std::move(path)));
}
