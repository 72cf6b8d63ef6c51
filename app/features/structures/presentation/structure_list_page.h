#pragma once

#include "features/auth/domain/user_session.h"
#include "features/structures/domain/structure.h"
#include "features/structures/domain/structure_abilities.h"
#include "features/structures/presentation/structure_form_dialog.h"
#include "features/structures/presentation/structures_notifier.h"
#include "shared/components/list_model.h"
#include "shared/components/referential_file_actions.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"
#include "shared/kit/file_import.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ExportMenuButton;
class FilePicker;
class HeroActionButton;
class FilterBar;
class FilterChoice;
class ListContent;
class ListPageScaffold;
class ModalOverlay;
class Navigator;
class PremiumEmptyState;
class QPushButton;
class QStackedLayout;
class SessionSource;
class SnackBarPresenter;
class StructureDetailSheet;
class StructureTechnicianView;

// The structures referential, outside the shell: the hero with the figures and "Ajouter une
// structure", the search, type and status filters, the page as a table (columns by the width
// the table has) or as cards below 900 pixels, pages of 15, the detail sheet, the form dialog
// and the archiving (one at a time). A technician gets "Ma structure" instead, whatever the
// permissions.
class StructureListPage : public QWidget {
    Q_OBJECT
  public:
    using OpenForm = std::function<QCoro::Task<bool>(QWidget* parent, bool nationalUser,
                                                     std::optional<Structure> structure)>;
    struct Dependencies {
        std::shared_ptr<StructuresNotifier> structures;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        Navigator* navigator = nullptr;
        // Where notices go; none: a snack bar of the page's own (it stands outside the shell).
        std::shared_ptr<SnackBarPresenter> snackBars;
        StructureFormDialog::Dependencies form;  // what the form dialog needs
        std::shared_ptr<const Clock> clock;      // the day that names an export
        FileExport::Save save;                   // exports and the template; none: Downloads
        std::shared_ptr<FilePicker> picker;      // the file to import
        FileImport::ShowReport showReport;       // none: ImportReportDialog
    };

    static const QString kTemplateName;  // whatever the server sends

    explicit StructureListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~StructureListPage() override;

    // Seams: the confirmation, the form, the links (tel:, mailto:) and the clipboard.
    ConfirmedRunner& confirmed() { return confirmed_; }
    void setOpenForm(OpenForm open) { openForm_ = std::move(open); }
    void setOpenUrl(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

    static ConfirmQuestion archiveQuestion(const Structure& structure);

    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    FilterChoice* typeChoice() const { return typeChoice_; }
    FilterChoice* statusChoice() const { return statusChoice_; }
    ListContent* content() const { return content_; }
    ListModel<Structure>* model() const { return model_; }
    QPushButton* addButton() const { return addButton_; }
    ExportMenuButton* exportButton() const { return files_->exportButton(); }
    HeroActionButton* templateButton() const { return files_->templateButton(); }
    HeroActionButton* importButton() const { return files_->importButton(); }
    FileImport* importer() const { return files_->importer(); }
    PremiumEmptyState* emptyState() const { return empty_; }
    StructureTechnicianView* technicianView() const { return technician_; }
    bool showsTechnicianView() const;
    StructureDetailSheet* openSheet() const;
    std::optional<int> archivingId() const { return archivingId_; }

    void showDetail(const Structure& structure);
    void openForm(std::optional<Structure> structure);
    void confirmArchive(const Structure& structure);
    void downloadTemplate();
    void importFile();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHero();
    QWidget* buildFilters();
    void buildList();
    void applyColumns(bool force);
    void render();
    void renderStats();
    void renderActions();
    void applyRights();
    void reload();
    void goBack();
    void notice(const QString& text, bool error);
    void copyCode(const QString& code);
    void openLink(const QString& scheme, const QString& target);
    QCoro::Task<void> runForm(std::optional<Structure> structure);
    QCoro::Task<void> runArchive(Structure structure);

    bool may(StructureAbility ability) const;
    bool isTechnician() const;

    Dependencies deps_;
    ConfirmedRunner confirmed_;
    OpenForm openForm_;
    std::function<void(const QUrl&)> openUrl_;
    QStackedLayout* modes_ = nullptr;
    ListPageScaffold* scaffold_ = nullptr;
    StructureTechnicianView* technician_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    FilterChoice* typeChoice_ = nullptr;
    FilterChoice* statusChoice_ = nullptr;
    ListContent* content_ = nullptr;
    ListModel<Structure>* model_ = nullptr;
    QPushButton* addButton_ = nullptr;
    std::unique_ptr<ReferentialFileActions> files_;
    PremiumEmptyState* empty_ = nullptr;
    QPointer<ModalOverlay> sheet_;
    SnackBarPresenter* ownSnackBar_ = nullptr;
    std::optional<UserSession> session_;
    std::optional<int> archivingId_;
    int columnsWidth_ = -1;
    QString columnsKey_;
};
