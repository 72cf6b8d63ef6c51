#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/presentation/maintenance_form_body.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/form_model.h"
#include "shared/navigation/shell_glyph.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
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

// Registers a job left for repair, or edits the one handed over. Who left it (name, department
// among the services, phone), the equipment's id, the fault, the priority and the technician of
// the structure; an edit adds the diagnostic, cost and notes. An edit sends neither equipment,
// fault nor priority, so those are shown read-only then. Saving runs in the save-progress
// dialog; the page closes after a save, or once the write is queued for later.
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
    // The values as the fields hold them now.
    MaintenanceFormBody::Values values() const;

    ListPageHero* hero() const { return hero_; }
    QLineEdit* nameEdit() const { return name_; }
    QComboBox* serviceChoice() const { return service_; }
    QLineEdit* phoneEdit() const { return phone_; }
    QLineEdit* equipmentEdit() const { return equipment_; }
    QPlainTextEdit* descriptionEdit() const { return description_; }
    QComboBox* priorityChoice() const { return priority_; }
    MaintenanceTechnicianField* technicianField() const { return technician_; }
    QPlainTextEdit* diagnosticEdit() const { return diagnostic_; }
    QLineEdit* costEdit() const { return cost_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    QPushButton* saveButton() const { return save_; }
    FormModel& form() { return form_; }

    // Validates, then saves in the save-progress dialog.
    QCoro::Task<void> save();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildForm();
    void fillServices(const ServicesState& state);
    void setSaving(bool saving);
    void close();
    void paintGlyphs();

    Dependencies deps_;
    std::optional<Maintenance> job_;
    std::optional<int> structureId_;
    std::shared_ptr<MaintenanceStructureAgents> agents_;
    QString serviceText_;
    std::optional<int> equipmentId_;
    bool saving_ = false;
    bool servicesAsked_ = false;
    FormModel form_;
    ListPageHero* hero_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* service_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* equipment_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QComboBox* priority_ = nullptr;
    MaintenanceTechnicianField* technician_ = nullptr;
    QPlainTextEdit* diagnostic_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* save_ = nullptr;
    QList<QPair<QPointer<QLabel>, ShellGlyph>> glyphs_;
};
