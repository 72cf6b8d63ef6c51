#pragma once

#include "features/maintenances/presentation/maintenance_structure_agents.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>

class FormField;

// The technician of a job, chosen among the technicians of its structure. Five faces: no
// structure known, the list loading, its loading failed (with "Réessayer"), no technician in the
// structure, or the choice. A technician id that is not in the list stays as it was. Every face
// sits in one form field, so that a message on the technician shows under whichever is shown.
class MaintenanceTechnicianField : public QWidget {
    Q_OBJECT
  public:
    enum class Variant { noStructure, loading, failed, empty, choices };

    // `agents` none: no structure.
    MaintenanceTechnicianField(std::shared_ptr<MaintenanceStructureAgents> agents,
                               std::optional<int> technicienId, QWidget* parent = nullptr);

    Variant variant() const { return variant_; }
    std::optional<int> technicienId() const { return technicienId_; }
    QComboBox* choice() const { return choice_; }
    QLineEdit* placeholder() const { return placeholder_; }
    QPushButton* retryButton() const { return retry_; }
    FormField* formField() const { return field_; }

  private:
    void render(const MaintenanceStructureAgentsState& state);
    void clear();
    void showPlaceholder(const QString& label, const QString& hint, bool withIcon, bool errorIcon);
    void showFace(const QString& label, QWidget* editor);

    std::shared_ptr<MaintenanceStructureAgents> agents_;
    std::optional<int> technicienId_;
    Variant variant_ = Variant::noStructure;
    FormField* field_;
    QWidget* faces_;  // the face shown, and the retry button of a failed load
    QPointer<QComboBox> choice_;
    QPointer<QLineEdit> placeholder_;
    QPointer<QPushButton> retry_;
    QList<QPointer<QWidget>> shown_;
};
