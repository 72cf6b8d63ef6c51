#pragma once

#include "shared/components/export_menu_button.h"
#include "shared/kit/file_import.h"
#include "shared/kit/referential_files.h"

#include <QIcon>
#include <QString>

#include <memory>

class Clock;
class ExportMenuButton;
class FilePicker;
class HeroActionButton;
class QHBoxLayout;
class QWidget;

// The file actions of a referential's list (structures, services) in its hero: the template's
// download, the import (report dialog, reload after an upload) and the export menu (CSV, Excel,
// PDF), all on the referential's notifier through ReferentialFiles. The page adds its own actions
// beside them and says when it is busy.
class ReferentialFileActions {
  public:
    struct Words {
        QIcon templateIcon;
        QIcon importIcon;
        QString importToolTip;  // "Importer les services"
        ReferentialReportWords report;
        QString templateName;  // "modele-import-services.xlsx"
        QString exportBase;    // "services" → services_2026-03-05.csv
    };
    struct Seams {
        std::shared_ptr<FilePicker> picker;
        FileImport::ShowReport showReport;  // none: the report dialog
        FileExport::Save save;              // none: the Downloads folder
        std::shared_ptr<const Clock> clock;
        ScreenNotice notice;
        std::function<void()> uploaded;  // the list's reload
        std::function<void()> changed;   // an import or a template download started or ended
    };

    // What the buttons run: the import with its template, and the export in its formats. The
    // seams fill what a flow leaves unset.
    struct Flows {
        FileImport::Dependencies importing;
        FileExport::Dependencies exporting;
        QList<ExportChoice> exportChoices;
    };
    // A referential's flows on its notifier's calls (CSV, Excel and PDF exports).
    static Flows flowsOf(const ReferentialFiles::Calls& calls, const Words& words);

    // Adds the template and import buttons and the export menu to `row`; their flows belong to
    // `page`.
    ReferentialFileActions(QHBoxLayout* row, QWidget* page, ReferentialFiles::Calls calls,
                           Words words, Seams seams);
    ReferentialFileActions(QHBoxLayout* row, QWidget* page, Flows flows, const Words& words,
                           Seams seams);

    // `busy`: an operation of the page runs (every action waits); `importing`: the notifier's
    // own import runs (the import button turns).
    void render(bool compact, bool busy, bool importing) const;

    HeroActionButton* templateButton() const { return template_; }
    HeroActionButton* importButton() const { return import_; }
    FileImport* importer() const { return importer_; }
    ExportMenuButton* exportButton() const { return export_; }

  private:
    HeroActionButton* template_;
    HeroActionButton* import_;
    FileImport* importer_;
    ExportMenuButton* export_;
};
