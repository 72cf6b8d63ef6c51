#pragma once

#include "features/auth/domain/user_session.h"
#include "features/interventions/domain/intervention.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "shared/components/list_model.h"
#include "shared/components/list_selection.h"
#include "shared/kit/confirmed_runner.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class Clock;
class ExportMenuButton;
class FileExport;
class FilterBar;
class FilterChoice;
class InterventionStatusTabs;
class ListContent;
class ListPageScaffold;
class Navigator;
class PaginationBar;
class QPushButton;
class QToolButton;
class SelectionBar;
class SessionSource;
class SnackBarPresenter;

// The interventions with their figures and the day's count, filters (search, status, type and
// the status chips), a table with selection on a wide window and cards otherwise, deletion of one
// or of the selection, the export of the list or of the selection, and pages of 8.
class InterventionListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<InterventionNotifier> interventions;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        std::shared_ptr<const Clock> clock;      // today's date names exported files
        Navigator* navigator = nullptr;
        std::shared_ptr<SnackBarPresenter> snackBars;  // may be absent
        // Where exports are saved; none: the temporary folder, the file opened afterwards.
        std::function<QCoro::Task<Result<QString>>(QByteArray, QString)> exportSave;
    };

    explicit InterventionListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~InterventionListPage() override;

    // Tests answer the questions and shorten the save dialog.
    ConfirmedRunner& confirmed() { return confirmed_; }

    // The question a single deletion asks (its description cut at 50 characters).
    static ConfirmQuestion deleteQuestion(const Intervention& intervention);

    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* statusChoice() const { return statusChoice_; }
    FilterChoice* typeChoice() const { return typeChoice_; }
    InterventionStatusTabs* statusTabs() const { return tabs_; }
    SelectionBar* selectionBar() const { return selectionBar_; }
    ListSelection& selection() { return selection_; }
    ListContent* content() const { return content_; }
    ListModel<Intervention>* model() const { return model_; }
    ExportMenuButton* exportButton() const { return exportButton_; }
    QToolButton* selectionPdfButton() const { return selectionPdf_; }
    QToolButton* selectionDeleteButton() const { return selectionDelete_; }
    QToolButton* selectAllButton() const { return selectAll_; }
    QPushButton* newButton() const { return newButton_; }

  private:
    void buildHero();
    QWidget* buildFilters();
    void buildSelectionBar();
    void buildList();
    void render();
    void renderStats();
    void applyRights();
    void exportSelection();
    void showNotice(const QString& text, bool error);
    void open(const Intervention& intervention);
    void edit(const Intervention& intervention);
    QCoro::Task<void> confirmDelete(Intervention intervention);
    QCoro::Task<void> confirmDeleteMany();

    bool canCreate() const;
    bool canEdit() const;
    bool canDelete() const;

    Dependencies deps_;
    ListSelection selection_;
    ConfirmedRunner confirmed_;
    BulkRunner* bulk_ = nullptr;
    ListPageScaffold* scaffold_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* statusChoice_ = nullptr;
    FilterChoice* typeChoice_ = nullptr;
    InterventionStatusTabs* tabs_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;
    QToolButton* selectAll_ = nullptr;
    QToolButton* selectionPdf_ = nullptr;
    QToolButton* selectionDelete_ = nullptr;
    ListContent* content_ = nullptr;
    ListModel<Intervention>* model_ = nullptr;
    ExportMenuButton* exportButton_ = nullptr;
    FileExport* exporter_ = nullptr;
    QPushButton* newButton_ = nullptr;
    std::optional<UserSession> session_;
};
