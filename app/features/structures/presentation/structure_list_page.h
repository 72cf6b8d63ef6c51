#pragma once

#include "features/auth/domain/user_session.h"
#include "features/structures/domain/structure.h"
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structure_form_dialog.h"
#include "features/structures/presentation/structures_notifier.h"
#include "shared/components/list_screen.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class ModalOverlay;
class Navigator;
class SessionSource;
class SnackBarPresenter;
class StructureTechnicianView;

// The structures referential, outside the shell: the hero with the figures and "Ajouter une
// structure", the search, type and status filters, pages of 15 as a table or as cards, the detail
// sheet, the form dialog and the archiving (one at a time). A technician gets "Ma structure"
// instead, whatever the permissions.
class StructureListPage : public ListScreen<Structure> {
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
        std::optional<QString> backTo;  // where the page goes back to when nothing is under it
    };

    static const QString kTemplateName;  // whatever the server sends

    explicit StructureListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // Seams: the form, the links (tel:, mailto:); the confirmation is the screen's.
    void setOpenForm(OpenForm open) { openForm_ = std::move(open); }
    void setOpenUrl(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

    static ConfirmQuestion archiveQuestion(const Structure& structure);

    FilterChoice* typeChoice() const { return filterChoice(0); }
    FilterChoice* statusChoice() const { return filterChoice(1); }
    StructureTechnicianView* technicianView() const { return technician_; }
    bool showsTechnicianView() const { return showsStandIn(); }
    StructureDetailSheet* openSheet() const;

    void showDetail(const Structure& structure);
    void openForm(std::optional<Structure> structure);
    void confirmArchive(const Structure& structure) { removeItem(structure); }

  private:
    // Copying the code (and saying so), calling and writing to a number or an address.
    StructureDetailSheet::Actions contactActions();

    Dependencies deps_;
    OpenForm openForm_;
    std::function<void(const QUrl&)> openUrl_;
    StructureTechnicianView* technician_ = nullptr;
    QPointer<ModalOverlay> sheet_;
};
