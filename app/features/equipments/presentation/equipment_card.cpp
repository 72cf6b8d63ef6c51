/*
 * Turns an equipment into the content of a list card: avatar, title, subtitle, chips and text
 * lines. content() depends only on the equipment and the given `now`, which warrantyChip() passes
 * on to work out the warranty. Optional values that are absent add no chip or line, so cards vary
 * in height.
 */
#include "features/equipments/presentation/equipment_card.h"

#include "core/theme/tone_colours.h"
#include "features/equipments/presentation/equipment_formats.h"
#include "shared/components/coded_value_views.h"

namespace {

// The values that are there, joined by bullets.
QString equipmentCardLine(const QList<std::optional<QString>>& parts) {
    // An absent or empty part brings no bullet with it: {none, "Informatique"} gives
    // "Informatique" alone.
    QStringList kept;
    for (const std::optional<QString>& part : parts) {
        if (part && !part->isEmpty()) {
            kept.append(*part);
        }
    }
    return kept.join(QStringLiteral(" • "));
}

}  // namespace

namespace EquipmentCard {

// Without an end date there is no chip at all, rather than one saying the warranty is unknown.
std::optional<ListChip> warrantyChip(const Equipment& e, const QDateTime& now) {
    if (!e.garantieFin) {
        return std::nullopt;
    }
    return codedChip(warrantyStatuses, e.warrantyStatus(now));
}

ListCard content(const Equipment& e, const QDateTime& now) {
    const QString brand = e.marque.trimmed();
    ListCard card;
    // The initials are the first two letters of the trimmed brand, so " dell " gives "DE" and a
    // blank brand gives "?".
    card.avatar = ListAvatar{e.photoUrl.value_or(QString()),
                             brand.isEmpty() ? QStringLiteral("?") : brand.left(2).toUpper(),
                             ToneColours::of(equipmentStatuses.tone(e.etat)), QColor()};
    card.title = e.nomComplet();
    // The inventory number first: a narrow card elides the category, never the number.
    card.subtitle = QStringLiteral("#") + e.numeroInventaire;
    if (e.categorie) {
        card.subtitle += QStringLiteral(" · ") + *e.categorie;
    }
    card.chips.append(codedChip(equipmentStatuses, e.etat));
    if (const std::optional<ListChip> warranty = warrantyChip(e, now)) {
        card.chips.append(*warranty);
    }
    if (e.dateAcquisition) {
        card.chips.append(
            {EquipmentFormats::date(*e.dateAcquisition), ToneColours::of(Tone::info)});
    }
    if (e.fournisseur || e.serviceUtilisateur) {
        card.lines.append(equipmentCardLine({e.fournisseur, e.serviceUtilisateur}));
    }
    // The agent's contact is shown only when the agent's name is set.
    if (const QString agent =
            e.agentQeltNom ? equipmentCardLine({e.agentQeltNom, e.agentQeltContact}) : QString();
        !agent.isEmpty()) {
        card.lines.append(agent);
    }
    return card;
}

}  // namespace EquipmentCard
