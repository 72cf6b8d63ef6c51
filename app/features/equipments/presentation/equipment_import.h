#pragma once

#include "features/equipments/domain/equipment_import_report.h"
#include "shared/kit/file_import.h"

#include <functional>
#include <memory>

class EquipmentRepository;
class FilePicker;

// The equipment import as the list page's menu and the form's import card run it: XLSX, CSV or
// text files, a workbook sent as CSV under its own name, the count of created equipment in a
// snack bar, or the report of the refused lines (the first 20 listed, all counted).
class EquipmentImport {
  public:
    static constexpr int kShownErrors = 20;

    static QString templateName() { return QStringLiteral("modele-import-equipements.csv"); }

    // `reload` runs after every upload the server answered; `save` keeps the template (none:
    // the private temporary folder, the file opened afterwards).
    static FileImport::Dependencies dependencies(std::shared_ptr<EquipmentRepository> repository,
                                                 std::shared_ptr<FilePicker> picker,
                                                 std::function<void()> reload, ScreenNotice notice,
                                                 FileExport::Save save = {});

    // The snack bar's count when no line was refused, the report otherwise.
    static ImportOutcome outcomeOf(const EquipmentImportReport& report);
    static FileImport::Texts texts();
};
