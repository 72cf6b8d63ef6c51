#include "shared/kit/referential_files.h"

#include "l10n/app_localizations.h"

namespace {

const AppLocalizations& l10n() {
    return AppLocalizations::current();
}

QCoro::Task<Result<QByteArray>> fetchExport(ReferentialFiles::FetchExport fetch,
                                            ExportFormat format) {
    const std::optional<QByteArray> bytes = co_await fetch(ExportFormats::code(format));
    if (!bytes || bytes->isEmpty()) {
        co_return fail(FileExport::emptyAnswer());
    }
    const QByteArray out = *bytes;
    co_return out;
}

}  // namespace

namespace ReferentialFiles {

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
    texts.failure = [ownError](ExportFormat, const Failure&) {
        return errorText(ownError, l10n().twin(u"Échec de l'export", u"Export failed"));
    };
    return texts;
}

}  // namespace ReferentialFiles
