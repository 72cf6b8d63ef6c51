/*
 * Builds the ordered list of sections that a job's detail shows. Information, status, fault,
 * progress and receipt are added for every job; the cache note, the diagnostic and the spare parts
 * only when the job or its origin calls for them. The work is one pass from top to bottom, so the
 * order of the appends is the order of the list. Wording, amounts, timeline and receipt preview
 * come from the helper classes.
 */
#include "features/maintenances/presentation/maintenance_sections.h"

#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "features/maintenances/presentation/widgets/maintenance_timeline.h"
#include "features/maintenances/presentation/widgets/receipt_preview.h"
#include "l10n/app_localizations.h"

namespace {

// Case matters in Qt's format letters: MM is the month and mm the minutes.
const QString kMaintenanceDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

// A missing date gives an empty string, not the "N/R" marker that a missing equipment gets.
QString maintenanceDated(const std::optional<QDateTime>& date) {
    return date ? date->toString(kMaintenanceDateFormat) : QString();
}

}  // namespace

const QString MaintenanceSections::kMaintenanceBlank = QStringLiteral("—");

QList<DetailSection> MaintenanceSections::of(const AppLocalizations& t,
                                             const MaintenanceShown& shown, DetailSection status) {
    const Maintenance& job = shown.job;
    const QString missing = t.twin(u"N/R", u"N/A");
    QList<DetailSection> out;
    // Comes before the other sections so that the warning about the copy heads the list.
    if (shown.fromCache) {
        out.append(
            {.text = MaintenanceL10n::cacheNotice(t) + QStringLiteral(" — ") +
                     t.twin(u"le serveur est hors d'atteinte ; un changement de statut sera mis "
                            u"en file d'attente.",
                            u"the server is out of reach; a status change will be queued."),
             .wide = true,
             .accent = true});
    }
    const QString equipment = job.equipementLabel();
    DetailSection info{.title = QStringLiteral("Informations")};
    info.rows = {
        {t.twin(u"Déposant", u"Depositor"), job.deposantNom, {}},
        {t.twin(u"Service", u"Department"), job.deposantService, {}},
        {t.twin(u"Équipement", u"Equipment"), equipment.isEmpty() ? missing : equipment, {}},
        {t.twin(u"Inventaire", u"Inventory"), job.numeroInventaire, {}},
        {t.twin(u"Date de réception", u"Reception date"), maintenanceDated(job.dateReception), {}},
        {t.twin(u"Technicien", u"Technician"),
         MaintenanceL10n::maintenanceTechnicianName(t, job),
         {}}};
    // The contact row hangs on the name: a contact stored without an agent name is not shown.
    if (job.agentQeltNom) {
        info.rows.append({t.twin(u"Agent QELT", u"QELT agent"), job.agentQeltNom, {}});
        info.rows.append(
            {t.twin(u"Contact Agent QELT", u"QELT agent contact"), job.agentQeltContact, {}});
    }
    if (job.numeroRecu) {
        info.rows.append({t.twin(u"Numéro de reçu", u"Receipt number"), job.numeroRecu, {}});
    }
    out.append(info);
    out.append(status);
    out.append({.title = t.twin(u"Description de la panne", u"Fault description"),
                .text = job.descriptionPanne});
    // Tests for an absent diagnostic and for one stored as empty text, since either would leave a
    // title with nothing under it.
    if (job.diagnostic && !job.diagnostic->isEmpty()) {
        out.append({.title = QStringLiteral("Diagnostic"), .text = *job.diagnostic});
    }
    if (!job.pieces.isEmpty()) {
        // The total comes from the job itself and is not summed in the loop below, so changing how
        // a row shows its price leaves it as it is.
        DetailSection pieces{.title = t.twin(u"Pièces détachées", u"Spare parts"),
                             .lead = t.twin(u"Total : ", u"Total: ") +
                                     MaintenanceFigures::amount(job.totalPiecesCost())};
        for (const MaintenancePiece& piece : job.pieces) {
            const QString reference =
                piece.reference
                    ? QStringLiteral(" · ") + t.twin(u"Réf : ", u"Ref: ") + *piece.reference
                    : QString();
            // This is the price of one unit: 3 pieces at 5000 show 5000 beside "x3", not 15000. An
            // unknown price shows the dash, so that it is not read as free.
            const QString price = piece.prixUnitaire
                                      ? MaintenanceFigures::amount(*piece.prixUnitaire)
                                      : kMaintenanceBlank;
            // Only the quantity goes through arg(); the label, reference and price are joined on,
            // so a "%1" in them stays as written. Label "Écran" with reference "A12", quantity 2
            // and no price gives "Écran · Réf : A12" and "x2 · —" in French.
            pieces.rows.append({piece.libelle + reference,
                                QStringLiteral("x%1 · ").arg(piece.quantite) + price,
                                {}});
        }
        out.append(pieces);
    }
    out.append({.title = t.twin(u"Progression", u"Progress"),
                .timeline = MaintenanceTimeline::events(t, job)});
    out.append(ReceiptPreview::section(t, job));
    return out;
}
