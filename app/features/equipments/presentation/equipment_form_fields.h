#pragma once

#include "features/equipments/presentation/equipment_form_body.h"
#include "shared/components/entity_form.h"

#include <QDate>
#include <QHash>
#include <QVariant>

#include <functional>

class QLabel;
struct EquipmentState;
struct ServicesState;

// The equipment form's fields and sections, in the order shown.
class EquipmentFormFields {
  public:
    using Form = EntityForm<EquipmentFormBody::Values>;

    // The notes shown while no service exists.
    struct Notes {
        QLabel* service = nullptr;
        QLabel* userDepartment = nullptr;
    };

    // Creating, the numbering service is required and the number says how it is made; the
    // calendars open on `today`.
    static Notes describe(Form& form, bool editing, std::function<QDate()> today);
    // The values of the choices whose lists the page loads, by field name, as `values` holds
    // them: what each list chooses once it arrives.
    static QHash<QString, QVariant> loadedChoices(const EquipmentFormBody::Values& values);

    // The loaded lists' options by field name.
    using Lists = QHash<QString, QList<FieldOption>>;
    // The categories and the suppliers (none first).
    static Lists lists(const EquipmentState& state);
    // The numbering services and the user departments, each keeping what `wanted` holds (a
    // service or department stored on `original` stays offered).
    static Lists lists(const ServicesState& state, const QHash<QString, QVariant>& wanted,
                       const std::optional<Equipment>& original);
};
