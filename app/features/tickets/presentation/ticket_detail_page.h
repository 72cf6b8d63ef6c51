#pragma once

#include "core/errors/result.h"
#include "features/tickets/domain/ticket.h"
#include "shared/components/detail_screen.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

enum class TicketAbility;
class Navigator;
class QPushButton;
class SessionSource;
class SnackBarPresenter;
class TicketAssignDialog;
class TicketDetail;
class TicketNotifier;
class TicketResolveDialog;
class TicketStructureAgents;

// One help-desk ticket described on the kit's DetailScreen: its badges, subject, creator, dates
// and QELT agent, its description and solution, its assignment and rating, its history, and what
// the signed-in user may do with it (edit, assign, resolve, delete) beside the deposit receipt
// anybody may download. Two columns on a wide page (the first twice as wide), one below.
class TicketDetailPage : public QWidget {
    Q_OBJECT
  public:
    using AgentsOf = std::function<std::shared_ptr<TicketStructureAgents>(int structureId)>;

    struct Dependencies {
        std::shared_ptr<TicketNotifier> tickets;
        std::shared_ptr<TicketDetail> detail;
        std::shared_ptr<SessionSource> session;        // none: no right at all
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        AgentsOf agents;        // the technicians of a structure, for the assignment
        FileExport::Save save;  // none: Downloads, else Documents, else the private folder
        FileExport::Open open;  // none: the system's default program
    };

    explicit TicketDetailPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~TicketDetailPage() override;

    // The deletion's question (the desktop's by default).
    void setConfirm(ConfirmSeam confirm) { screen_->confirmed().setConfirm(std::move(confirm)); }

    DetailScreen* screen() const { return screen_; }
    std::optional<Ticket> shownTicket() const { return shown_; }
    bool isGeneratingReceipt() const;
    // A button of the sheet by its name ("editTicket", "assignFromCard", "assignFromActions",
    // "resolveTicket", "receiptButton", "deleteTicket"); null when not offered.
    QPushButton* button(const QString& name) const { return screen_->button(name); }
    QPushButton* editButton() const { return button(QStringLiteral("editTicket")); }
    QPushButton* assignCardButton() const { return button(QStringLiteral("assignFromCard")); }
    QPushButton* assignActionButton() const { return button(QStringLiteral("assignFromActions")); }
    QPushButton* resolveButton() const { return button(QStringLiteral("resolveTicket")); }
    QPushButton* receiptButton() const { return button(QStringLiteral("receiptButton")); }
    QPushButton* deleteButton() const { return button(QStringLiteral("deleteTicket")); }

    // The actions behind the buttons.
    QCoro::Task<Result<QString>> generateReceipt();
    QCoro::Task<ConfirmedOutcome> confirmDelete();
    TicketResolveDialog* showResolveDialog();
    TicketAssignDialog* showAssignDialog();

  private:
    DetailDescription describe(const Ticket& ticket);
    // The snack bars while the page is there.
    ScreenNotice notice();
    bool may(TicketAbility ability) const;

    Dependencies deps_;
    DetailScreen* screen_ = nullptr;
    std::optional<Ticket> shown_;
};
