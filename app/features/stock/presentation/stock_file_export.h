#pragma once

#include "core/errors/failure.h"
#include "core/errors/result.h"
#include "shared/kit/export_format.h"
#include "shared/kit/file_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The stock lists' export on the kit's FileExport: the download goes through the list's notifier
// (its busy flag, the list's search); a failure carries the text the notifier kept for this
// download, none when the answer was only empty ("Échec de l'export").
class StockFileExport {
  public:
    // "Export enregistré : <path>", or the failure's text, else "Échec de l'export".
    static FileExport::Texts texts();

    template <typename Notifier>
    static FileExport::Download download(
        const std::shared_ptr<Notifier>& notifier,
        QCoro::Task<std::optional<QByteArray>> (Notifier::*call)(QString format)) {
        return [notifier, call](ExportFormat format) {
            return downloadFrom(notifier, call, format);
        };
    }

  private:
    // A free coroutine holding its values (GCC 12 and capturing lambdas in coroutine bodies).
    template <typename Notifier>
    static QCoro::Task<Result<QByteArray>> downloadFrom(
        std::shared_ptr<Notifier> notifier,
        QCoro::Task<std::optional<QByteArray>> (Notifier::*call)(QString format),
        ExportFormat format) {
        const std::optional<QByteArray> bytes =
            co_await ((*notifier).*call)(ExportFormats::code(format));
        if (!bytes || bytes->isEmpty()) {
            const QString message =
                bytes ? QString() : notifier->state().errorMessage.value_or(QString());
            co_return fail(ServerFailure(message));
        }
        const QByteArray data = *bytes;
        co_return data;
    }
};
