#pragma once

#include "core/errors/failure.h"
#include "features/equipments/domain/equipment.h"
#include "features/equipments/presentation/equipment_form_body.h"
#include "features/equipments/presentation/equipment_state.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/file_export.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class EquipmentDateField;
class EquipmentImportCard;
class FilePicker;
class EquipmentNotifier;
class EquipmentRepository;
class FormField;
class ListPageHero;
class Navigator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class ServicesNotifier;
class SnackBarPresenter;
struct ServicesState;

// Registers one equipment, or edits the one handed over: identification, brand and model,
// category and condition, dates and warranty, supplier and value, the numbering service and the
// user department, location and description. The inventory number is never typed: when a service
// is picked (creating), the page shows the number the server would give next. Creating, a card
// above the fields offers the bulk import of a spreadsheet.
class EquipmentFormPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<EquipmentNotifier> equipment;
        // Held while the page is open: the services state lives as long as someone holds it.
        std::shared_ptr<ServicesNotifier> services;
        std::shared_ptr<EquipmentRepository> repository;  // the next inventory number
        std::shared_ptr<const Clock> clock;               // the calendar opens on today
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // none: outcomes are not shown
        // The bulk import card when creating; none: no card.
        std::shared_ptr<FilePicker> filePicker;
        std::function<void()> reloadList;  // after an import the server answered
        FileExport::Save saveTemplate;     // none: the temporary folder
    };

    EquipmentFormPage(Dependencies dependencies, std::optional<Equipment> equipment,
                      QWidget* parent = nullptr);
    ~EquipmentFormPage() override;

    bool isEditing() const { return original_.has_value(); }
    // The save dialog's timings (tests shorten them).
    void setSaveTimings(SaveProgressTimings timings) { timings_ = timings; }

    // Validates, then saves behind the progress dialog; true when saved (the page then closes).
    QCoro::Task<bool> submit();
    // What the fields hold now, as the body would be built from them.
    EquipmentFormBody::Values values() const;
    // The service change: the number preview when creating.
    void chooseService(std::optional<int> serviceId);

    ListPageHero* hero() const { return hero_; }
    FormModel& form() { return form_; }
    QLineEdit* numberEdit() const;
    QLineEdit* edit(const QString& name) const;
    QPlainTextEdit* descriptionEdit() const;
    QComboBox* categoryBox() const;
    QComboBox* statusBox() const;
    QComboBox* supplierBox() const;
    QComboBox* serviceBox() const;
    QComboBox* userDepartmentBox() const;
    EquipmentDateField* acquisitionField() const { return acquisition_; }
    EquipmentDateField* warrantyEndField() const { return warrantyEnd_; }
    QLabel* numberHelp() const { return numberHelp_; }
    QWidget* numberBusy() const { return numberBusy_; }
    QLabel* serviceNote() const { return serviceNote_; }
    QLabel* userDepartmentNote() const { return userDepartmentNote_; }
    QPushButton* submitButton() const { return submit_; }
    QLabel* errorBox() const { return errorBox_; }
    EquipmentImportCard* importCard() const { return importCard_; }
    bool isNumberLoading() const { return numberLoading_; }

  Q_SIGNALS:
    void closed(bool saved);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildFields(QVBoxLayout* fields);
    void fillStartValues();
    void showEquipmentState(const EquipmentState& state);
    void showServices(const ServicesState& state);
    void rebuildServiceBoxes(const ServicesState& state);
    QString existingServiceLabel() const;
    void renderSaving(bool saving);
    QCoro::Task<void> fetchNumber(int serviceId, quint64 ticket);
    void finish(bool saved);

    Dependencies deps_;
    std::optional<Equipment> original_;
    FormModel form_;
    SaveProgressTimings timings_;
    ListPageHero* hero_ = nullptr;
    EquipmentImportCard* importCard_ = nullptr;
    FormField* number_ = nullptr;
    QLabel* numberHelp_ = nullptr;
    QWidget* numberBusy_ = nullptr;
    FormField* serial_ = nullptr;
    FormField* brand_ = nullptr;
    FormField* model_ = nullptr;
    FormField* category_ = nullptr;
    FormField* status_ = nullptr;
    EquipmentDateField* acquisition_ = nullptr;
    FormField* warrantyDays_ = nullptr;
    EquipmentDateField* warrantyEnd_ = nullptr;
    FormField* acquisitionBox_ = nullptr;
    FormField* warrantyEndBox_ = nullptr;
    FormField* supplier_ = nullptr;
    FormField* value_ = nullptr;
    FormField* service_ = nullptr;
    QLabel* serviceNote_ = nullptr;
    FormField* userDepartment_ = nullptr;
    QLabel* userDepartmentNote_ = nullptr;
    FormField* location_ = nullptr;
    FormField* description_ = nullptr;
    QPushButton* submit_ = nullptr;
    QLabel* errorBox_ = nullptr;
    // The selections, kept apart from the lists, which are rebuilt as the lookups arrive.
    std::optional<int> selectedCategory_;
    std::optional<QString> selectedSupplier_;
    std::optional<int> selectedService_;
    std::optional<QString> userDepartmentValue_;
    bool numberLoading_ = false;
    quint64 numberTicket_ = 0;
    bool startedOnce_ = false;
    bool rebuilding_ = false;
};
