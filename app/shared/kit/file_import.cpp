/*
 * Takes one picked file through checks, an optional workbook conversion and an upload, then shows
 * the outcome; a separate flow downloads and saves a template. In run, stage_ follows these steps
 * and doubles as the busy flag, so each way out while the object lives must bring it back to idle.
 * The template flow has its own flag, templateBusy_. Both flows hold a QPointer to the importer
 * and stop quietly if it is gone after a wait.
 */
#include "shared/kit/file_import.h"

#include "core/logging/app_logger.h"
#include "core/utils/dependency_check.h"
#include "core/utils/file_saver.h"
#include "core/workbook/workbook_reader.h"
#include "shared/components/file_picker.h"
#include "shared/components/import_report_dialog.h"

#include <QFileInfo>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace {

// A workbook past the conversion's limits becomes hugeWorkbook, not tooLarge, which run keeps for
// the picked file's byte count. With no default case, unreadable leaves the switch and takes the
// final return.
ImportRefusal refusalOf(WorkbookError error) {
    switch (error) {
        case WorkbookError::tooLarge:
            return ImportRefusal::hugeWorkbook;
        case WorkbookError::empty:
            return ImportRefusal::emptyWorkbook;
        case WorkbookError::unreadable:
            break;
    }
    return ImportRefusal::unreadable;
}

// Built outside the coroutine (GCC 12 and capturing lambdas in coroutine bodies). The worker gets
// its own copy and shares nothing else with the UI thread.
std::function<XlsxToCsv::Bytes()> conversionJob(QByteArray bytes, WorkbookLimits limits) {
    return [bytes = std::move(bytes), limits] {
        // Two layers of result: the outer one fails when the reader itself cannot work, the inner
        // one carries a WorkbookError about this file. Only the outer layer is removed here, so
        // the value returned below may still hold an error.
        Result<XlsxToCsv::Bytes> converted = WorkbookReader().toCsvBytesWithBom(bytes, limits);
        if (!converted) {
            // Without its reader no workbook can be read: the file is refused as unreadable, and
            // the log says why.
            AppLogger::instance().warning(converted.error().message(), QStringLiteral("IMPORT"));
            return XlsxToCsv::Bytes(tl::make_unexpected(WorkbookError::unreadable));
        }
        return std::move(*converted);
    };
}

}  // namespace

FileImport::FileImport(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies)) {
    // Built without them, the import could never run: said at once, not at the first click.
    DependencyCheck::require(static_cast<bool>(deps_.picker), "FileImport", "picker");
    DependencyCheck::require(static_cast<bool>(deps_.upload), "FileImport", "upload");
    if (!deps_.showReport) {
        deps_.showReport = [](QWidget* parent, ImportReportView view) {
            return ImportReportDialog::showReport(parent, std::move(view));
        };
    }
    if (!deps_.saveTemplate) {
        deps_.saveTemplate = saveBytesToDownloads;
    }
}

