#pragma once

#include "features/services/domain/service.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class QLineEdit;
class ServicesNotifier;

// The creation or edition of a service: its code (the middle part of inventory numbers), its
// name and an optional manager. The structure and the active flag are not offered: a new service
// is sent with structure 0 and active, an edit keeps the ones the service had.
//
// "Enregistrer" checks both required fields at once, then hands the service to the notifier and
// waits for the server with the dialog disabled; it closes only once the service is stored. A
// refusal stays in the dialog with what was typed and the server's text above the buttons.
class ServiceFormDialog : public DialogFrame {
    Q_OBJECT
  public:
    ServiceFormDialog(std::shared_ptr<ServicesNotifier> services, std::optional<Service> service,
                      QWidget* parent = nullptr);

    bool isEditing() const { return editing_.has_value(); }
    // The service the fields describe, as it would be sent.
    Service built() const;

    QLineEdit* codeEdit() const;
    QLineEdit* libelleEdit() const;
    QLineEdit* managerEdit() const;
    FormModel& form() { return form_.model(); }

    // Starts a save (nothing while one runs); closes with Accepted on success.
    void save();

  private:
    std::shared_ptr<ServicesNotifier> services_;
    std::optional<Service> editing_;
    EntityForm<Service> form_;
};

// Opens the dialog over `parent`; true once a save succeeded, false when cancelled or closed.
QCoro::Task<bool> showServiceFormDialog(QWidget* parent, std::shared_ptr<ServicesNotifier> services,
                                        std::optional<Service> service);
