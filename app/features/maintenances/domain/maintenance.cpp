/*
 * Compares jobs and derives two display texts and a parts total from the fields of a Maintenance.
 * Equality goes through one tuple of fields, while the texts and the total are worked out again on
 * each call, so they follow the current fields.
 */
#include "features/maintenances/domain/maintenance.h"

#include <tuple>

namespace {

// The tuple refers to the fields of `m` without copying them, so `m` must outlive it. A new field
// of Maintenance counts in equality only once it is listed here.
auto comparable(const Maintenance& m) {
    return std::tie(m.id, m.equipementId, m.technicienId, m.deposantNom, m.deposantService,
                    m.descriptionPanne, m.diagnostic, m.piecesRemplacees, m.statut, m.priorite,
                    m.dateReception, m.dateDebut, m.dateFin, m.dateRemise, m.cout, m.notes,
                    m.numeroRecu, m.qrCode, m.pieces, m.marque, m.modele, m.numeroInventaire,
                    m.numeroSerie, m.technicienNom, m.technicienPrenom, m.technicienEmail,
                    m.technicienTelephone, m.structureId, m.agentQeltNom, m.agentQeltContact,
                    m.agentQeltEmail);
}

}  // namespace

bool Maintenance::operator==(const Maintenance& other) const {
    return comparable(*this) == comparable(other);
}

QString Maintenance::equipementLabel() const {
    return (marque.value_or(QString()) + QLatin1Char(' ') + modele.value_or(QString())).trimmed();
}

QString Maintenance::technicienFullName() const {
    // Presence is tested, not content: a nom that is set but empty, with no prenom, gives an empty
    // text rather than "Non assigné".
    if (!hasTechnicianName()) {
        return QStringLiteral("Non assigné");
    }
    return (technicienNom.value_or(QString()) + QLatin1Char(' ') +
            technicienPrenom.value_or(QString()))
        .trimmed();
}

double Maintenance::totalPiecesCost() const {
    double total = 0;
    for (const MaintenancePiece& piece : pieces) {
        // Two parts at 1500 and three without a price add 3000 + 0, so the total is 3000; `cout`
        // plays no role in it.
        total += piece.quantite * piece.prixUnitaire.value_or(0.0);
    }
    return total;
}
