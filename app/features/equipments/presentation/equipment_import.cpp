/*
 * Sets up the shared FileImport for equipment. dependencies() bundles the picker, the upload, the
 * texts and the template download. The upload sends the file to the repository and turns the
 * report that comes back into an outcome through outcomeOf(), while a failed call is passed on as
 * a failure. Nothing here keeps state between two imports.
 */
#include "features/equipments/presentation/equipment_import.h"

#include "core/errors/failure_message.h"
#include "features/equipments/domain/equipment_repository.h"
#include "l10n/app_localizations.h"

namespace {

QString importError() {
    return l10n().twin(u"Erreur lors de l'import : ", u"Import error: ");
}

// The parameters are taken by value so that the coroutine's frame owns them while it waits on the
// server. With references, the repository or the bytes could be gone by the time it resumes.
QCoro::Task<Result<ImportOutcome>> upload(std::shared_ptr<EquipmentRepository> repository,
                                          QByteArray bytes, QString fileName) {
    const Result<EquipmentImportReport> report =
        co_await repository->importEquipments(std::move(bytes), std::move(fileName));
    if (!report) {
        co_return fail(report.error());
    }
    co_return EquipmentImport::outcomeOf(*report);
}

}  // namespace

FileImport::Texts EquipmentImport::texts() {
    FileImport::Texts t;
    t.pickerTitle = l10n().twin(u"Importer des équipements", u"Import equipment");
    t.nameFilter = l10n().twin(u"Fichiers Excel, CSV ou texte (*.xlsx *.csv *.txt)",
                               u"Excel, CSV or text files (*.xlsx *.csv *.txt)");
    // An oversized parc.csv gives "Import error: parc.csv (file too large)". The reasons that
    // break out of the switch have no detail of their own and give the prefix and the file name
    // alone.
    t.refused = [](const QString& name, ImportRefusal why) -> QString {
        switch (why) {
            case ImportRefusal::empty:
                return {};  // nothing to send, nothing to say
            case ImportRefusal::wrongType:
                return importError() + name +
                       l10n().twin(u" (type de fichier non pris en charge)",
                                   u" (file type not supported)");
            case ImportRefusal::tooLarge:
                return importError() + name +
                       l10n().twin(u" (fichier trop volumineux)", u" (file too large)");
            case ImportRefusal::hugeWorkbook:
                return importError() + name +
                       l10n().twin(u" (classeur trop volumineux)", u" (workbook too large)");
            case ImportRefusal::pickFailed:
            case ImportRefusal::unreadable:
            case ImportRefusal::emptyWorkbook:
                break;
        }
        return importError() + name;
    };
    t.failure = [](const Failure& failure, const QString& name) {
        // A refusal without the server's words names the file rather than a generic text.
        const bool wordless = failure.code() == FailureCode::server && failure.message().isEmpty();
        // A server failure with an empty message on parc.csv reads "Import error: parc.csv"; any
        // other failure takes its words from failureMessage.
        return importError() + (wordless ? name : failureMessage(l10n(), failure));
    };
    t.templateSaved = [](const QString&) {
        return l10n().twin(u"Modèle CSV téléchargé", u"CSV template downloaded");
    };
    t.templateFailure = [](const Failure& failure) {
        return l10n().twin(u"Erreur lors du téléchargement : ", u"Download error: ") +
               failureMessage(l10n(), failure);
    };
    return t;
}

// The choice rests on the refused lines, not on the number created: a report with 0 created and no
// error still gives the short text, "0 equipment(s) imported". With 12 created and 3 refused, the
// title ends in "12 created" and the heading reads "3 error line(s):".
ImportOutcome EquipmentImport::outcomeOf(const EquipmentImportReport& report) {
    ImportOutcome outcome;
    if (report.erreurs.isEmpty()) {
        outcome.doneText = QString::number(report.crees) +
                           l10n().twin(u" équipement(s) importé(s)", u" equipment(s) imported");
        return outcome;
    }
    ImportReportView& view = outcome.report;
    view.title = l10n().twin(u"Import terminé : ", u"Import complete: ") +
                 QString::number(report.crees) + l10n().twin(u" créé(s)", u" created");
    view.errorsHeading = QString::number(report.erreurs.size()) +
                         l10n().twin(u" ligne(s) en erreur :", u" error line(s):");
    // Every error goes into the view, and kShownErrors is handed over beside them as the display
    // limit. With 25 errors the heading therefore says 25.
    for (const EquipmentImportError& error : report.erreurs) {
        view.errors.append({error.ligne, error.message});
    }
    view.shownErrors = kShownErrors;
    view.showNoErrors = false;
    return outcome;
}

FileImport::Dependencies EquipmentImport::dependencies(
    std::shared_ptr<EquipmentRepository> repository, std::shared_ptr<FilePicker> picker,
    std::function<void()> reload, ScreenNotice notice, FileExport::Save save) {
    FileImport::Dependencies d;
    d.picker = std::move(picker);
    // The captured shared pointer keeps the repository alive as long as this callback exists, and
    // upload() receives its own copy for the time of the call.
    d.upload = [repository](QByteArray bytes, QString fileName) {
        return upload(repository, std::move(bytes), std::move(fileName));
    };
    d.texts = texts();
    d.notice = std::move(notice);
    d.extensions = {QStringLiteral("xlsx"), QStringLiteral("csv"), QStringLiteral("txt")};
    d.workbookAsCsv = true;
    d.uploaded = std::move(reload);
    d.downloadTemplate = [repository] {
        return repository->downloadTemplate();
    };
    d.templateName = templateName();
    d.saveTemplate = save ? std::move(save) : FileExport::temporaryFolder();
    return d;
}
