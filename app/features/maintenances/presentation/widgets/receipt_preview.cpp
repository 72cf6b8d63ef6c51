/*
 * Builds the on-screen text of a job's receipt in two stages. contentOf() picks and words the
 * job's data, deciding which missing values are marked and which lines are dropped; section() then
 * turns that content into the rows of a detail section, keeping its order.
 */
#include "features/maintenances/presentation/widgets/receipt_preview.h"

#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"

namespace {

// The same in both languages: 5 March 2025 at 9:07 reads "05/03/2025 09:07".
const QString kReceiptDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

}  // namespace

ReceiptPreview::Content ReceiptPreview::contentOf(const AppLocalizations& l10n,
                                                  const Maintenance& job) {
    // Stands in for the number, equipment and reception date, which keep their place on the
    // receipt when unknown; other optional values are left out.
    const QString missing = l10n.twin(u"N/R", u"N/A");
    Content c;
    c.number = job.numeroRecu.value_or(missing);
    c.lines.append({l10n.twin(u"Déposant", u"Depositor"), job.deposantNom});
    if (job.deposantService) {
        c.lines.append({l10n.twin(u"Service", u"Department"), *job.deposantService});
    }
    // An empty phone number counts as none, so no line appears with a bare label.
    if (job.deposantTelephone && !job.deposantTelephone->isEmpty()) {
        c.lines.append({QStringLiteral("Contact"), *job.deposantTelephone});
    }
    const QString equipment = job.equipementLabel();
    c.lines.append(
        {l10n.twin(u"Équipement", u"Equipment"), equipment.isEmpty() ? missing : equipment, 8});
    c.lines.append(
        {l10n.twin(u"ID équipement", u"Equipment ID"), QString::number(job.equipementId)});
    if (job.numeroInventaire) {
        c.lines.append({l10n.twin(u"Inventaire", u"Inventory"), *job.numeroInventaire});
    }
    c.lines.append({l10n.twin(u"Date de réception", u"Reception date"),
                    job.dateReception ? job.dateReception->toString(kReceiptDateFormat) : missing,
                    8});
    c.description = job.descriptionPanne;
    if (job.diagnostic && !job.diagnostic->isEmpty()) {
        c.diagnostic = *job.diagnostic;
    }
    if (job.hasTechnicianName()) {
        c.technician = MaintenanceL10n::maintenanceTechnicianName(l10n, job);
    }
    for (const MaintenancePiece& piece : job.pieces) {
        // Three units at 1500 read as the label followed by " x3", with the amount worked out from
        // 4500. Without a unit price the amount stays unset, which keeps an unpriced part distinct
        // from one priced at zero.
        Part part{piece.libelle + QStringLiteral(" x") + QString::number(piece.quantite), {}};
        if (piece.prixUnitaire) {
            part.amount = MaintenanceFigures::amount(piece.quantite * *piece.prixUnitaire);
        }
        c.parts.append(part);
    }
    return c;
}

DetailSection ReceiptPreview::section(const AppLocalizations& l10n, const Maintenance& job) {
    const Content receipt = contentOf(l10n, job);
    // Designated initializers must follow the order in which DetailSection declares its members;
    // those not named keep their defaults.
    DetailSection paper{
        .title = l10n.twin(u"Aperçu du reçu", u"Receipt preview"),
        .lead = receipt.number,
        .text = l10n.twin(u"Reçu A3 paysage — 2 exemplaires : déposant et service",
                          u"A3 landscape receipt — 2 copies: depositor and service")};
    // Only label and value pass into the rows; spaceBefore is not carried over.
    for (const Line& line : receipt.lines) {
        paper.rows.append({line.label, line.value, {}});
    }
    // Added even when the description is empty, unlike the diagnostic and technician rows below.
    paper.rows.append({l10n.twin(u"Panne", u"Fault"), receipt.description, {}});
    if (receipt.diagnostic) {
        paper.rows.append({QStringLiteral("Diagnostic"), receipt.diagnostic, {}});
    }
    if (receipt.technician) {
        paper.rows.append({l10n.twin(u"Technicien", u"Technician"), receipt.technician, {}});
    }
    for (const Part& part : receipt.parts) {
        paper.rows.append({part.text, part.amount, {}});
    }
    return paper;
}
