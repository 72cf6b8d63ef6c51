#pragma once

#include "core/errors/result.h"
#include "shared/kit/export_format.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Clock;

// A short message for the person, in the feature's words; the page hands it to the snack bars.
using ScreenNotice = std::function<void(const QString& text, bool isError)>;

// Downloads a list's export and saves it on the user's disk under a dated name, then says how it
// went: the logic behind ExportMenuButton, one export at a time.
//
// The feature gives the download (its data source asks the server with the format and the
// current filters), the file's base name, and its texts; the saving goes through a seam that
// tests replace (by default saveBytesToDownloads: the Downloads folder, opened afterwards).
class FileExport : public QObject {
    Q_OBJECT
  public:
    using Download = std::function<QCoro::Task<Result<QByteArray>>(ExportFormat format)>;
    // Saves the bytes under the name and answers where they went.
    using Save = std::function<QCoro::Task<Result<QString>>(QByteArray bytes, QString fileName)>;

    struct Texts {
        // What a success says, given the format and the saved path ("Export enregistré : " + path).
        std::function<QString(ExportFormat format, const QString& path)> success;
        // What a failure says, from the failure (download refused, empty answer, disk error).
        std::function<QString(ExportFormat format, const Failure& failure)> failure;
        // Said instead of `failure` when given: the disk refused the bytes ("Impossible
        // d'enregistrer le reçu : " + why), and a saved file that would not open (its path named).
        std::function<QString(ExportFormat format, const Failure& failure)> notSaved;
        std::function<QString(ExportFormat format, const QString& path)> notOpened;
    };

    // Opens a saved file with the person's program; false when it could not.
    using Open = std::function<QCoro::Task<bool>(QString path)>;

    struct Dependencies {
        Download download;
        QString fileBase;                    // "structures" → structures_2026-03-05.csv
        std::shared_ptr<const Clock> clock;  // the day names the file
        Texts texts;
        ScreenNotice notice;  // none: nothing is shown
        Save save;            // none: saveBytesToDownloads
        // The saved file opened ("open when saved"); a file that does not open is a failure.
        // None: the save seam decides (saveBytesToDownloads opens by itself).
        Open open;
    };

    explicit FileExport(Dependencies dependencies, QObject* parent = nullptr);

    bool isBusy() const { return busy_; }
    // The name an export in `format` started now is saved under ("structures_2026-03-05.csv").
    QString fileName(ExportFormat format) const;
    // Runs one export; answers the saved path, or the failure. An export asked while one runs
    // is refused at once (nothing downloaded, nothing shown). When this object goes while the
    // download runs, nothing is saved and nothing is shown.
    QCoro::Task<Result<QString>> run(ExportFormat format);
    // The same with another download and file base (an export of the selected items only,
    // "interventions_selection"); it shares the one-at-a-time rule and the texts.
    QCoro::Task<Result<QString>> run(ExportFormat format, Download download, QString fileBase);
    // The same under a fixed name (a receipt, a document), with its own texts when given.
    QCoro::Task<Result<QString>> runNamed(ExportFormat format, Download download, QString fileName,
                                          std::optional<Texts> texts = std::nullopt);

    // A list's export texts: the PDF overview's success in the feature's words ("Point des
    // maintenances exporté en PDF"), "Export CSV téléchargé", and "Erreur lors de l'export : "
    // with the failure's words (the server's, else its kind's).
    static Texts listTexts(QString pdfDone);
    // Why an answer without bytes is a failure.
    static Failure emptyAnswer();
    // The other place lists are saved to: the private temporary folder (saveBytesToDisk), the
    // file opened afterwards; answers the file's name.
    static Save temporaryFolder();

  Q_SIGNALS:
    void busyChanged(bool busy);

  private:
    void setBusy(bool busy);
    QCoro::Task<Result<QString>> runAs(ExportFormat format, Download download,
                                       std::optional<QString> fileName, QString fileBase,
                                       std::optional<Texts> texts);

    Dependencies deps_;
    bool busy_ = false;
};
