/*
 * Converts between a Maintenance and the plain values a form edits. A job goes in through initial;
 * the edited values come out through createBody for a new job or updateChanges for an existing
 * one. The field builders supply the reader and writer for values that need a conversion on the
 * way to their editor. Nothing is kept between calls, so updateChanges must be given the same job
 * that initial read, or an untouched cost is not recognised.
 */
#include "features/maintenances/presentation/maintenance_form_body.h"

#include "features/maintenances/presentation/maintenance_figures.h"
#include "l10n/app_localizations.h"

MaintenanceFormBody::Values MaintenanceFormBody::initial(const std::optional<Maintenance>& job) {
    Values v;
    if (!job) {
        return v;
    }
    v.deposantNom = job->deposantNom;
    v.deposantService = job->deposantService.value_or(QString());
    v.deposantTelephone = job->deposantTelephone.value_or(QString());
    v.descriptionPanne = job->descriptionPanne;
    v.equipementId = job->equipementId;
    v.priorite = job->priorite;
    v.technicienId = job->technicienId;
    v.diagnostic = job->diagnostic.value_or(QString());
    // The text is rounded, so the exact cost survives only in the job itself.
    v.cout = MaintenanceFigures::costText(job->cout);
    v.notes = job->notes.value_or(QString());
    return v;
}

QJsonObject MaintenanceFormBody::createBody(const Values& values) {
    QJsonObject body;
    // An unset id leaves its key out of the body instead of sending a null or a zero.
    if (values.equipementId) {
        body.insert(QStringLiteral("equipement_id"), *values.equipementId);
    }
    if (values.technicienId) {
        body.insert(QStringLiteral("technicien_id"), *values.technicienId);
    }
    body.insert(QStringLiteral("deposant_nom"), values.deposantNom);
    body.insert(QStringLiteral("deposant_service"), values.deposantService);
    body.insert(QStringLiteral("deposant_telephone"), values.deposantTelephone);
    body.insert(QStringLiteral("description_panne"), values.descriptionPanne);
    body.insert(QStringLiteral("priorite"), MaintenancePriorities::value(values.priorite));
    return body;
}

UpdateMaintenanceStatus::Changes MaintenanceFormBody::updateChanges(const Values& values,
                                                                    const Maintenance& job) {
    UpdateMaintenanceStatus::Changes changes;
    changes.cout = MaintenanceFigures::costToSend(values.cout, job.cout);
    // The texts are assigned even when empty, so a cleared field is passed on as an empty text.
    changes.diagnostic = values.diagnostic;
    changes.notes = values.notes;
    changes.deposantNom = values.deposantNom;
    changes.deposantService = values.deposantService;
    changes.deposantTelephone = values.deposantTelephone;
    changes.technicienId = values.technicienId;
    return changes;
}

std::optional<int> MaintenanceFormBody::equipmentIdOf(const QString& text) {
    bool ok = false;
    const int id = text.toInt(&ok, 10);
    // "12" gives 12; an empty text, "12a" or a number too large for an int gives none.
    return ok ? std::optional<int>(id) : std::nullopt;
}

std::optional<int> MaintenanceFormBody::structureOf(const std::optional<Maintenance>& job,
                                                    const std::optional<QString>& userStructure) {
    // The job's structure wins: a job of structure 4 edited by a user of "7" gives 4. A job
    // without one falls back to the user's.
    if (job && job->structureId) {
        return job->structureId;
    }
    if (!userStructure || userStructure->isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const int id = userStructure->toInt(&ok, 10);
    return ok ? std::optional<int>(id) : std::nullopt;
}

MaintenanceFormBody::Field MaintenanceFormBody::departmentField() {
    return Field::custom(
        {QStringLiteral("deposant_service"), FieldKind::choice,
         l10n().twin(u"Service", u"Department")},
        [](const Values& v) { return QVariant(v.deposantService); },
        [](Values& v, const QVariant& value) {
            // An invalid value writes nothing, so the department already in v stays; an empty text
            // is valid and clears it.
            if (value.isValid()) {
                v.deposantService = value.toString();
            }
        });
}

MaintenanceFormBody::Field MaintenanceFormBody::equipmentField() {
    return Field::custom(
               {QStringLiteral("equipement_id"), FieldKind::text,
                l10n().twin(u"ID de l'équipement (optionnel)", u"Equipment ID (optional)")},
               [](const Values& v) {
                   return QVariant(v.equipementId ? QString::number(*v.equipementId) : QString());
               },
               [](Values& v, const QVariant& value) {
                   // Text that is not a number clears the id, and createBody then omits it.
                   v.equipementId = MaintenanceFormBody::equipmentIdOf(value.toString());
               })
        .placeholder(l10n().twin(u"Numéro ID", u"ID number"))
        .hints(Qt::ImhDigitsOnly);
}

MaintenanceFormBody::Field MaintenanceFormBody::priorityField() {
    return Field::custom(
               {QStringLiteral("priorite"), FieldKind::choice,
                l10n().twin(u"Priorité", u"Priority")},
               [](const Values& v) { return QVariant(MaintenancePriorities::value(v.priorite)); },
               [](Values& v, const QVariant& value) {
                   // The choice carries the priority's wire text rather than the enum, so reader
                   // and writer must convert with the matching pair of functions.
                   v.priorite = MaintenancePriorities::fromValue(value.toString());
               })
        .options(codedFieldOptions(maintenancePriorities));
}
