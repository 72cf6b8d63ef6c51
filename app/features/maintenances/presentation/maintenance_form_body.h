#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/domain/update_maintenance_status.h"
#include "shared/kit/field_spec.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the maintenance form sends, worked out apart from its widgets.
class MaintenanceFormBody {
  public:
    // The form's values as typed and chosen.
    struct Values {
        QString deposantNom;
        QString deposantService;  // empty: no department
        QString deposantTelephone;
        QString descriptionPanne;
        std::optional<int> equipementId;
        MaintenancePriority priorite = MaintenancePriority::normale;
        std::optional<int> technicienId;
        QString diagnostic;
        QString cout;  // the cost field's text
        QString notes;
    };

    using Field = EntityField<Values>;

    // The fields whose values are not a text as typed: the department (a choice of the services'
    // names, filled once they are loaded), the equipment's id typed as text, the priority.
    static Field departmentField();
    static Field equipmentField();
    static Field priorityField();

    // The values a form opens with: empty for a new job, the job's own for an edit.
    static Values initial(const std::optional<Maintenance>& job);
    // The body of a new job: the depositor's fields always (empty texts too), the fault and the
    // priority; the equipment and technician ids only when set. No status, structure or date.
    static QJsonObject createBody(const Values& values);
    // What an edit sends with the job's unchanged status: diagnostic, notes, the cost as the
    // field reads (the job's own when untouched), the depositor's fields and the technician.
    static UpdateMaintenanceStatus::Changes updateChanges(const Values& values,
                                                          const Maintenance& job);
    // The equipment field's text as an id: a whole decimal number, none otherwise.
    static std::optional<int> equipmentIdOf(const QString& text);
    // The structure whose technicians are offered: the job's, else the user's (a text).
    static std::optional<int> structureOf(const std::optional<Maintenance>& job,
                                          const std::optional<QString>& userStructure);
};
