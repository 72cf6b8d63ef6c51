/*
 * Turns a failed load into one displayable sentence, going from the most specific source to the
 * most general. Of the paths through it, only those ending in a generic sentence write to the log.
 */
#include "features/dashboard/presentation/format_dashboard_error.h"

#include "core/logging/app_logger.h"

QString formatDashboardError(const DashboardError& error, AppLogger& logger) {
    const QString tag = QStringLiteral("DASHBOARD");
    if (!error.isClientError()) {
        logger.error(QStringLiteral("Erreur inattendue lors du chargement du tableau de bord"), tag,
                     error.message);
        return QStringLiteral("Une erreur est survenue. Veuillez réessayer.");
    }
    // Tested before the kind, so the server's own words win even over a timeout or certificate
    // text.
    if (error.serverMessage) {
        return *error.serverMessage;
    }
    using K = DashboardError::Kind;
    switch (error.kind) {
        case K::connectionTimeout:
            return QStringLiteral("Délai de connexion dépassé. Vérifiez votre connexion.");
        case K::receiveTimeout:
            return QStringLiteral("Délai de réponse dépassé.");
        case K::badCertificate:
            return QStringLiteral("Le certificat du serveur n'est pas valide.");
        case K::connectionError:
            return QStringLiteral("Impossible de se connecter au serveur.");
        default:
            break;
    }
    // Reached only through the default case; the log gets the diagnostic while the user sees the
    // general sentence.
    logger.error(QStringLiteral("Erreur réseau lors du chargement du tableau de bord"), tag,
                 error.diagnostic);
    return QStringLiteral("Erreur réseau. Veuillez réessayer.");
}
