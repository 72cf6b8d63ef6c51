#pragma once

#include "features/interventions/domain/intervention.h"
#include "features/interventions/presentation/intervention_form_values.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_submit_button.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class Clock;
class InterventionNotifier;
class InterventionPickerField;
class ListPageHero;
class MessageBanner;
class Navigator;
class QPlainTextEdit;
class QPushButton;

// Plans an intervention or edits one: its type and description, its day and hours, the ticket,
// technician, structure and equipment it concerns and, when editing, its status and result. A save
// the server accepts closes the page; one it refuses keeps what was typed and shows why in the
// banner (the notifier's last failure, shown from the moment the page opens).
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
    InterventionFormValues values() const { return form_.apply(initial_); }
    QJsonObject body() const { return values().body(editing_); }

    // Checks the fields (the date among them), then saves once; true when the server accepted.
    QCoro::Task<bool> submit();

    ListPageHero* hero() const { return hero_; }
    // The fields, by the server's names ("type", "date_intervention", "ticket_id"…).
    FormBody* fields() const { return form_.body(); }
    QPlainTextEdit* descriptionEdit() const;
    InterventionPickerField* dateField() const;
    MessageBanner* refusal() const { return refusal_; }
    QPushButton* submitButton() const { return submit_; }
    FormModel& form() { return form_.model(); }

  Q_SIGNALS:
    // The page asked to close itself after a save.
    void closed(bool saved);

  private:
    void describe();

    Dependencies deps_;
    std::optional<Intervention> intervention_;
    bool editing_;
    InterventionFormValues initial_;
    EntityForm<InterventionFormValues> form_;
    ListPageHero* hero_ = nullptr;
    MessageBanner* refusal_ = nullptr;
    FormSubmitButton* submit_ = nullptr;
};
