#pragma once

#include "core/errors/result.h"
#include "features/tickets/domain/ticket.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TicketStructureAgents;
struct TicketStructureAgentsState;

// What an assignment sends: the technician chosen.
struct TicketAssignment {
    std::optional<int> technicienId;

    bool operator==(const TicketAssignment&) const = default;
};

// The assignment of a ticket to one of the technicians of its creator's structure. Shows, in this
// order: the structure's technicians loading, no structure on the ticket, a failed load (with
// "Réessayer"), no technician to offer, or the choice. "Assigner" works once a technician is
// chosen and only once at a time; the dialog then closes with the outcome (accepted when
// assigned), unless the server refused the technician with a message for the "technicien_id"
// field: that message shows under the choice and the dialog stays open for another.
class TicketAssignDialog : public DialogFrame {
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

    // Opens the dialog over `parent`'s window (closed with `parent`); it deletes itself once
    // closed.
    static TicketAssignDialog* open(QWidget* parent, Ticket ticket,
                                    std::shared_ptr<TicketStructureAgents> agents, Assign assign);

    Body body() const { return body_; }
    std::optional<int> selected() const;
    QComboBox* technicianBox() const;
    QPushButton* assignButton() const { return saveButton(); }
    QPushButton* retryButton() const { return retry_; }
    QLabel* messageText() const { return message_; }
    const FormModel& form() const { return form_.model(); }

    // What "Assigner" does.
    QCoro::Task<void> assign();

  private:
    void render(const TicketStructureAgentsState& state);
    void showMessage(const QString& text, bool withRetry);
    void renderButtons();

    Ticket ticket_;
    std::shared_ptr<TicketStructureAgents> agents_;
    Assign assign_fn_;
    EntityForm<TicketAssignment> form_;
    Body body_ = Body::loading;
    QStackedWidget* stack_;
    QWidget* loading_;
    QWidget* messageView_;
    QLabel* message_;
    QPushButton* retry_;
};
