/*
 * Compares versions number by number rather than as text, so "1.0.9" is older than "1.0.24".
 */
#include "core/updates/app_version.h"

#include <QRegularExpression>

namespace {

QList<qlonglong> pieces(const QString& version) {
    // Inside the brackets all three signs are literal, the dash because it comes last: "1.0.24+3"
    // gives 1, 0, 24, 3.
    static const QRegularExpression separators(QStringLiteral("[.+-]"));
    QList<qlonglong> out;
    for (const QString& piece : version.split(separators)) {
        bool ok = false;
        const qlonglong n = piece.trimmed().toLongLong(&ok);
        out << (ok ? n : 0);
    }
    return out;
}

}  // namespace

int compareAppVersions(const QString& candidate, const QString& current) {
    const QList<qlonglong> a = pieces(candidate);
    const QList<qlonglong> b = pieces(current);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter list is padded with 0, so "1.1" beats "1.0.24" at the second piece and "1.0"
        // equals "1.0.0".
        const qlonglong x = a.value(i, 0);
        const qlonglong y = b.value(i, 0);
        if (x != y) {
            return x > y ? 1 : -1;
        }
    }
    return 0;
}
