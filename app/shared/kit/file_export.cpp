/*
 * Downloads an export's bytes, saves them under a dated or fixed name, may open the saved file,
 * and words the result in one notice. Both run overloads and runNamed lead to runAs, which holds
 * the whole sequence. They share busy_, set before the first wait and cleared after the notice.
 * After each wait runAs checks that the object still exists before it touches a member.
 */
#include "shared/kit/file_export.h"

#include "core/errors/failure_message.h"
#include "core/time/clock.h"
#include "core/utils/dependency_check.h"
#include "core/utils/file_saver.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

// Answers the bare file name, not a path: saveBytesToDisk reports only success or failure. The
// parameters are taken by value so the coroutine owns them across the wait.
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
    // Filled here because runAs calls save without testing it; open gets no default, since an
    // empty one means no opening step.
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
}

FileExport::Texts FileExport::listTexts(QString pdfDone) {
    return {[pdfDone](ExportFormat format, const QString&) {
                return format == ExportFormat::pdf
                           ? pdfDone
                           : l10n().twin(u"Export CSV téléchargé", u"CSV export downloaded");
            },
            [](ExportFormat, const Failure& failure) {
                const QString words = failure.message().isEmpty() ? failureMessage(l10n(), failure)
                                                                  : failure.message();
                return l10n().twin(u"Erreur lors de l'export : ", u"Export error: ") + words;
            }};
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
    return runAs(format, std::move(download), std::nullopt, std::move(fileBase), std::nullopt);
}

QCoro::Task<Result<QString>> FileExport::runNamed(ExportFormat format, Download download,
                                                  QString fileName, std::optional<Texts> texts) {
    return runAs(format, std::move(download), std::move(fileName), QString(), std::move(texts));
}

QCoro::Task<Result<QString>> FileExport::runAs(ExportFormat format, Download download,
                                               std::optional<QString> fileName, QString fileBase,
                                               std::optional<Texts> texts) {
    if (busy_) {
        co_return fail(ServerFailure(QStringLiteral("Opération en cours")));
    }
    // Checked again for each run, as the download may come from the caller. With both missing,
    // "download" is the name reported.
    if (!DependencyCheck::require(download && deps_.clock, "FileExport",
                                  download ? "clock" : "download")) {
        co_return fail(ServerFailure(QStringLiteral("Export indisponible")));
    }
    QPointer<FileExport> self(this);
    setBusy(true);
    // Copied into the coroutine, because the object, and deps_ with it, may be destroyed while one
    // of these calls is still running.
    const Save save = deps_.save;
    const Open open = deps_.open;
    Result<QByteArray> bytes = co_await download(format);
    if (!self) {
        co_return fail(ServerFailure());
    }
    // Starting from this failure covers a download that succeeds with zero bytes: notSaved stays
    // false and the general failure text is used.
    Result<QString> saved = fail(emptyAnswer());
    // Which step failed, for texts that word them apart.
    bool notSaved = false;
    std::optional<QString> notOpened;
    if (!bytes) {
        saved = fail(bytes.error());
    } else if (!bytes->isEmpty()) {
        // The day is read after the download: a run started on 2026-03-05 that finishes past
        // midnight is named for 2026-03-06.
        const QString name =
            fileName ? *fileName
                     : ExportFormats::datedFileName(fileBase, self->deps_.clock->today(), format);
        QByteArray data = *bytes;
        saved = co_await save(std::move(data), name);
        if (!self) {
            co_return saved;
        }
        notSaved = !saved;
        if (saved && open) {
            const QString path = *saved;
            const bool opened = co_await open(path);
            if (!self) {
                co_return saved;
            }
            if (!opened) {
                notOpened = path;
                // The file stays where it was saved although the caller gets a failure; notOpened
                // keeps its path for the text.
                saved = fail(ServerFailure(QStringLiteral("Ouverture impossible")));
            }
        }
    }
    const Dependencies& deps = self->deps_;
    // Texts given for one run replace the object's as a whole; a member left empty there does not
    // fall back to deps.texts.
    const Texts said = texts ? *texts : deps.texts;
    if (deps.notice) {
        // A missing notOpened or notSaved text falls through to failure. A missing success or
        // failure text still calls notice, with an empty string.
        if (saved) {
            deps.notice(said.success ? said.success(format, *saved) : QString(), false);
        } else if (notOpened && said.notOpened) {
            deps.notice(said.notOpened(format, *notOpened), true);
        } else if (notSaved && said.notSaved) {
            deps.notice(said.notSaved(format, saved.error()), true);
        } else {
            deps.notice(said.failure ? said.failure(format, saved.error()) : QString(), true);
        }
    }
    // Cleared after the notice, so an export started from inside that callback is still refused.
    self->setBusy(false);
    co_return saved;
}
