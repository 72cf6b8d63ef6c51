/*
 * Turns a failed load into the sentence for the screen: a failure with a known code supplies its
 * own message, while one with an unknown code has that message sent to the log and a fixed French
 * sentence returned instead.
 */
#include "features/dashboard/presentation/dashboard_failure_text.h"

#include "core/errors/failure.h"
#include "core/logging/app_logger.h"

QString dashboardFailureText(const Failure& failure, AppLogger& logger) {
    if (failure.code() != FailureCode::unknown) {
        return failure.message();
    }
    const QString tag = QStringLiteral("DASHBOARD");
    if (failure.kind() == FailureKind::network) {
        logger.error(QStringLiteral("Erreur réseau lors du chargement du tableau de bord"), tag,
                     failure.message());
        return QStringLiteral("Erreur réseau. Veuillez réessayer.");
    }
    logger.error(QStringLiteral("Erreur inattendue lors du chargement du tableau de bord"), tag,
                 failure.message());
    return QStringLiteral("Une erreur est survenue. Veuillez réessayer.");
}
