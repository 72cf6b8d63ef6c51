#pragma once

#include "features/stock/domain/stock_article.h"
#include "features/stock/presentation/article_state.h"
#include "features/stock/presentation/stock_filter_state.h"
#include "shared/components/file_picker.h"
#include "shared/components/list_model.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"
#include "shared/kit/import_report.h"

#include <QWidget>

#include <memory>
#include <optional>

class FileImport;
class ArticleNotifier;
class Clock;
class ExportMenuButton;
class FilterBar;
class FilterChoice;
class ListContent;
class ListPageScaffold;
class Navigator;
class QAbstractScrollArea;
class QPushButton;
class QToolButton;
class SessionSource;
class SnackBarPresenter;
class StockFilterNotifier;

// The stock articles, fifteen more each time the list is scrolled near its end, searched and
// filtered by alert; the stock's figures in the header; an article opens its detail. By
// permission: a new article, the import template, an import with its report, an export in CSV
// or Excel, and each article's edit and deletion.
class ArticleListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<ArticleNotifier> articles;
        std::shared_ptr<StockFilterNotifier> filter;
        std::shared_ptr<SessionSource> session;        // none: nobody may do anything
        std::shared_ptr<const Clock> clock;            // today's date names the exported files
        std::shared_ptr<FilePicker> filePicker;        // the file to import
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: outcomes are not shown
        Navigator* navigator = nullptr;
        FileExport::Save save;  // none: the Downloads folder, the file opened afterwards
    };

    // What the person may do here, from the signed-in user's permissions.
    struct Permissions {
        bool create = false;  // StockAbility::create: new article, template, import
        bool edit = false;    // StockAbility::edit
        bool remove = false;  // StockAbility::remove
        bool read = false;    // StockAbility::read: the export menu
        bool operator==(const Permissions&) const = default;
    };

    // Scrolling this close to the end of the list asks for the next page.
    static constexpr int kLoadMoreDistance = 200;

    explicit ArticleListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ArticleListPage() override;

    // The question before a deletion (the real dialog unless a test answers).
    void setConfirm(ConfirmSeam confirm) { confirmed_.setConfirm(std::move(confirm)); }
    void setConfirmTimings(SaveProgressTimings timings) { confirmed_.setTimings(timings); }
    // How the import report is shown (the dialog over the page unless a test looks instead).
    void setShowReport(std::function<QCoro::Task<void>(QWidget*, ImportReportView)> show) {
        showReport_ = std::move(show);
    }

    ListPageScaffold* scaffold() const { return scaffold_; }
    ListModel<StockArticle>* model() const { return model_; }
    ListContent* content() const { return content_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* alerteChoice() const { return alerte_; }
    QPushButton* createButton() const { return createButton_; }
    QPushButton* templateButton() const { return templateButton_; }
    QPushButton* importButton() const { return importButton_; }
    ExportMenuButton* exportButton() const { return exportButton_; }
    QWidget* actionRow() const { return actions_; }
    QToolButton* floatingAddButton() const { return floatingAdd_; }
    QWidget* loadingMoreRow() const { return loadingMore_; }
    const Permissions& permissions() const { return permissions_; }
    bool isBusy() const;
    bool isCompact() const { return compact_; }
    // The list being shown: the table on a desktop-wide window, the cards otherwise.
    QAbstractScrollArea* visibleList() const;

    QCoro::Task<void> deleteArticle(StockArticle article);
    QCoro::Task<void> downloadTemplate();
    QCoro::Task<void> importFile();
    void openForm(const std::optional<StockArticle>& article);
    void openDetail(const StockArticle& article);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildModel();
    void buildHeader();
    void buildFilterBar();
    void applyPermissions(const Permissions& permissions);
    void showState(const ArticleState& state);
    void showFilter(const StockFilterState& filter);
    void layoutHeader();
    void notify(const QString& text, bool isError);
    // The text the operation just run left in the state, else `fallback`.
    QString failureText(const QString& fallback) const;

    Dependencies deps_;
    Permissions permissions_;
    ConfirmedRunner confirmed_;
    std::function<QCoro::Task<void>(QWidget*, ImportReportView)> showReport_;
    ListPageScaffold* scaffold_ = nullptr;
    ListModel<StockArticle>* model_ = nullptr;
    ListContent* content_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* alerte_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QPushButton* templateButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    ExportMenuButton* exportButton_ = nullptr;
    QWidget* exportHolder_ = nullptr;
    QToolButton* floatingAdd_ = nullptr;
    QWidget* loadingMore_ = nullptr;
    FileImport* importer_ = nullptr;
    bool deleting_ = false;
    bool compact_ = false;
    bool loadedOnce_ = false;
};
