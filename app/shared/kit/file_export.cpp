#include "shared/kit/file_export.h"

#include "core/time/clock.h"
#include "core/utils/dependency_check.h"
#include "core/utils/file_saver.h"

#include <QPointer>

namespace {

QCoro::Task<Result<QString>> saveToTemporaryFolder(QByteArray bytes, QString fileName) {
    const Result<void> saved = co_await saveBytesToDisk(std::move(bytes), fileName);
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return fileName;
}

}  // namespace

FileExport::Save FileExport::temporaryFolder() {
    return saveToTemporaryFolder;
}

FileExport::FileExport(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies)) {
    // The download may come with each run instead (FileExport::run with its own).
    DependencyCheck::require(static_cast<bool>(deps_.clock), "FileExport", "clock");
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
}

Failure FileExport::emptyAnswer() {
    return ServerFailure(QStringLiteral("Fichier vide"));
}

void FileExport::setBusy(bool busy) {
    if (busy_ != busy) {
        busy_ = busy;
        Q_EMIT busyChanged(busy);
    }
}

QString FileExport::fileName(ExportFormat format) const {
    const QDate today = deps_.clock ? deps_.clock->today() : QDate();
    return ExportFormats::datedFileName(deps_.fileBase, today, format);
}

QCoro::Task<Result<QString>> FileExport::run(ExportFormat format) {
    return run(format, deps_.download, deps_.fileBase);
}

QCoro::Task<Result<QString>> FileExport::run(ExportFormat format, Download download,
                                             QString fileBase) {
    if (busy_) {
        co_return fail(ServerFailure(QStringLiteral("Opération en cours")));
    }
    if (!DependencyCheck::require(download && deps_.clock, "FileExport",
                                  download ? "clock" : "download")) {
        co_return fail(ServerFailure(QStringLiteral("Export indisponible")));
    }
    QPointer<FileExport> self(this);
    setBusy(true);
    const Save save = deps_.save;
    Result<QByteArray> bytes = co_await download(format);
    if (!self) {
        co_return fail(ServerFailure());
    }
    Result<QString> saved = fail(emptyAnswer());
    if (!bytes) {
        saved = fail(bytes.error());
    } else if (!bytes->isEmpty()) {
        const QString name =
            ExportFormats::datedFileName(fileBase, self->deps_.clock->today(), format);
        QByteArray data = *bytes;
        saved = co_await save(std::move(data), name);
        if (!self) {
            co_return saved;
        }
    }
    const Dependencies& deps = self->deps_;
    if (deps.notice) {
        if (saved) {
            deps.notice(deps.texts.success ? deps.texts.success(format, *saved) : QString(), false);
        } else {
            deps.notice(deps.texts.failure ? deps.texts.failure(format, saved.error()) : QString(),
                        true);
        }
    }
    self->setBusy(false);
    co_return saved;
}
