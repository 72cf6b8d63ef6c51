/*
 * Maps an export format to its short code and MIME type, and builds dated file names that use the
 * code as extension.
 */
#include "shared/kit/export_format.h"

namespace ExportFormats {

QString code(ExportFormat format) {
    switch (format) {
        case ExportFormat::pdf:
            return QStringLiteral("pdf");
        case ExportFormat::csv:
            return QStringLiteral("csv");
        case ExportFormat::xlsx:
            break;
    }
    // `xlsx` leaves the switch to arrive here, as would a value outside the enumeration.
    return QStringLiteral("xlsx");
}

QString mimeType(ExportFormat format) {
    switch (format) {
        case ExportFormat::pdf:
            return QStringLiteral("application/pdf");
        case ExportFormat::csv:
            return QStringLiteral("text/csv");
        case ExportFormat::xlsx:
            break;
    }
    return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
}

QString datedFileName(const QString& base, const QDate& day, ExportFormat format) {
    // An invalid `day` formats as empty text: "sites" in pdf becomes "sites_.pdf".
    return base + QLatin1Char('_') + day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('.') +
           code(format);
}

}  // namespace ExportFormats
