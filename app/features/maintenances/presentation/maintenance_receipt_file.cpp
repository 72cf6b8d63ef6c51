#include "features/maintenances/presentation/maintenance_receipt_file.h"

QString MaintenanceReceiptFile::safePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' || u == u'-';
        out.append(kept ? c : QLatin1Char('_'));
    }
    qsizetype dots = 0;
    while (dots < out.size() && out.at(dots) == QLatin1Char('.')) {
        ++dots;
    }
    return out.mid(dots);
}

QString MaintenanceReceiptFile::name(const Maintenance& job) {
    QString part = job.numeroRecu ? safePart(*job.numeroRecu) : QString();
    if (part.isEmpty()) {
        part = QString::number(job.id.value_or(0));
    }
    return QStringLiteral("recu_") + part + QStringLiteral(".pdf");
}
