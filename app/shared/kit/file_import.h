#pragma once

#include "core/errors/result.h"
#include "core/workbook/xlsx_to_csv.h"
#include "shared/kit/file_export.h"
#include "shared/kit/import_report.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FilePicker;
class QWidget;

// What an upload came to, in the feature's words: the report for the dialog, or, when the
// feature says so, a short text for the snack bar instead (an import without refused lines).
struct ImportOutcome {
    ImportReportView report;
    std::optional<QString> doneText;
};

// Why a picked file was not sent.
enum class ImportRefusal {
    pickFailed,     // the file could not be read from the disk
    wrongType,      // not one of the feature's extensions
    empty,          // no bytes
    tooLarge,       // over the byte limit
    unreadable,     // a workbook that cannot be read (or another file named .xlsx)
    emptyWorkbook,  // a workbook without a non-blank row
    hugeWorkbook,   // a workbook past the conversion's limits
};

// A list's import and its template: the logic behind ImportMenuButton, one import at a time.
//
// An import: the person picks one file through the FilePicker seam (cancelled: nothing happens),
// the file's type and size are checked, a workbook is turned into CSV on a worker thread when the
// feature sends CSV, the feature's upload sends the bytes under the picked name, and the outcome
// is shown: the feature's done text in a snack bar, or the report dialog. The importer is busy
// from the pick to the dialog's close, so a second import cannot start meanwhile. A failure (the
// upload refused, the answer saying success false) is the feature's failure text; after a
// failed upload nothing is reloaded.
//
//   FileImport::Dependencies d;
//   d.picker = filePicker;                       // filePickerProvider
//   d.upload = [repo](QByteArray b, QString n) -> QCoro::Task<Result<ImportOutcome>> { … };
//   d.extensions = {"xlsx", "csv", "txt"};
//   d.workbookAsCsv = true;
//   d.uploaded = [list] { list->reload(); };
//   d.downloadTemplate = [repo] { return repo->downloadTemplate(); };
//   d.templateName = "modele-import-equipements.csv";
//   d.texts = {…};  d.notice = [this](const QString& t, bool e) { notify(t, e); };
//   auto* importer = new FileImport(std::move(d), this);
//   co_await importer->run(this);
class FileImport : public QObject {
    Q_OBJECT
  public:
    using Upload =
        std::function<QCoro::Task<Result<ImportOutcome>>(QByteArray bytes, QString fileName)>;
    using DownloadTemplate = std::function<QCoro::Task<Result<QByteArray>>()>;
    using ShowReport = std::function<QCoro::Task<void>(QWidget* parent, ImportReportView view)>;

    enum class Stage { idle, picking, converting, uploading, reporting };

    struct Texts {
        QString pickerTitle;
        QString nameFilter;  // "Fichiers Excel ou CSV (*.xlsx *.csv *.txt)"
        // A file that was not sent, by its name and why (for pickFailed, what the disk said in
        // place of the name). An empty text shows nothing.
        std::function<QString(const QString& fileName, ImportRefusal why)> refused;
        // A failed upload: the failure (no network, an error status, success false) and the name.
        std::function<QString(const Failure& failure, const QString& fileName)> failure;
        // The template saved (where it went), or not.
        std::function<QString(const QString& saved)> templateSaved;
        std::function<QString(const Failure& failure)> templateFailure;
    };

    struct Dependencies {
        std::shared_ptr<FilePicker> picker;
        Upload upload;
        Texts texts;
        ScreenNotice notice;     // none: nothing is shown
        QStringList extensions;  // lower case, without the dot; empty: any
        qint64 byteLimit = 20 * 1024 * 1024;
        bool workbookAsCsv = false;  // .xlsx (any case) becomes CSV behind a UTF-8 mark
        WorkbookLimits workbookLimits;
        // After an upload the server answered while the importer is still there (the list's
        // reload); not after a failure.
        std::function<void()> uploaded;
        ShowReport showReport;  // none: ImportReportDialog::showReport
        DownloadTemplate downloadTemplate;
        QString templateName;           // the template's file name, as the feature fixes it
        FileExport::Save saveTemplate;  // none: saveBytesToDownloads
    };

    explicit FileImport(Dependencies dependencies, QObject* parent = nullptr);

    bool isBusy() const { return stage_ != Stage::idle; }
    Stage stage() const { return stage_; }
    bool isTemplateBusy() const { return templateBusy_; }
    bool hasTemplate() const { return static_cast<bool>(deps_.downloadTemplate); }

    // One import, the dialogs over `parent`. Asked while one runs: nothing. When this object goes
    // meanwhile, the flow ends without showing anything (the server still does its work).
    QCoro::Task<void> run(QWidget* parent);
    // Downloads the template and saves it under its name (the save seam opens it).
    QCoro::Task<void> runTemplate();

    // The bytes to send for a picked file: a workbook (a name ending in .xlsx, any case) as CSV
    // behind a UTF-8 mark, converted on a worker thread of its own; any other file unchanged.
    static QCoro::Task<XlsxToCsv::Bytes> prepareBytes(QString fileName, QByteArray bytes,
                                                      WorkbookLimits limits = {});
    static bool isWorkbookName(const QString& fileName);

  Q_SIGNALS:
    void busyChanged(bool busy);
    void stageChanged(FileImport::Stage stage);
    void templateBusyChanged(bool busy);

  private:
    void setStage(Stage stage);
    void setTemplateBusy(bool busy);
    void say(const QString& text, bool isError) const;

    Dependencies deps_;
    Stage stage_ = Stage::idle;
    bool templateBusy_ = false;
};
