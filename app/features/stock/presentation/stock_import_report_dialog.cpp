/*
 * Turns the server's import report into the generic view that the shared dialog displays. viewOf()
 * only builds texts and opens nothing, so the wording can be had without a window; show() passes
 * its result to the dialog.
 */
#include "features/stock/presentation/stock_import_report_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/components/import_report_dialog.h"

ImportReportView StockImportReportDialog::viewOf(const StockImportReport& report) {
    const AppLocalizations& l10n = AppLocalizations::current();
    ImportReportView view;
    view.title = l10n.twin(u"Import terminé", u"Import complete");
    view.summary = {QString::number(report.crees) +
                        l10n.twin(u" enregistrement(s) créé(s)", u" record(s) created"),
                    QString::number(report.misAJour) +
                        l10n.twin(u" enregistrement(s) mis à jour", u" record(s) updated")};
    // The notice is set for a truncated file alone. With a limit of 500 and 800 lines it reads
    // "File limited to the first 500 lines out of 800".
    if (report.tronque) {
        view.notice = l10n.twin(u"Fichier limité aux %1 premières lignes sur %2",
                                u"File limited to the first %1 lines out of %2")
                          .arg(QString::number(report.limite), QString::number(report.totalLignes));
    }
    view.errorsHeading = l10n.twin(u"Lignes en erreur", u"Lines in error");
    for (const StockImportError& error : report.erreurs) {
        view.errors.append({error.ligne, error.message});
    }
    view.shownErrors = 30;
    return view;
}

// Not a coroutine itself: it hands on the dialog's task for the caller to await.
QCoro::Task<void> StockImportReportDialog::show(QWidget* parent, StockImportReport report) {
    return ImportReportDialog::showReport(parent, viewOf(report));
}
