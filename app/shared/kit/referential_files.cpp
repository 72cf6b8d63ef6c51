/*
 * Adapts a referential's fetch and upload callbacks to the shared export and import flows. The
 * coroutines in the unnamed namespace turn an absent answer into a failed Result, and the builders
 * below wrap them in the lambdas those flows call. The failures made here carry no wording to the
 * person: the text lambdas ignore the Failure they receive and ask `ownError` instead, falling
 * back to a fixed sentence. Nothing is stored between calls; each lambda owns copies of what it
 * captured.
 */
#include "shared/kit/referential_files.h"

#include "l10n/app_localizations.h"

namespace {

// Parameters are taken by value so that the coroutine's frame keeps them across the co_await, even
// if the lambda that started it is destroyed meanwhile.
QCoro::Task<Result<QByteArray>> fetchExport(ReferentialFiles::FetchExport fetch,
                                            ExportFormat format) {
    const std::optional<QByteArray> bytes = co_await fetch(ExportFormats::code(format));
    if (!bytes || bytes->isEmpty()) {
        co_return fail(FileExport::emptyAnswer());
    }
    const QByteArray out = *bytes;
    co_return out;
}

// Only an absent report is a failure. A report whose lines were all refused still comes back as a
// successful outcome, with those lines listed in its view.
QCoro::Task<Result<ImportOutcome>> uploadReferential(ReferentialFiles::FetchImport upload,
                                                     ReferentialReportWords words, QByteArray bytes,
                                                     QString fileName) {
    const std::optional<ReferentialImportReport> report =
        co_await upload(std::move(bytes), std::move(fileName));
    if (!report) {
        co_return fail(ServerFailure());
    }
    ImportOutcome outcome;
    outcome.report = ReferentialFiles::importReport(*report, words);
    co_return outcome;
}

QCoro::Task<Result<QByteArray>> fetchTemplate(ReferentialFiles::FetchBytes fetch) {
    const std::optional<QByteArray> bytes = co_await fetch();
    if (!bytes || bytes->isEmpty()) {
        co_return fail(FileExport::emptyAnswer());
    }
    const QByteArray out = *bytes;
    co_return out;
}

}  // namespace

namespace ReferentialFiles {

// `ownError` may be an empty std::function, so it is tested before the call; calling an empty one
// would throw std::bad_function_call.
QString errorText(const OwnError& ownError, const QString& fallback) {
    const QString own = ownError ? ownError() : QString();
    return own.isEmpty() ? fallback : own;
}

FileExport::Download exportDownload(FetchExport fetch) {
    return [fetch](ExportFormat format) {
        return fetchExport(fetch, format);
    };
}

FileExport::Texts exportTexts(OwnError ownError) {
    FileExport::Texts texts;
    texts.success = [](ExportFormat, const QString& path) {
        return l10n().twin(u"Export enregistré : ", u"Export saved: ") + path;
    };
    // The notifier's text is read when the failure is reported, not when these texts are built, so
    // it reflects that moment's state.
    texts.failure = [ownError](ExportFormat, const Failure&) {
        return errorText(ownError, l10n().twin(u"Échec de l'export", u"Export failed"));
    };
    return texts;
}

ImportReportView importReport(const ReferentialImportReport& report,
                              const ReferentialReportWords& words) {
    ImportReportView view;
    view.title = words.title;
    // The number and the words are joined without a separator, so the words must bring their own
    // leading space: 3 and " service(s) créé(s)" give "3 service(s) créé(s)".
    view.summary = {QString::number(report.created) + words.created,
                    QString::number(report.updated) + words.updated};
    if (report.truncated) {
        view.notice = l10n().twin(u"Fichier limité aux ", u"File limited to the first ") +
                      QString::number(report.limit) +
                      l10n().twin(u" premières lignes sur ", u" lines out of ") +
                      QString::number(report.totalLines);
    }
    view.errorsHeading = l10n().twin(u"Lignes en erreur", u"Lines with errors");
    // The full list is handed over uncut; the limit travels beside it in `shownErrors`.
    view.errors = report.errors;
    view.shownErrors = kShownErrors;
    view.showNoErrors = true;
    return view;
}

FileImport::Dependencies importDependencies(FetchImport upload, FetchBytes downloadTemplate,
                                            QString templateName, ReferentialReportWords words,
                                            OwnError ownError) {
    FileImport::Dependencies d;
    d.upload = [upload, words](QByteArray bytes, QString fileName) {
        return uploadReferential(upload, words, std::move(bytes), std::move(fileName));
    };
    // Keep these in step with the patterns in `nameFilter` below, which name the same two formats.
    d.extensions = {QStringLiteral("xlsx"), QStringLiteral("csv")};
    d.workbookAsCsv = false;  // the server reads both as they are
    d.downloadTemplate = [downloadTemplate] {
        return fetchTemplate(downloadTemplate);
    };
    d.templateName = std::move(templateName);
    FileImport::Texts& t = d.texts;
    // The title and the filter are resolved once, here, whereas the lambdas below call l10n() each
    // time they run.
    t.pickerTitle = l10n().twin(u"Choisir le fichier à importer", u"Choose the file to import");
    t.nameFilter =
        l10n().twin(u"Fichiers Excel ou CSV (*.xlsx *.csv)", u"Excel or CSV files (*.xlsx *.csv)");
    t.refused = [](const QString&, ImportRefusal) {
        return l10n().twin(u"Échec de l'import", u"Import failed");
    };
    t.failure = [ownError](const Failure&, const QString&) {
        return errorText(ownError, l10n().twin(u"Échec de l'import", u"Import failed"));
    };
    t.templateSaved = [](const QString& saved) {
        return l10n().twin(u"Modèle enregistré : ", u"Template saved: ") + saved;
    };
    t.templateFailure = [ownError](const Failure&) {
        return errorText(ownError, l10n().twin(u"Échec du téléchargement du modèle",
                                               u"Failed to download the template"));
    };
    return d;
}

}  // namespace ReferentialFiles
