#pragma once

#include "core/errors/failure.h"
#include "features/stock/domain/stock_import_report.h"
#include "features/stock/presentation/stock_import_report_dialog.h"
#include "shared/kit/file_import.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The stock lists' import and template on the kit's FileImport: one file of at most 50 MB sent
// as picked (the server reads Excel and CSV), the stock report in the report dialog, the list
// loaded again after an upload, and every failure in the notifier's words when it left some,
// else the flow's ("Échec de l'import", "Échec du téléchargement du modèle").
class StockFileImport {
  public:
    static constexpr qint64 kByteLimit = 50 * 1024 * 1024;

    struct Words {
        QString pickerTitle;   // "Importer les articles"
        QString templateName;  // "modele-import-articles.xlsx"
    };

    // `upload` and `downloadTemplate` are the notifier's calls; they answer nothing after leaving
    // the failure's text in `state().errorMessage`.
    template <typename Notifier>
    static FileImport::Dependencies dependencies(
        const std::shared_ptr<Notifier>& notifier,
        QCoro::Task<std::optional<StockImportReport>> (Notifier::*upload)(QByteArray, QString),
        QCoro::Task<std::optional<QByteArray>> (Notifier::*downloadTemplate)(), Words words) {
        const std::weak_ptr<Notifier> weak = notifier;
        const auto ownError = [weak] {
            const std::shared_ptr<Notifier> held = weak.lock();
            return held ? held->state().errorMessage.value_or(QString()) : QString();
        };
        FileImport::Dependencies d = common(std::move(words));
        d.upload = [weak, upload, ownError](QByteArray bytes, QString name) {
            return uploadTo(weak.lock(), upload, std::move(bytes), std::move(name), ownError);
        };
        d.downloadTemplate = [weak, downloadTemplate, ownError] {
            return templateFrom(weak.lock(), downloadTemplate, ownError);
        };
        return d;
    }

    // A save that fails says nothing of its own: the flow's text stands for it.
    static FileExport::Save quietSave(FileExport::Save save);

  private:
    static FileImport::Dependencies common(Words words);

    // Free coroutines holding their values (GCC 12 and capturing lambdas in coroutine bodies).
    template <typename Notifier>
    static QCoro::Task<Result<ImportOutcome>> uploadTo(
        std::shared_ptr<Notifier> notifier,
        QCoro::Task<std::optional<StockImportReport>> (Notifier::*upload)(QByteArray, QString),
        QByteArray bytes, QString name, std::function<QString()> ownError) {
        if (!notifier) {
            co_return fail(ServerFailure());
        }
        const std::optional<StockImportReport> report =
            co_await ((*notifier).*upload)(std::move(bytes), std::move(name));
        if (!report) {
            co_return fail(ServerFailure(ownError()));
        }
        ImportOutcome outcome;
        outcome.report = StockImportReportDialog::viewOf(*report);
        co_return outcome;
    }

    template <typename Notifier>
    static QCoro::Task<Result<QByteArray>> templateFrom(
        std::shared_ptr<Notifier> notifier,
        QCoro::Task<std::optional<QByteArray>> (Notifier::*downloadTemplate)(),
        std::function<QString()> ownError) {
        if (!notifier) {
            co_return fail(ServerFailure());
        }
        const std::optional<QByteArray> bytes = co_await ((*notifier).*downloadTemplate)();
        if (!bytes) {
            co_return fail(ServerFailure(ownError()));
        }
        QByteArray answer = *bytes;
        co_return answer;
    }
};
