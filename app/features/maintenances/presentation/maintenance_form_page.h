#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/presentation/maintenance_form_body.h"
#include "shared/components/entity_form.h"
#include "shared/components/save_progress_dialog.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListPageHero;
class MaintenanceNotifier;
class MaintenanceStructureAgents;
class MaintenanceTechnicianField;
class Navigator;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ServicesNotifier;
class SessionSource;
struct ServicesState;

// Registers a job left for repair, or edits the one handed over, on the kit's FormPageFrame and
// an EntityForm of the form's values. Who left it (name, department among the services, phone),
// the equipment's id, the fault, the priority and the technician of the structure; an edit adds
// the diagnostic, cost and notes. An edit sends neither equipment, fault nor priority, so those
// are shown read-only then. Saving runs in the save-progress dialog; the page closes after a
// save, or once the write is queued for later.
class MaintenanceFormPage : public QWidget {
    Q_OBJECT
  public:
    using AgentsOf = std::function<std::shared_ptr<MaintenanceStructureAgents>(int structureId)>;

    struct Dependencies {
        std::shared_ptr<MaintenanceNotifier> maintenances;
        std::shared_ptr<ServicesNotifier> services;  // none: only the job's own department
        std::shared_ptr<SessionSource> session;
        Navigator* navigator = nullptr;
        AgentsOf agents;
        SaveProgressTimings timings;
    };

    MaintenanceFormPage(Dependencies dependencies, std::optional<Maintenance> job,
                        QWidget* parent = nullptr);
    ~MaintenanceFormPage() override;

    bool isEditing() const { return job_.has_value(); }
    bool isSaving() const { return saving_; }
    // The values as the form holds them now.
    MaintenanceFormBody::Values values() const;

    ListPageHero* hero() const { return hero_; }
    QLineEdit* nameEdit() const { return form_.body()->lineEdit(QStringLiteral("deposant_nom")); }
    QComboBox* serviceChoice() const {
        return form_.body()->choice(QStringLiteral("deposant_service"));
    }
    QLineEdit* phoneEdit() const {
        return form_.body()->lineEdit(QStringLiteral("deposant_telephone"));
    }
    QLineEdit* equipmentEdit() const {
        return form_.body()->lineEdit(QStringLiteral("equipement_id"));
    }
    QPlainTextEdit* descriptionEdit() const { return lines(QStringLiteral("description_panne")); }
    QComboBox* priorityChoice() const { return form_.body()->choice(QStringLiteral("priorite")); }
    MaintenanceTechnicianField* technicianField() const { return technician_; }
    QPlainTextEdit* diagnosticEdit() const { return lines(QStringLiteral("diagnostic")); }
    QLineEdit* costEdit() const { return form_.body()->lineEdit(QStringLiteral("cout")); }
    QPlainTextEdit* notesEdit() const { return lines(QStringLiteral("notes")); }
    QPushButton* saveButton() const { return save_; }
    FormModel& form() { return form_.model(); }

    // Validates, then saves in the save-progress dialog.
    QCoro::Task<void> save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* lines(const QString& name) const;
    void describe();
    void fillServices(const ServicesState& state);
    void close();

    Dependencies deps_;
    std::optional<Maintenance> job_;
    MaintenanceFormBody::Values initial_;
    std::shared_ptr<MaintenanceStructureAgents> agents_;
    EntityForm<MaintenanceFormBody::Values> form_;
    bool saving_ = false;
    bool servicesAsked_ = false;
    ListPageHero* hero_ = nullptr;
    MaintenanceTechnicianField* technician_ = nullptr;
    QPushButton* save_ = nullptr;
};
