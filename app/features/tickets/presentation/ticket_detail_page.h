#pragma once

#include "core/errors/result.h"
#include "features/tickets/domain/ticket.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/list_page_hero.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

enum class TicketAbility;
class DetailFrame;
class ModalOverlay;
class Navigator;
class SessionSource;
class SnackBarPresenter;
class TicketDetail;
class TicketNotifier;
class TicketStructureAgents;

// One help-desk ticket: its badges, subject, creator, dates and QELT agent, its description and
// solution, its assignment and rating, its history, and what the signed-in user may do with it
// (edit, assign, resolve, delete) beside the deposit receipt anybody may download. Two columns
// from a window 900 pixels wide, one below.
class TicketDetailPage : public QWidget {
    Q_OBJECT
  public:
    // Saves the receipt's bytes under the name and answers the saved path.
    using SaveReceipt = std::function<QCoro::Task<Result<QString>>(QByteArray bytes, QString name)>;
    // Opens a saved file; answers whether the system did.
    using OpenFile = std::function<QCoro::Task<bool>(QString path)>;
    using AgentsOf = std::function<std::shared_ptr<TicketStructureAgents>(int structureId)>;

    struct Dependencies {
        std::shared_ptr<TicketNotifier> tickets;
        std::shared_ptr<TicketDetail> detail;
        std::shared_ptr<SessionSource> session;        // none: no right at all
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        AgentsOf agents;   // the technicians of a structure, for the assignment
        SaveReceipt save;  // none: Downloads, else Documents, else the private temporary folder
        OpenFile open;     // none: the system's default program
    };

    explicit TicketDetailPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~TicketDetailPage() override;

    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }

    // "recu_ticket_42.pdf".
    static QString receiptFileName(int id);

    DetailFrame* frame() const { return frame_; }
    bool isDesktop() const { return desktop_; }
    bool isGeneratingReceipt() const { return generating_; }
    std::optional<Ticket> shownTicket() const { return shown_; }
    ListPageHero* hero() const { return hero_; }
    QAbstractButton* editButton() const { return edit_; }
    QWidget* actionsCard() const { return actionsCard_; }
    QWidget* solutionCard() const { return solutionCard_; }
    // The assign buttons of the assignment card and of the actions card (null when not offered).
    QPushButton* assignCardButton() const { return assignInCard_; }
    QPushButton* assignActionButton() const { return assignInActions_; }
    QPushButton* resolveButton() const { return resolve_; }
    QPushButton* receiptButton() const { return receipt_; }
    QPushButton* deleteButton() const { return delete_; }
    // The columns as laid out: left then right on wide windows, one column otherwise.
    QList<QWidget*> leftColumn() const;
    QList<QWidget*> rightColumn() const;

    bool mayEdit() const;
    bool mayAssign() const;
    bool mayResolve() const;
    bool mayDelete() const;

    // The actions behind the buttons.
    QCoro::Task<void> generateReceipt();
    QCoro::Task<void> confirmDelete();
    ModalOverlay* showResolveDialog();
    ModalOverlay* showAssignDialog();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildContent(const Ticket& ticket);
    QWidget* buildHero(const Ticket& ticket);
    QWidget* buildInformation(const Ticket& ticket);
    QWidget* buildDescription(const Ticket& ticket);
    QWidget* buildSolution(const Ticket& ticket);
    QWidget* buildAssignment(const Ticket& ticket);
    QWidget* buildSatisfaction(const Ticket& ticket);
    QWidget* buildActions(const Ticket& ticket);
    QWidget* buildHistory(const Ticket& ticket);
    QWidget* buildButtons(const Ticket& ticket);
    void rebuild();
    void relayout();
    void renderReceipt();
    void notify(const QString& text, bool isError);
    void reportWrite(const Failure& failure);
    void edit();
    QCoro::Task<Result<void>> assignTo(int id, int technicienId);
    QCoro::Task<Result<void>> resolveWith(int id, QString solution,
                                          std::optional<int> satisfaction);
    bool may(TicketAbility ability) const;

    Dependencies deps_;
    ConfirmSeam confirm_;
    DetailFrame* frame_ = nullptr;
    std::optional<Ticket> shown_;
    bool desktop_ = false;
    bool generating_ = false;
    bool restylePending_ = false;
    QList<QPointer<QWidget>> left_;
    QList<QPointer<QWidget>> right_;
    QPointer<ListPageHero> hero_;
    QPointer<QAbstractButton> edit_;
    QPointer<QWidget> actionsCard_;
    QPointer<QWidget> solutionCard_;
    QPointer<QPushButton> assignInCard_;
    QPointer<QPushButton> assignInActions_;
    QPointer<QPushButton> resolve_;
    QPointer<QPushButton> receipt_;
    QPointer<QPushButton> delete_;
};
