#pragma once

#include "core/errors/failure.h"
#include "features/equipments/presentation/equipment_list_controller.h"
#include "features/equipments/presentation/equipment_state.h"
#include "shared/components/list_avatars.h"
#include "shared/components/list_model.h"
#include "shared/components/list_selection.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AuthNotifier;
class BulkRunner;
class Clock;
class EquipmentNotifier;
class EquipmentRepository;
class ExportMenuButton;
class FilterBar;
class FilterChoice;
class FilePicker;
class ImportMenuButton;
class ListContent;
class ListPageScaffold;
class Navigator;
class QPushButton;
class SelectionBar;
class SnackBarPresenter;

// The inventory, eight equipment a page: a table with selection on a desktop-wide window, cards
// otherwise; the fleet's figures in the header; search, category and condition filters; single
// and bulk deletion, PDF and CSV export of the filtered list or of the selection, the import of
// a spreadsheet and its template, each by permission.
class EquipmentListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<EquipmentListController> list;
        std::shared_ptr<EquipmentNotifier> equipment;
        std::shared_ptr<EquipmentRepository> repository;  // the exports
        std::shared_ptr<AuthNotifier> auth;
        std::shared_ptr<const Clock> clock;  // today's date names the exported files
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // none: outcomes are not shown
        ListAvatars::Fetch fetchPhoto;           // none: the brand's initials only
        FileExport::Save save;                   // none: the Downloads folder
        std::shared_ptr<FilePicker> filePicker;  // the file to import; none: no import
        FileExport::Save saveTemplate;           // none: the temporary folder
    };

    // What the person may do here, from the signed-in user's permissions.
    struct Permissions {
        bool create = false;
        bool import = false;
        bool exportList = false;
        bool edit = false;
        bool remove = false;
        bool operator==(const Permissions&) const = default;
    };

    explicit EquipmentListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~EquipmentListPage() override;

    // The question before a deletion (the real dialog unless a test answers).
    void setConfirm(ConfirmSeam confirm) { confirmed_.setConfirm(std::move(confirm)); }
    void setConfirmTimings(SaveProgressTimings timings) { confirmed_.setTimings(timings); }

    ListPageScaffold* scaffold() const { return scaffold_; }
    ListModel<Equipment>* model() const { return model_; }
    ListContent* content() const { return content_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* categoryChoice() const { return categoryChoice_; }
    FilterChoice* statusChoice() const { return statusChoice_; }
    SelectionBar* selectionBar() const { return selectionBar_; }
    ListSelection* selection() { return &selection_; }
    ExportMenuButton* exportButton() const { return exportButton_; }
    ImportMenuButton* importButton() const { return importButton_; }
    QPushButton* createButton() const { return createButton_; }
    const Permissions& permissions() const { return permissions_; }

    // The row actions and the selection bar's actions shown to this person, by name (for tests).
    QStringList rowActionNames() const;
    QStringList selectionActionNames() const;

    void deleteOne(const Equipment& equipment);
    void deleteSelection();
    void exportSelection();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildModel();
    void buildHeader();
    void buildFilters();
    void buildSelectionBar();
    void applyPermissions(const Permissions& permissions);
    void showList(const EquipmentListState& list);
    void showLookups(const EquipmentState& state);
    void refreshBody();
    void retry();
    void notify(const QString& text, bool isError);

    Dependencies deps_;
    Permissions permissions_;
    ListSelection selection_;
    ConfirmedRunner confirmed_;
    BulkRunner* bulk_ = nullptr;
    ListPageScaffold* scaffold_ = nullptr;
    ListModel<Equipment>* model_ = nullptr;
    ListContent* content_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* categoryChoice_ = nullptr;
    FilterChoice* statusChoice_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;
    ExportMenuButton* exportButton_ = nullptr;
    ImportMenuButton* importButton_ = nullptr;
    FileExport* selectionExport_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QList<QWidget*> selectionExportActions_;
    QList<QWidget*> selectionDeleteActions_;
    bool loadedOnce_ = false;
};
