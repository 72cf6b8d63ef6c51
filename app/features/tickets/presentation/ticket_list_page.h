#pragma once

#include "features/tickets/domain/ticket.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "shared/components/list_model.h"
#include "shared/components/list_selection.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"

#include <QWidget>

#include <memory>

class Clock;
class ExportMenuButton;
class FilterBar;
class FilterChoice;
class ListContent;
class ListPageScaffold;
class Navigator;
class PaginationBar;
class QAbstractButton;
class QButtonGroup;
class QMenu;
class QToolButton;
class SelectionBar;
class SessionSource;
class SnackBarPresenter;

// The help-desk tickets, eight to a page: search, status, priority and category filters, a table
// on wide windows (ticks for a bulk deletion or a PDF of the selection) and cards otherwise,
// single deletion, exports of the filtered list as PDF or CSV, and the ways to the form and the
// detail. What a user may do follows the rights of the signed-in session.
class TicketListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<TicketNotifier> tickets;
        std::shared_ptr<SessionSource> session;
        std::shared_ptr<const Clock> clock;            // today's date names exported files
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        FileExport::Save save;  // none: the private temporary folder
    };

    explicit TicketListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~TicketListPage() override;

    // ceiling(total / 8); no page at all for no ticket.
    static int pageCount(int total);

    ConfirmedRunner& confirmed() { return confirmed_; }
    ListSelection& selection() { return selection_; }
    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filters_; }
    FilterChoice* statusChoice() const { return status_; }
    FilterChoice* priorityChoice() const { return priority_; }
    FilterChoice* categoryChoice() const { return category_; }
    QList<QAbstractButton*> statusChips() const;
    ListModel<Ticket>* model() const { return model_; }
    ListContent* content() const { return content_; }
    PaginationBar* pagination() const { return pagination_; }
    SelectionBar* selectionBar() const { return selectionBar_; }
    QToolButton* selectAllButton() const { return selectAll_; }
    QToolButton* selectionExportButton() const { return selectionPdf_; }
    QToolButton* selectionDeleteButton() const { return selectionDelete_; }
    ExportMenuButton* exportButton() const { return export_; }
    FileExport* selectionExport() const { return selectionExport_; }
    QAbstractButton* newTicketButton() const { return newTicket_; }

    bool mayCreate() const;
    bool mayEdit() const;
    bool mayDelete() const;

    // The actions behind the buttons.
    QCoro::Task<void> deleteOne(Ticket ticket);
    // The menu of a ticket's card (not yet shown): the detail, and the deletion with the right.
    QMenu* openCardMenu(const Ticket& ticket);
    QCoro::Task<void> deleteSelection();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildActions();
    QWidget* buildFilters();
    void buildSelectionBar();
    void buildList();
    void render(const TicketList::State& state);
    void renderRights();
    QList<ListKey> pageKeys() const;
    void renderExporting();
    void chooseStatus(const std::optional<QString>& value);
    void applyChipColours();
    void notify(const QString& text, bool isError);
    void open(const Ticket& ticket);
    void edit(const Ticket& ticket);

    Dependencies deps_;
    std::shared_ptr<TicketList> list_;
    ListSelection selection_;
    ConfirmedRunner confirmed_;
    ListPageScaffold* scaffold_ = nullptr;
    FilterBar* filters_ = nullptr;
    FilterChoice* status_ = nullptr;
    FilterChoice* priority_ = nullptr;
    FilterChoice* category_ = nullptr;
    QButtonGroup* chips_ = nullptr;
    ListModel<Ticket>* model_ = nullptr;
    ListContent* content_ = nullptr;
    PaginationBar* pagination_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;
    QToolButton* selectAll_ = nullptr;
    QToolButton* selectionPdf_ = nullptr;
    QToolButton* selectionDelete_ = nullptr;
    ExportMenuButton* export_ = nullptr;
    FileExport* selectionExport_ = nullptr;
    QAbstractButton* newTicket_ = nullptr;
    class BulkRunner* bulk_ = nullptr;
    bool loadedOnce_ = false;
};
