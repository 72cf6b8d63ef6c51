#pragma once

#include "features/equipments/presentation/equipment_list_controller.h"
#include "shared/components/list_avatars.h"
#include "shared/components/list_screen.h"
#include "shared/kit/file_export.h"

#include <memory>

class AuthNotifier;
class Clock;
class EquipmentNotifier;
class EquipmentRepository;
class FilePicker;
class Navigator;
class SnackBarPresenter;

// The inventory, eight equipment a page: a table with selection on a desktop-wide window, cards
// otherwise; the fleet's figures in the header; search, category and condition filters; single
// and bulk deletion, PDF and CSV export of the filtered list or of the selection, the import of
// a spreadsheet and its template, each by permission.
class EquipmentListPage : public ListScreen<Equipment> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<EquipmentListController> list;
        std::shared_ptr<EquipmentNotifier> equipment;
        std::shared_ptr<EquipmentRepository> repository;  // the exports
        std::shared_ptr<AuthNotifier> auth;               // may be absent: nothing allowed
        std::shared_ptr<const Clock> clock;               // today's date names the exported files
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // none: outcomes are not shown
        ListAvatars::Fetch fetchPhoto;           // none: the brand's initials only
        FileExport::Save save;                   // none: the temporary folder
        std::shared_ptr<FilePicker> filePicker;  // the file to import; none: no import
        FileExport::Save saveTemplate;           // none: the temporary folder
    };

    explicit EquipmentListPage(Dependencies dependencies, QWidget* parent = nullptr);

    FilterChoice* categoryChoice() const { return filterChoice(0); }
    FilterChoice* statusChoice() const { return filterChoice(1); }

    static ConfirmQuestion deleteQuestion(const Equipment& equipment);

  private:
    Dependencies deps_;
};
