/*
 * Turns one intervention into the title, chips and text lines of a list card. The day line and the
 * technician line are appended in every case, so the optional line with duration and rating is the
 * third, and the list of line colours relies on that order.
 */
#include "features/interventions/presentation/intervention_card.h"

#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "l10n/app_localizations.h"

QString InterventionCard::day(const Intervention& intervention) {
    if (!intervention.dateIntervention) {
        return {};
    }
    return intervention.dateIntervention->date().toString(QStringLiteral("dd/MM/yyyy"));
}

ListCard InterventionCard::content(const AppLocalizations& l10n, const Intervention& i) {
    ListCard card;
    card.title = i.description;
    card.chips = {{InterventionL10n::interventionTypeLabel(l10n, i.type),
                   InterventionColours::ofType(i.type)},
                  {InterventionL10n::interventionStatusLabel(l10n, i.statut),
                   InterventionColours::ofStatus(i.statut)}};
    QString when = day(i);
    if (when.isEmpty()) {
        when = l10n.twin(u"Date non définie", u"Date not set");
    }
    // The time is joined to the fallback text too: without a date, a start at 09:00 reads "Date
    // not set  ·  09:00".
    if (i.heureDebut) {
        when += QStringLiteral("  \u00B7  ") + *i.heureDebut;
    }
    card.lines.append(when);
    QString who = i.technicienComplet();
    if (i.structureNom) {
        who += QStringLiteral("  \u00B7  ") + *i.structureNom;
    }
    card.lines.append(who);
    QStringList extra;
    if (i.dureeMinutes) {
        extra.append(QStringLiteral("\u23F1 ") + i.dureeFormatted());
    }
    if (i.satisfaction) {
        extra.append(QStringLiteral("\u2605 ") +
                     InterventionL10n::interventionSatisfactionLabel(l10n, i.satisfaction));
    }
    if (!extra.isEmpty()) {
        card.lines.append(extra.join(QStringLiteral("  \u00B7  ")));
        // One colour per line, in the order appended. The rating's colour covers the whole third
        // line, a duration on it included.
        card.lineColours = {
            QColor(), QColor(),
            i.satisfaction ? InterventionColours::ofSatisfaction(i.satisfaction) : QColor()};
    }
    return card;
}
