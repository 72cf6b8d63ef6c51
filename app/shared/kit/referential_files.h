#pragma once

#include "shared/kit/file_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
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
