#pragma once

#include <QDate>
#include <QString>

// The file formats lists are exported in.
enum class ExportFormat { pdf, csv, xlsx };

namespace ExportFormats {

// "pdf", "csv", "xlsx": the extension, and the value the server's `format` parameter takes.
QString code(ExportFormat format);
// The Accept header a download of the format asks with.
QString mimeType(ExportFormat format);
// `<base>_yyyy-MM-dd.<ext>`, the day's local date with two-digit month and day:
// datedFileName("structures", {2026, 3, 5}, ExportFormat::csv) == "structures_2026-03-05.csv".
QString datedFileName(const QString& base, const QDate& day, ExportFormat format);

}  // namespace ExportFormats
