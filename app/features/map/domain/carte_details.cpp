/*
 * Builds a contact's display name and finds a contact by role, both without changing the record.
 */
#include "features/map/domain/carte_details.h"

#include <QStringList>

QString CarteRegionContact::displayName() const {
    QStringList parts;
    for (const std::optional<QString>& part : {prenom, nom}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The match is exact and case-sensitive; the contact is returned as a copy.
std::optional<CarteRegionContact> CarteRegionDetail::contactOfRole(const QString& roleCode) const {
    for (const CarteRegionContact& contact : contacts) {
        if (contact.roleCode == roleCode) {
            return contact;
        }
    }
    return std::nullopt;
}
