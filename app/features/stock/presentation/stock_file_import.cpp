/*
 * Prepares what the import and template flows share: the size limit, the picker's words and the
 * messages for each outcome. Failures keep their own text when they have one and otherwise take
 * the general sentence of their flow. `quietSave` relies on this by replacing a save's failure
 * with one that has no text.
 */
#include "features/stock/presentation/stock_file_import.h"

#include "l10n/app_localizations.h"

namespace {

QString importFailed() {
    return l10n().twin(u"Échec de l'import", u"Import failed");
}

QString templateFailed() {
    return l10n().twin(u"Échec du téléchargement du modèle", u"Failed to download the template");
}

QString orFallback(const Failure& failure, const QString& fallback) {
    return failure.message().isEmpty() ? fallback : failure.message();
}

QCoro::Task<Result<QString>> saveWithoutItsText(FileExport::Save save, QByteArray bytes,
                                                QString name) {
    const Result<QString> saved = co_await save(std::move(bytes), std::move(name));
    if (!saved) {
        co_return fail(ServerFailure());
    }
    QString where = *saved;
    co_return where;
}

}  // namespace

FileExport::Save StockFileImport::quietSave(FileExport::Save save) {
    // A plain lambda that passes its capture on as an argument: the coroutine then holds its own
    // copy and does not depend on the lambda staying alive.
    return [save](QByteArray bytes, QString name) {
        return saveWithoutItsText(save, std::move(bytes), std::move(name));
    };
}

FileImport::Dependencies StockFileImport::common(Words words) {
    FileImport::Dependencies d;
    d.byteLimit = kByteLimit;
    d.templateName = std::move(words.templateName);
    d.texts.pickerTitle = std::move(words.pickerTitle);
    // This text is fixed when the dependencies are built, while the lambdas below look theirs up
    // when called.
    d.texts.nameFilter =
        l10n().twin(u"Fichiers Excel ou CSV (*.xlsx *.csv)", u"Excel or CSV files (*.xlsx *.csv)");
    d.texts.refused = [](const QString& name, ImportRefusal why) {
        switch (why) {
            case ImportRefusal::pickFailed:
                // For a failed pick, `name` carries the reason and not a file name.
                return importFailed() + QStringLiteral(" : ") + name;  // what the disk said
            case ImportRefusal::tooLarge:
                return l10n().twin(u"Échec de l'import : fichier trop volumineux",
                                   u"Import failed: file too large");
            default:
                return importFailed();
        }
    };
    d.texts.failure = [](const Failure& failure, const QString&) {
        return orFallback(failure, importFailed());
    };
    d.texts.templateSaved = [](const QString& saved) {
        return l10n().twin(u"Modèle enregistré : ", u"Template saved: ") + saved;
    };
    d.texts.templateFailure = [](const Failure& failure) {
        // An empty answer is the flow's own failure, whatever the state still holds.
        return failure == FileExport::emptyAnswer() ? templateFailed()
                                                    : orFallback(failure, templateFailed());
    };
    return d;
}
