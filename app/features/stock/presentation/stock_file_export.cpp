/*
 * Supplies the two messages that end an export, looked up in the current language when they are
 * needed; a failure without text gets the general one.
 */
#include "features/stock/presentation/stock_file_export.h"

#include "l10n/app_localizations.h"

FileExport::Texts StockFileExport::texts() {
    return {
        [](ExportFormat, const QString& path) {
            return AppLocalizations::current().twin(u"Export enregistré : ", u"Export saved: ") +
                   path;
        },
        [](ExportFormat, const Failure& failure) {
            return failure.message().isEmpty()
                       ? AppLocalizations::current().twin(u"Échec de l'export", u"Export failed")
                       : failure.message();
        }};
}
