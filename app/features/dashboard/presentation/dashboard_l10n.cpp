/*
 * Finds the translated label of a status code and, when there is none, makes readable text from
 * the code itself.
 */
#include "features/dashboard/presentation/dashboard_l10n.h"

#include "features/dashboard/domain/dashboard_statuses.h"

QString DashboardL10n::dashboardStatusLabel(const AppLocalizations& l10n, const QString& code) {
    if (std::optional<QString> label = DashboardStatuses::labelOf(code, l10n)) {
        return *label;
    }
    QString shown = code;
    return shown.replace(QLatin1Char('_'), QLatin1Char(' '));
}
