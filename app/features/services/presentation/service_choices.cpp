/*
 * Turns the services held in a ServicesState into drop-down options whose value is either the name
 * or the id. Both builders walk the list once, note whether the stored choice turned up, and
 * append it last when it did not, so that a form keeps a value it already holds.
 */
#include "features/services/presentation/service_choices.h"

#include "l10n/app_localizations.h"

QString ServiceChoices::label(const Service& service) {
    return service.code + QStringLiteral(" — ") + service.libelle;
}

QList<FieldOption> ServiceChoices::byName(const ServicesState& state, const QString& chosen) {
    const AppLocalizations& t = l10n();
    QList<FieldOption> options{{t.twin(u"Aucun service", u"No department"), QString()}};
    bool listed = false;
    for (const Service& s : state.services) {
        options.append({label(s), s.libelle});
        listed = listed || s.libelle == chosen;
    }
    // With "Archives" stored and no such service, the last option reads "Autre : Archives" with
    // the value "Archives"; an empty choice already has the first option.
    if (!chosen.isEmpty() && !listed) {
        options.append({t.twin(u"Autre : ", u"Other: ") + chosen, chosen});
    }
    return options;
}

QList<FieldOption> ServiceChoices::byId(const ServicesState& state, std::optional<int> chosen,
                                        const QString& storedLabel) {
    QList<FieldOption> options;
    bool listed = false;
    for (const Service& s : state.services) {
        options.append({label(s), s.id.value_or(0)});
        listed = listed || (chosen && s.id == chosen);
    }
    if (chosen && !listed) {
        options.append({storedLabel, *chosen});
    }
    return options;
}
