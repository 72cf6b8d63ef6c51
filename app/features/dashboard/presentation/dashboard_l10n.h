#pragma once

#include <QString>

class AppLocalizations;

// The labels of the status codes the dashboard's data carries (equipment, tickets, interventions
// and maintenance). Codes are matched exactly; an unknown one is shown with its "_" as spaces.
class DashboardL10n {
  public:
    static QString dashboardStatusLabel(const AppLocalizations& l10n, const QString& code);
};
