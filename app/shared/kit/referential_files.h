#pragma once

#include "shared/kit/file_export.h"
#include "shared/kit/file_import.h"
#include "shared/kit/import_report.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The file flows of a referential's list (structures, services): the export, the template and the
// import go through the notifier of the list, which answers bytes or a report, or nothing after
// leaving the failure's text in its state. Its own text, when it left one, is what the person
// reads; otherwise the flow's text.
namespace ReferentialFiles {

// The notifier's download of an export in a format ("csv", "xlsx", "pdf"), or of the template.
using FetchExport = std::function<QCoro::Task<std::optional<QByteArray>>(QString format)>;
using FetchBytes = std::function<QCoro::Task<std::optional<QByteArray>>()>;
// The notifier's last failure text; empty when it left none.
using OwnError = std::function<QString()>;

// The export's download: no bytes or zero bytes are a failure.
FileExport::Download exportDownload(FetchExport fetch);
// "Export enregistré : <path>"; a failure says the notifier's text, else "Échec de l'export".
FileExport::Texts exportTexts(OwnError ownError);

// The notifier's text when it left one, else `fallback`.
QString errorText(const OwnError& ownError, const QString& fallback);

}  // namespace ReferentialFiles

// What the server did with an imported referential file, whatever the referential.
struct ReferentialImportReport {
    int created = 0;
    int updated = 0;
    QList<ImportReportLine> errors;  // in the server's order
    int totalLines = 0;
    int limit = 0;
    bool truncated = false;  // only the first `limit` lines were read
};

// The referential's words for its report: the title and what follows each count
// (" service(s) créé(s)").
struct ReferentialReportWords {
    QString title;
    QString created;
    QString updated;
};

namespace ReferentialFiles {

// At most this many refused lines are listed, and the others are not counted.
inline constexpr int kShownErrors = 30;

// The notifier's import of the picked bytes under the picked name.
using FetchImport =
    std::function<QCoro::Task<std::optional<ReferentialImportReport>>(QByteArray, QString)>;

// The report dialog's view: the counts in bold, the truncation note only when the file was cut
// ("Fichier limité aux 200 premières lignes sur 350"), the first 30 refused lines.
ImportReportView importReport(const ReferentialImportReport& report,
                              const ReferentialReportWords& words);

// A referential's import and template: one xlsx or csv file sent as picked, the report shown,
// every failure in the notifier's words when it left some, else the flow's. The page adds the
// picker, the notices, the reload after an upload and the seams.
FileImport::Dependencies importDependencies(FetchImport upload, FetchBytes downloadTemplate,
                                            QString templateName, ReferentialReportWords words,
                                            OwnError ownError);

// The server's import report of a referential (its fields as the server names them: crees,
// misAJour, erreurs with ligne and message, totalLignes, limite, tronque) as the common report.
template <typename Answer>
ReferentialImportReport reportOf(const Answer& answer) {
    ReferentialImportReport report;
    report.created = answer.crees;
    report.updated = answer.misAJour;
    for (const auto& error : answer.erreurs) {
        report.errors.append({error.ligne, error.message});
    }
    report.totalLines = answer.totalLignes;
    report.limit = answer.limite;
    report.truncated = answer.tronque;
    return report;
}

// The flows' calls on a referential's notifier, held weakly: a flow that outlives the notifier
// gets nothing. The notifier offers `downloadExport(format)`, `downloadTemplate()`, an import
// call the page names, and its failure text in `state().errorMessage`.
namespace detail {

// Free coroutines holding their values (GCC 12 and capturing lambdas in coroutine bodies).
template <typename Notifier>
QCoro::Task<std::optional<QByteArray>> exportFrom(std::shared_ptr<Notifier> notifier,
                                                  QString format) {
    if (!notifier) {
        co_return std::nullopt;
    }
    std::optional<QByteArray> bytes = co_await notifier->downloadExport(std::move(format));
    co_return bytes;
}

template <typename Notifier>
QCoro::Task<std::optional<QByteArray>> templateFrom(std::shared_ptr<Notifier> notifier) {
    if (!notifier) {
        co_return std::nullopt;
    }
    std::optional<QByteArray> bytes = co_await notifier->downloadTemplate();
    co_return bytes;
}

template <typename Notifier, typename Answer>
QCoro::Task<std::optional<ReferentialImportReport>> importInto(
    std::shared_ptr<Notifier> notifier,
    QCoro::Task<std::optional<Answer>> (Notifier::*call)(QByteArray, QString), QByteArray bytes,
    QString fileName) {
    if (!notifier) {
        co_return std::nullopt;
    }
    const std::optional<Answer> answer =
        co_await ((*notifier).*call)(std::move(bytes), std::move(fileName));
    if (!answer) {
        co_return std::nullopt;
    }
    ReferentialImportReport report = reportOf(*answer);
    co_return report;
}

}  // namespace detail

template <typename Notifier>
FetchExport exportOf(const std::shared_ptr<Notifier>& notifier) {
    return [weak = std::weak_ptr<Notifier>(notifier)](QString format) {
        return detail::exportFrom(weak.lock(), std::move(format));
    };
}

template <typename Notifier>
FetchBytes templateOf(const std::shared_ptr<Notifier>& notifier) {
    return [weak = std::weak_ptr<Notifier>(notifier)] {
        return detail::templateFrom(weak.lock());
    };
}

template <typename Notifier, typename Answer>
FetchImport importOf(const std::shared_ptr<Notifier>& notifier,
                     QCoro::Task<std::optional<Answer>> (Notifier::*call)(QByteArray, QString)) {
    return [weak = std::weak_ptr<Notifier>(notifier), call](QByteArray bytes, QString name) {
        return detail::importInto(weak.lock(), call, std::move(bytes), std::move(name));
    };
}

template <typename Notifier>
OwnError errorOf(const std::shared_ptr<Notifier>& notifier) {
    return [weak = std::weak_ptr<Notifier>(notifier)] {
        const std::shared_ptr<Notifier> held = weak.lock();
        return held ? held->state().errorMessage.value_or(QString()) : QString();
    };
}

// All four calls of a referential's notifier, its import call named by the page.
struct Calls {
    FetchExport downloadExport;
    FetchBytes downloadTemplate;
    FetchImport upload;
    OwnError ownError;
};

template <typename Notifier, typename Answer>
Calls callsOf(const std::shared_ptr<Notifier>& notifier,
              QCoro::Task<std::optional<Answer>> (Notifier::*importCall)(QByteArray, QString)) {
    return {exportOf(notifier), templateOf(notifier), importOf(notifier, importCall),
            errorOf(notifier)};
}

}  // namespace ReferentialFiles