// Judges the name alone, never the content: "Stock.XLSX" passes, "stock.xls" does not.
bool FileImport::isWorkbookName(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

QCoro::Task<XlsxToCsv::Bytes> FileImport::prepareBytes(QString fileName, QByteArray bytes,
                                                       WorkbookLimits limits) {
    if (!isWorkbookName(fileName)) {
        co_return bytes;
    }
    // Runs on Qt's thread pool while the caller's event loop goes on. The function is static and
    // uses no member, so the importer may go away before the conversion ends.
    QFuture<XlsxToCsv::Bytes> conversion = QtConcurrent::run(conversionJob(bytes, limits));
    XlsxToCsv::Bytes converted = co_await conversion;
    co_return converted;
}

void FileImport::setStage(Stage stage) {
    if (stage_ == stage) {
        return;
    }
    // Taken before stage_ changes, because busyChanged is for crossing idle only: picking to
    // converting emits stageChanged alone, uploading to idle emits both.
    const bool wasBusy = isBusy();
    stage_ = stage;
    Q_EMIT stageChanged(stage);
    if (wasBusy != isBusy()) {
        Q_EMIT busyChanged(isBusy());
    }
}

void FileImport::setTemplateBusy(bool busy) {
    if (templateBusy_ != busy) {
        templateBusy_ = busy;
        Q_EMIT templateBusyChanged(busy);
    }
}

// An empty text is dropped here, so a feature can silence a message by returning an empty string.
void FileImport::say(const QString& text, bool isError) const {
    if (deps_.notice && !text.isEmpty()) {
        deps_.notice(text, isError);
    }
}

QCoro::Task<void> FileImport::run(QWidget* parent) {
    if (isBusy()) {
        co_return;
    }
    if (!DependencyCheck::require(deps_.picker && deps_.upload, "FileImport",
                                  deps_.picker ? "upload" : "picker")) {
        co_return;
    }
    QPointer<FileImport> self(this);
    // Followed apart from self: the widget may close during the upload while the importer lives
    // on, and the report then has no parent to open over.
    QPointer<QWidget> owner(parent);
    // Busy from the pick on: a second import cannot start during a long conversion.
    setStage(Stage::picking);
    // A shared copy keeps the picker alive until the pick ends, even if the importer and its deps_
    // go first.
    const std::shared_ptr<FilePicker> picker = deps_.picker;
    FileRequest request;
    request.title = deps_.texts.pickerTitle;
    request.nameFilter = deps_.texts.nameFilter;
    request.byteLimit = deps_.byteLimit;
    const FilePick pick = co_await picker->pickFile(parent, request);
    if (!self) {
        co_return;
    }
    // Uses this directly, so it may be called only after self has been checked since the last
    // wait. It speaks before going idle, so an import started from the notice is refused.
    const auto refuse = [this](const QString& name, ImportRefusal why) {
        if (deps_.texts.refused) {
            say(deps_.texts.refused(name, why), true);
        }
        setStage(Stage::idle);
    };
    if (!pick) {
        refuse(pick.error(), ImportRefusal::pickFailed);
        co_return;
    }
    if (!pick->has_value()) {
        setStage(Stage::idle);  // cancelled: nothing to say
        co_return;
    }
    const QString name = (*pick)->name;
    QByteArray bytes = (*pick)->bytes;
    // Only the part after the last dot counts: "parts.v2.CSV" gives "csv". A name without a dot
    // gives an empty suffix, refused as wrongType unless the list is empty or contains it.
    const QString extension = QFileInfo(name).suffix().toLower();
    if (!deps_.extensions.isEmpty() && !deps_.extensions.contains(extension)) {
        refuse(name, ImportRefusal::wrongType);
        co_return;
    }
    if (bytes.isEmpty()) {
        refuse(name, ImportRefusal::empty);
        co_return;
    }
    // The limit itself is allowed: by default 20971520 bytes pass and 20971521 are refused.
    if (bytes.size() > deps_.byteLimit) {
        refuse(name, ImportRefusal::tooLarge);
        co_return;
    }
    if (deps_.workbookAsCsv && isWorkbookName(name)) {
        setStage(Stage::converting);
        XlsxToCsv::Bytes converted = co_await prepareBytes(name, bytes, deps_.workbookLimits);
        if (!self) {
            co_return;
        }
        if (!converted) {
            refuse(name, refusalOf(converted.error()));
            co_return;
        }
        // Only the bytes are replaced; name is unchanged, so "stock.xlsx" is uploaded under that
        // name with CSV content.
        bytes = std::move(*converted);
    }

    setStage(Stage::uploading);
    const Upload upload = deps_.upload;
    const Result<ImportOutcome> outcome = co_await upload(bytes, name);
    if (!self) {
        co_return;
    }
    if (!outcome) {
        if (deps_.texts.failure) {
            say(deps_.texts.failure(outcome.error(), name), true);
        }
        setStage(Stage::idle);
        co_return;
    }
    // Called before the outcome is shown, so it does not wait for the report dialog to close.
    if (deps_.uploaded) {
        deps_.uploaded();
    }
    // A doneText that is present but empty still rules out the dialog, and say then shows nothing.
    if (outcome->doneText) {
        say(*outcome->doneText, false);
    } else if (owner) {
        setStage(Stage::reporting);
        const ShowReport show = deps_.showReport;
        co_await show(owner, outcome->report);
        if (!self) {
            co_return;
        }
    }
    setStage(Stage::idle);
}

QCoro::Task<void> FileImport::runTemplate() {
    // A running import blocks the template, but run looks only at stage_, so a template download
    // does not block an import.
    if (templateBusy_ || isBusy()) {
        co_return;
    }
    // A feature without a template offers no way to ask for one (hasTemplate()).
    if (!DependencyCheck::require(static_cast<bool>(deps_.downloadTemplate), "FileImport",
                                  "downloadTemplate")) {
        co_return;
    }
    QPointer<FileImport> self(this);
    setTemplateBusy(true);
    const DownloadTemplate download = deps_.downloadTemplate;
    const FileExport::Save save = deps_.saveTemplate;
    const QString name = deps_.templateName;
    const Result<QByteArray> bytes = co_await download();
    if (!self) {
        co_return;
    }
    // As in FileExport, an answer without bytes stays this failure and save is not called.
    Result<QString> saved = fail(FileExport::emptyAnswer());
    if (!bytes) {
        saved = fail(bytes.error());
    } else if (!bytes->isEmpty()) {
        saved = co_await save(*bytes, name);
        if (!self) {
            co_return;
        }
    }
    if (saved && deps_.texts.templateSaved) {
        say(deps_.texts.templateSaved(*saved), false);
    } else if (!saved && deps_.texts.templateFailure) {
        say(deps_.texts.templateFailure(saved.error()), true);
    }
    setTemplateBusy(false);
}
