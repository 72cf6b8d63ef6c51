#pragma once

#include "core/errors/result.h"
#include "features/maintenances/domain/maintenance.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QFrame>

#include <functional>

class ModalOverlay;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The confirmation of a status change: the target's name, and the diagnostic and total cost
// fields when that status records them. Confirming hands both texts as typed to the page's
// change (nothing is checked here) and waits for it: the dialog closes once the change is stored
// or queued, or refused without a word on its fields; a refusal's messages on the diagnostic
// ("diagnostic") or the cost ("cout") show under them and keep it open.
class MaintenanceStatusDialog : public QFrame {
    Q_OBJECT
  public:
    struct Fields {
        bool diagnostic = false;
        bool cost = false;

        bool operator==(const Fields&) const = default;
    };
    using OnConfirm = std::function<QCoro::Task<Result<void>>(QString diagnostic, QString cost)>;

    MaintenanceStatusDialog(const Maintenance& job, MaintenanceStatus target, OnConfirm onConfirm,
                            QWidget* parent = nullptr);

    // Which fields a move to `target` asks for.
    static Fields fieldsFor(MaintenanceStatus target);
    static ModalOverlay* open(QWidget* anchor, const Maintenance& job, MaintenanceStatus target,
                              OnConfirm onConfirm);

    QLabel* prompt() const { return prompt_; }
    QPlainTextEdit* diagnosticEdit() const { return diagnostic_; }
    QLineEdit* costEdit() const { return cost_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    FormModel& form() { return form_; }

  Q_SIGNALS:
    void closeRequested();

  private:
    QCoro::Task<void> confirm();
    void setBusy(bool busy);

    OnConfirm onConfirm_;
    FormModel form_;
    QLabel* prompt_ = nullptr;
    QPlainTextEdit* diagnostic_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
