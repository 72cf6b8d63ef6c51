#pragma once

#include "features/equipments/domain/equipment.h"
#include "features/equipments/presentation/equipment_form_fields.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/file_export.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BusyLineEdit;
class Clock;
class EquipmentImportCard;
class EquipmentNotifier;
class EquipmentRepository;
class FilePicker;
class ListPageHero;
class MessageBanner;
class Navigator;
class OptionalDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class ServicesNotifier;
class SnackBarPresenter;
struct EquipmentState;
struct ServicesState;

// Registers one equipment, or edits the one handed over, on the kit's FormPageFrame and an
// EntityForm of the form's values: identification, brand and model, category and condition,
// dates and warranty, supplier and value, the numbering service and the user department,
// location and description. The inventory number is never typed: when a service is picked
// (creating), the page shows the number the server would give next. Creating, a card above the
// fields offers the bulk import of a spreadsheet.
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
    // What the fields hold now, as the body is built from them.
    EquipmentFormBody::Values values() const { return form_.apply(initial_); }

    ListPageHero* hero() const { return hero_; }
    FormModel& form() { return form_.model(); }
    // The editors by the server's names.
    QLineEdit* edit(const QString& name) const { return form_.body()->lineEdit(name); }
    QComboBox* choice(const QString& name) const { return form_.body()->choice(name); }
    OptionalDateEdit* dateEdit(const QString& name) const;
    BusyLineEdit* numberEdit() const;
    bool isNumberLoading() const;
    QLabel* serviceNote() const { return serviceNote_; }
    QLabel* userDepartmentNote() const { return userDepartmentNote_; }
    FormSubmitButton* submitButton() const { return submit_; }
    // A failed save, or a failed look-up of the form's choices.
    MessageBanner* refusal() const { return refusal_; }
    EquipmentImportCard* importCard() const { return importCard_; }

  Q_SIGNALS:
    void closed(bool saved);

  private:
    void describe();
    void offer(const EquipmentFormFields::Lists& lists);
    void showEquipmentState(const EquipmentState& state);
    void showServices(const ServicesState& state);
    void chooseService(const QVariant& serviceId);
    QCoro::Task<void> fetchNumber(int serviceId, quint64 ticket);
    void finish(bool saved);

    Dependencies deps_;
    std::optional<Equipment> original_;
    EquipmentFormBody::Values initial_;
    EntityForm<EquipmentFormBody::Values> form_;
    SaveProgressTimings timings_;
    ListPageHero* hero_ = nullptr;
    EquipmentImportCard* importCard_ = nullptr;
    QLabel* serviceNote_ = nullptr;
    QLabel* userDepartmentNote_ = nullptr;
    FormSubmitButton* submit_ = nullptr;
    MessageBanner* refusal_ = nullptr;
    // Each choice's wanted value, kept apart from its list, which is rebuilt as look-ups arrive.
    QHash<QString, QVariant> wanted_;
    quint64 numberTicket_ = 0;
};
