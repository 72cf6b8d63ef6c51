#pragma once

#include "core/errors/result.h"
#include "features/maintenances/domain/maintenance.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"

#include <QCoroTask>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The confirmation of a status change, on the kit's DialogFrame: the target's name, and the
// diagnostic and total cost fields when that status records them. Confirming hands both texts as
// typed to the page's change (nothing is checked here; a hidden field hands the job's own) and
// waits for it: the dialog closes once the change is stored or queued, or refused without a word
// on its fields; a refusal's messages on the diagnostic ("diagnostic") or the cost ("cout") show
// under them and keep it open.
class MaintenanceStatusDialog : public DialogFrame {
    Q_OBJECT
  public:
    struct Fields {
        bool diagnostic = false;
        bool cost = false;

        bool operator==(const Fields&) const = default;
    };
    // What the dialog hands over, as typed.
    struct Typed {
        QString diagnostic;
        QString cost;
    };
    using OnConfirm = std::function<QCoro::Task<Result<void>>(QString diagnostic, QString cost)>;

    MaintenanceStatusDialog(const Maintenance& job, MaintenanceStatus target, OnConfirm onConfirm,
                            QWidget* parent = nullptr);

    // Which fields a move to `target` asks for.
    static Fields fieldsFor(MaintenanceStatus target);
    // Shown over `anchor`'s window; it goes when it closes.
    static MaintenanceStatusDialog* openOver(QWidget* anchor, const Maintenance& job,
                                             MaintenanceStatus target, OnConfirm onConfirm);

    QLabel* prompt() const { return prompt_; }
    QPlainTextEdit* diagnosticEdit() const { return diagnostic_; }
    QLineEdit* costEdit() const { return cost_; }
    QPushButton* confirmButton() const { return saveButton(); }
    FormModel& form() { return form_.model(); }

  private:
    QCoro::Task<void> confirm();

    OnConfirm onConfirm_;
    Typed initial_;
    EntityForm<Typed> form_;
    QLabel* prompt_ = nullptr;
    QPlainTextEdit* diagnostic_ = nullptr;
    QLineEdit* cost_ = nullptr;
};
