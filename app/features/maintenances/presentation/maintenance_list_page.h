#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/user_session.h"
#include "features/maintenances/data/maintenance_export_data_source.h"
#include "features/maintenances/domain/maintenance.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/list_model.h"
#include "shared/components/list_selection.h"
#include "shared/kit/file_export.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BulkRunner;
class Clock;
class ExportMenuButton;
class FilterBar;
class FilterChoice;
class ListContent;
class ListPageScaffold;
class MaintenanceFilterNotifier;
class MaintenanceNotifier;
class Navigator;
class PaginationBar;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class SelectionBar;
class SessionSource;
class SnackBarPresenter;

// The maintenance jobs, eight a page: filters by status, priority and text; a table with a
// selection across pages on a wide window and painted cards otherwise; deletion of one job or of
// the selection, one request after the other; the export of the filtered or selected jobs as PDF
// or CSV; the detail, edit and create routes.
class MaintenanceListPage : public QWidget {
    Q_OBJECT
  public:
    using ExportDownload =
        std::function<QCoro::Task<Result<QByteArray>>(MaintenanceExportRequest request)>;

    struct Dependencies {
        std::shared_ptr<MaintenanceNotifier> maintenances;
        std::shared_ptr<MaintenanceFilterNotifier> filters;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        std::shared_ptr<const Clock> clock;      // today's date names exported files
        Navigator* navigator = nullptr;
        std::shared_ptr<SnackBarPresenter> snackBars;  // may be absent
        ExportDownload exportDownload;                 // the server's file
        // Where exports are saved; none: the temporary folder, the file opened afterwards.
        FileExport::Save exportSave;
    };

    explicit MaintenanceListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~MaintenanceListPage() override;

    // Tests answer the questions.
    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }

    // The question before deleting one job, named by its receipt number.
    static ConfirmQuestion deleteQuestion(const Maintenance& job);
    static ConfirmQuestion deleteManyQuestion(int count);

    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* statusChoice() const { return statusChoice_; }
    FilterChoice* priorityChoice() const { return priorityChoice_; }
    SelectionBar* selectionBar() const { return selectionBar_; }
    ListSelection& selection() { return selection_; }
    ListContent* content() const { return content_; }
    ListModel<Maintenance>* model() const { return model_; }
    PaginationBar* paginationBar() const { return pagination_; }
    QLabel* cacheNote() const { return cacheNote_; }
    ExportMenuButton* exportButton() const { return exportButton_; }
    QToolButton* selectAllButton() const { return selectAll_; }
    QToolButton* selectionPdfButton() const { return selectionPdf_; }
    QToolButton* selectionDeleteButton() const { return selectionDelete_; }
    QPushButton* newButton() const { return newButton_; }
    // The menu of a job's card, as a click on its button opens it.
    QMenu* openCardMenu(const Maintenance& job);

  private:
    void buildHero();
    QWidget* buildFilters();
    void buildSelectionBar();
    void buildList();
    QWidget* buildFooter();
    void render();
    void applyRights();
    void reload();
    void exportSelection();
    void showNotice(const QString& text, bool error);
    void open(const Maintenance& job);
    void edit(const Maintenance& job);
    QCoro::Task<void> confirmDelete(Maintenance job);
    QCoro::Task<void> confirmDeleteMany();

    bool canCreate() const;
    bool canEdit() const;
    bool canDelete() const;

    Dependencies deps_;
    ListSelection selection_;
    ConfirmSeam confirm_ = askConfirmation;
    BulkRunner* bulk_ = nullptr;
    ListPageScaffold* scaffold_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* statusChoice_ = nullptr;
    FilterChoice* priorityChoice_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;
    QToolButton* selectAll_ = nullptr;
    QToolButton* selectionPdf_ = nullptr;
    QToolButton* selectionDelete_ = nullptr;
    ListContent* content_ = nullptr;
    ListModel<Maintenance>* model_ = nullptr;
    QWidget* footer_ = nullptr;
    PaginationBar* pagination_ = nullptr;
    QLabel* cacheNote_ = nullptr;
    ExportMenuButton* exportButton_ = nullptr;
    FileExport* exporter_ = nullptr;
    QPushButton* newButton_ = nullptr;
    std::optional<UserSession> session_;
};
