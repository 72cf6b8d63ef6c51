#pragma once

#include "features/interventions/domain/intervention.h"
#include "features/interventions/presentation/intervention_form_values.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class BusyIndicator;
class Clock;
class FormField;
class HeroIconBox;
class InterventionNotifier;
class InterventionPickerField;
class ListPageHero;
class Navigator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Plans an intervention or edits one: its type and description, its day and hours, the ticket,
// technician, structure and equipment it concerns and, when editing, its status and result. A save
// the server accepts closes the page; one it refuses keeps what was typed and shows why in the
// error box (the notifier's last failure, shown from the moment the page opens).
class InterventionFormPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<InterventionNotifier> interventions;
        Navigator* navigator = nullptr;
        std::shared_ptr<const Clock> clock;  // today and now for the pickers; may be absent
    };

    // With an intervention: edits it; without: plans a new one.
    InterventionFormPage(Dependencies dependencies, std::optional<Intervention> intervention,
                         QWidget* parent = nullptr);
    ~InterventionFormPage() override;

    bool isEditing() const { return editing_; }
    // What the fields hold now, and the body a save would send.
    InterventionFormValues values() const;
    QJsonObject body() const { return values().body(editing_); }

    // Checks the fields and the date, then saves once; true when the server accepted.
    QCoro::Task<bool> submit();

    ListPageHero* hero() const { return hero_; }
    QComboBox* typeBox() const;
    QPlainTextEdit* descriptionEdit() const;
    FormField* typeField() const { return type_; }
    FormField* descriptionField() const { return description_; }
    FormField* dateFormField() const { return dateField_; }
    InterventionPickerField* dateField() const { return date_; }
    InterventionPickerField* startField() const { return start_; }
    InterventionPickerField* endField() const { return end_; }
    QLineEdit* ticketEdit() const { return ticket_; }
    QLineEdit* technicianEdit() const { return technician_; }
    QLineEdit* structureEdit() const { return structure_; }
    QLineEdit* equipmentEdit() const { return equipment_; }
    QComboBox* statusBox() const { return status_; }        // editing only
    QPlainTextEdit* resultEdit() const { return result_; }  // editing only
    QWidget* errorBox() const { return errorBox_; }
    QLabel* errorText() const { return errorText_; }
    QPushButton* submitButton() const { return submit_; }
    FormModel& form() { return form_; }

  Q_SIGNALS:
    // The page asked to close itself after a save.
    void closed(bool saved);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildInterventionSection();
    QWidget* buildPlanningSection();
    QWidget* buildAssociationsSection();
    QWidget* buildResultSection();
    QWidget* buildErrorBox();
    QLineEdit* idEdit(const QString& name, std::optional<int> id);
    void renderSaving(bool saving);
    void renderError(const std::optional<QString>& message);
    void restyle();

    Dependencies deps_;
    std::optional<Intervention> intervention_;
    bool editing_;
    InterventionFormValues initial_;
    FormModel form_;
    ListPageHero* hero_ = nullptr;
    HeroIconBox* heroIcon_ = nullptr;
    FormField* type_ = nullptr;
    FormField* description_ = nullptr;
    FormField* dateField_ = nullptr;
    InterventionPickerField* date_ = nullptr;
    InterventionPickerField* start_ = nullptr;
    InterventionPickerField* end_ = nullptr;
    QLineEdit* ticket_ = nullptr;
    QLineEdit* technician_ = nullptr;
    QLineEdit* structure_ = nullptr;
    QLineEdit* equipment_ = nullptr;
    QComboBox* status_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QLabel* errorIcon_ = nullptr;
    QLabel* errorText_ = nullptr;
    QPushButton* submit_ = nullptr;
    BusyIndicator* spinner_ = nullptr;
};
