/*
 * Compares equipments and works out their warranty state. The warranty methods take the current
 * time as an argument and read no clock, so one `now` gives consistent answers; warrantyStatus
 * combines the others.
 */
#include "features/equipments/domain/equipment.h"

#include <tuple>

namespace {

auto comparable(const Equipment& e) {
    // std::tie holds references, so nothing is copied. A field added to Equipment must be listed
    // here, or equality ignores it.
    return std::tie(e.id, e.categorieId, e.fournisseurId, e.regionId, e.structureId, e.serviceId,
                    e.numeroInventaire, e.numeroSerie, e.marque, e.modele, e.etat,
                    e.dateAcquisition, e.garantieJours, e.garantieFin, e.valeurAchat,
                    e.serviceUtilisateur, e.responsableId, e.photoUrl, e.emplacement, e.description,
                    e.estActif, e.categorie, e.fournisseur, e.region, e.structure, e.service,
                    e.serviceCode, e.agentQeltNom, e.agentQeltContact, e.agentQeltEmail,
                    e.mouvements);
}

constexpr qint64 kMsecsPerDay = 86'400'000;

}  // namespace

bool Equipment::operator==(const Equipment& other) const {
    return comparable(*this) == comparable(other);
}

QString Equipment::nomComplet() const {
    return marque + QLatin1Char(' ') + modele;
}

// 47 hours left give 1 day; 47 hours past give -1.
std::optional<qint64> Equipment::joursGarantieRestants(const QDateTime& now) const {
    if (!garantieFin) {
        return std::nullopt;
    }
    // Integer division truncates toward zero, as the count of whole days wants.
    return now.msecsTo(*garantieFin) / kMsecsPerDay;
}

bool Equipment::isGarantieExpiree(const QDateTime& now) const {
    return garantieFin && now > *garantieFin;
}

bool Equipment::isGarantieExpirantSous30Jours(const QDateTime& now) const {
    const std::optional<qint64> days = joursGarantieRestants(now);
    return days && *days >= 0 && *days <= 30;
}

WarrantyStatus Equipment::warrantyStatus(const QDateTime& now) const {
    if (!garantieFin) {
        return WarrantyStatus::unknown;
    }
    // Must come before the 30-day test: a warranty ended 23 hours ago counts 0 days and would pass
    // as expiring soon.
    if (isGarantieExpiree(now)) {
        return WarrantyStatus::expired;
    }
    if (isGarantieExpirantSous30Jours(now)) {
        return WarrantyStatus::expiringSoon;
    }
    return WarrantyStatus::valid;
}
