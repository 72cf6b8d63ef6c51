#pragma once

#include "features/stock/domain/stock_magasin.h"
#include "features/stock/presentation/magasin_state.h"
#include "shared/components/file_picker.h"
#include "shared/components/list_model.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"
#include "shared/kit/import_report.h"

#include <QWidget>

#include <memory>
#include <optional>

class FileImport;
class Clock;
class ExportMenuButton;
class ListContent;
class ListPageScaffold;
class MagasinNotifier;
class Navigator;
class QAbstractScrollArea;
class QPushButton;
class QToolButton;
class SessionSource;
class SnackBarPresenter;

// The stores, fifteen more each time the list is scrolled near its end; the stock's figures in
// the header; by permission: a new store, the import template, an import with its report, an
// export in CSV or Excel, and each store's edit and deletion.
class MagasinListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<MagasinNotifier> magasins;
        std::shared_ptr<SessionSource> session;        // none: nobody may do anything
        std::shared_ptr<const Clock> clock;            // today's date names the exported files
        std::shared_ptr<FilePicker> filePicker;        // the file to import
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: outcomes are not shown
        Navigator* navigator = nullptr;
        FileExport::Save save;  // none: the Downloads folder, the file opened afterwards
    };

    // What the person may do here, from the signed-in user's permissions.
    struct Permissions {
        bool create = false;  // StockAbility::create: new store, template, import
        bool edit = false;    // StockAbility::edit
        bool remove = false;  // StockAbility::remove
        bool read = false;    // StockAbility::read: the export menu
        bool operator==(const Permissions&) const = default;
    };

    // Scrolling this close to the end of the list asks for the next page.
    static constexpr int kLoadMoreDistance = 200;

    explicit MagasinListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~MagasinListPage() override;

    // The question before a deletion (the real dialog unless a test answers).
    void setConfirm(ConfirmSeam confirm) { confirmed_.setConfirm(std::move(confirm)); }
    void setConfirmTimings(SaveProgressTimings timings) { confirmed_.setTimings(timings); }
    // How the import report is shown (the dialog over the page unless a test looks instead).
    void setShowReport(std::function<QCoro::Task<void>(QWidget*, ImportReportView)> show) {
        showReport_ = std::move(show);
    }

    ListPageScaffold* scaffold() const { return scaffold_; }
    ListModel<StockMagasin>* model() const { return model_; }
    ListContent* content() const { return content_; }
    QPushButton* createButton() const { return createButton_; }
    QPushButton* templateButton() const { return templateButton_; }
    QPushButton* importButton() const { return importButton_; }
    ExportMenuButton* exportButton() const { return exportButton_; }
    QToolButton* floatingAddButton() const { return floatingAdd_; }
    QWidget* loadingMoreRow() const { return loadingMore_; }
    const Permissions& permissions() const { return permissions_; }
    bool isBusy() const;
    bool isCompact() const { return compact_; }
    std::optional<int> deletingId() const { return deletingId_; }
    // The list being shown: the table on a desktop-wide window, the cards otherwise.
    QAbstractScrollArea* visibleList() const;

    QCoro::Task<void> deleteMagasin(StockMagasin magasin);
    QCoro::Task<void> downloadTemplate();
    QCoro::Task<void> importFile();
    void openForm(const std::optional<StockMagasin>& magasin);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildModel();
    void buildHeader();
    void applyPermissions(const Permissions& permissions);
    void showState(const MagasinState& state);
    void layoutHeader();
    void notify(const QString& text, bool isError);
    // The text of the operation just run when it left one in the state, else `fallback`.
    QString failureText(const QString& fallback) const;

    Dependencies deps_;
    Permissions permissions_;
    ConfirmedRunner confirmed_;
    std::function<QCoro::Task<void>(QWidget*, ImportReportView)> showReport_;
    ListPageScaffold* scaffold_ = nullptr;
    ListModel<StockMagasin>* model_ = nullptr;
    ListContent* content_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QPushButton* templateButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    ExportMenuButton* exportButton_ = nullptr;
    QWidget* exportHolder_ = nullptr;
    QToolButton* floatingAdd_ = nullptr;
    QWidget* loadingMore_ = nullptr;
    FileImport* importer_ = nullptr;
    std::optional<int> deletingId_;
    bool compact_ = false;
    bool loadedOnce_ = false;
};
