#pragma once

#include "core/errors/result.h"
#include "features/tickets/domain/ticket.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QFrame>

#include <functional>
#include <memory>
#include <optional>

class ModalOverlay;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TicketStructureAgents;
struct TicketStructureAgentsState;

// The assignment of a ticket to one of the technicians of its creator's structure. Shows, in this
// order: the structure's technicians loading, no structure on the ticket, a failed load (with
// "Réessayer"), no technician to offer, or the choice. "Assigner" works once a technician is
// chosen and only once at a time; the dialog then closes with the outcome, unless the server
// refused the technician with a message for the "technicien_id" field: that message shows under
// the choice and the dialog stays open for another.
class TicketAssignDialog : public QFrame {
    Q_OBJECT
  public:
    enum class Body { loading, noStructure, error, empty, choice };
    // Assigns the ticket to the technician; answers the write's Result as the server gave it.
    using Assign = std::function<QCoro::Task<Result<void>>(int technicienId)>;

    // `agents` is the list of the ticket's structure (none without a structure); the dialog holds
    // it while open.
    TicketAssignDialog(Ticket ticket, std::shared_ptr<TicketStructureAgents> agents, Assign assign,
                       QWidget* parent = nullptr);
    ~TicketAssignDialog() override;

    static ModalOverlay* open(QWidget* anchor, Ticket ticket,
                              std::shared_ptr<TicketStructureAgents> agents, Assign assign);

    Body body() const { return body_; }
    std::optional<int> selected() const { return selected_; }
    bool isAssigning() const { return assigning_; }
    QComboBox* technicianBox() const { return choice_; }
    QPushButton* assignButton() const { return assign_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* retryButton() const { return retry_; }
    QLabel* messageText() const { return message_; }
    const FormModel& form() const { return form_; }

    // What "Assigner" does.
    QCoro::Task<void> assign();

  Q_SIGNALS:
    // The dialog is done: true when the ticket was assigned.
    void finished(bool assigned);

  private:
    void render(const TicketStructureAgentsState& state);
    void showMessage(const QString& text, bool withRetry);
    void renderButtons();

    Ticket ticket_;
    std::shared_ptr<TicketStructureAgents> agents_;
    Assign assign_fn_;
    FormModel form_;
    Body body_ = Body::loading;
    std::optional<int> selected_;
    bool assigning_ = false;
    QStackedWidget* stack_;
    QWidget* loading_;
    QWidget* messageView_;
    QLabel* message_;
    QPushButton* retry_;
    QWidget* choiceView_;
    QComboBox* choice_;
    QPushButton* assign_;
    QPushButton* cancel_;
};
