#pragma once

#include "features/auth/domain/user_session.h"
#include "features/services/domain/service.h"
#include "features/services/presentation/services_notifier.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/list_model.h"
#include "shared/components/list_page_hero_stat.h"
#include "shared/components/referential_file_actions.h"
#include "shared/kit/file_export.h"
#include "shared/kit/file_import.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ExportMenuButton;
class FilePicker;
class FilterBar;
class FilterChoice;
class HeroActionButton;
class ListContent;
class ListPageScaffold;
class Navigator;
class PaginationBar;
class PremiumEmptyState;
class SessionSource;
class SnackBarPresenter;

// The services referential, outside the shell: the figures, the search and status filters, the
// page of 15 as a table (columns by the width the table has) or as cards below 900 pixels, and,
// for people who manage services, creation and edition (ServiceFormDialog), deletion (one at a
// time), the import template and the export. Without that right the page only reads.
class ServiceListPage : public QWidget {
    Q_OBJECT
  public:
    using OpenForm = std::function<QCoro::Task<bool>(
        QWidget* parent, std::shared_ptr<ServicesNotifier> services, std::optional<Service>)>;

    struct Dependencies {
        std::shared_ptr<ServicesNotifier> services;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        Navigator* navigator = nullptr;
        // Where notices go; none: a snack bar of the page's own (it stands outside the shell).
        std::shared_ptr<SnackBarPresenter> snackBars;
        std::shared_ptr<const Clock> clock;  // the day that names an export
        FileExport::Save save;               // exports and the template; none: the Downloads
        std::shared_ptr<FilePicker> picker;  // the file to import
        FileImport::ShowReport showReport;   // none: ImportReportDialog
    };

    static constexpr int kCompactActionsWidth = 1200;
    static const QString kTemplateName;  // whatever the server sends

    explicit ServiceListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ServiceListPage() override;

    // Seams: the deletion's question and the form.
    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }
    void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

    // The hero's figures for a state: the count, then active and inactive ones once known.
    static QList<ListPageHeroStat> heroStats(const ServicesState& state);
    static ConfirmQuestion deleteQuestion(const Service& service);

    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* statusChoice() const { return statusChoice_; }
    ListContent* content() const { return content_; }
    ListModel<Service>* model() const { return model_; }
    PaginationBar* pagination() const { return pagination_; }
    PremiumEmptyState* emptyState() const { return empty_; }
    QWidget* actionsRow() const { return actions_; }
    HeroActionButton* createButton() const { return create_; }
    HeroActionButton* templateButton() const { return files_->templateButton(); }
    HeroActionButton* importButton() const { return files_->importButton(); }
    FileImport* importer() const { return files_->importer(); }
    ExportMenuButton* exportButton() const { return files_->exportButton(); }
    const QList<ListPageHeroStat>& shownStats() const { return stats_; }
    std::optional<int> deletingId() const { return deletingId_; }
    bool canManage() const;
    bool isBusy() const;

    void openForm(std::optional<Service> service);
    void confirmDelete(const Service& service);
    void downloadTemplate();
    void importFile();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildHero();
    QWidget* buildFilters();
    void buildList();
    void applyColumns(bool force);
    void render();
    void renderActions();
    void applyRights();
    void reload();
    void resetFilters();
    void goBack();
    void notice(const QString& text, bool error);
    void showError(const QString& fallback);
    QCoro::Task<void> runForm(std::optional<Service> service);
    QCoro::Task<void> runDelete(Service service);

    Dependencies deps_;
    ConfirmSeam confirm_ = askConfirmation;
    OpenForm openForm_;
    ListPageScaffold* scaffold_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* statusChoice_ = nullptr;
    ListContent* content_ = nullptr;
    ListModel<Service>* model_ = nullptr;
    PaginationBar* pagination_ = nullptr;
    PremiumEmptyState* empty_ = nullptr;
    QWidget* actions_ = nullptr;
    HeroActionButton* create_ = nullptr;
    std::unique_ptr<ReferentialFileActions> files_;
    SnackBarPresenter* ownSnackBar_ = nullptr;
    QList<ListPageHeroStat> stats_;
    std::optional<UserSession> session_;
    std::optional<int> deletingId_;
    QString columnsKey_;
};
