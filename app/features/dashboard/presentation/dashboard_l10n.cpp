#include "features/dashboard/presentation/dashboard_l10n.h"

#include "l10n/app_localizations.h"

#include <array>

namespace {

struct Label {
    const char16_t* code;
    const char16_t* fr;
    const char16_t* en;
};

constexpr std::array kLabels{
    Label{u"neuf", u"Neuf", u"New"},
    Label{u"bon", u"Bon", u"Good"},
    Label{u"moyen", u"Moyen", u"Fair"},
    Label{u"mauvais", u"Mauvais", u"Poor"},
    Label{u"hors_service", u"Hors service", u"Out of service"},
    Label{u"fonctionnel", u"Fonctionnel", u"Functional"},
    Label{u"en_panne", u"En panne", u"Broken"},
    Label{u"en_maintenance", u"En maintenance", u"Under maintenance"},
    Label{u"critique", u"Critique", u"Critical"},
    Label{u"reserve", u"En réserve", u"In reserve"},
    Label{u"ouvert", u"Ouvert", u"Open"},
    Label{u"en_cours", u"En cours", u"In progress"},
    Label{u"resolu", u"Résolu", u"Resolved"},
    Label{u"ferme", u"Fermé", u"Closed"},
    Label{u"planifiee", u"Planifiée", u"Planned"},
    Label{u"terminee", u"Terminée", u"Completed"},
    Label{u"annulee", u"Annulée", u"Cancelled"},
    Label{u"recu", u"Reçu", u"Received"},
    Label{u"en_attente", u"En attente", u"Pending"},
    Label{u"en_diagnostic", u"En diagnostic", u"Diagnosing"},
    Label{u"en_reparation", u"En réparation", u"Under repair"},
    Label{u"attente_piece", u"Attente de pièce", u"Waiting for part"},
    Label{u"repare", u"Réparé", u"Repaired"},
    Label{u"livre", u"Livré", u"Delivered"},
    Label{u"non_reparable", u"Non réparable", u"Unrepairable"},
};

}  // namespace

QString DashboardL10n::dashboardStatusLabel(const AppLocalizations& l10n, const QString& code) {
    for (const Label& label : kLabels) {
        if (code == QStringView(label.code)) {
            return l10n.twin(label.fr, label.en);
        }
    }
    QString shown = code;
    return shown.replace(QLatin1Char('_'), QLatin1Char(' '));
}
