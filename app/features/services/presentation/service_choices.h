#pragma once

#include "features/services/presentation/services_state.h"
#include "shared/kit/field_spec.h"

#include <QList>
#include <QString>

#include <optional>

// The services as a form's drop-down offers them, "CODE — Libellé" each.
class ServiceChoices {
  public:
    // By name (a department written as text on the item): "Aucun service" first (an empty
    // text), then the services; a name stored on the item but no longer among them stays
    // selectable as "Autre : …".
    static QList<FieldOption> byName(const ServicesState& state, const QString& chosen);
    // By id: the services; a service stored on the item but no longer listed stays selectable
    // under `storedLabel`.
    static QList<FieldOption> byId(const ServicesState& state, std::optional<int> chosen,
                                   const QString& storedLabel);
    static QString label(const Service& service);
};
