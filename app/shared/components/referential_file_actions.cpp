/*
 * Puts the template, import and export buttons of a list in the page's row and wires them to the
 * flows they run. The calls and words of the referential become flows first, then the seams are
 * laid over them before the flows are moved into the importer and the exporter. The importer
 * serves both the template and the import buttons, and its busy signals tell the page that
 * something changed. render() then brings the page's state and the importer's own state back onto
 * the buttons.
 */
#include "shared/components/referential_file_actions.h"

#include "l10n/app_localizations.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/hero_action_button.h"

#include <QHBoxLayout>

ReferentialFileActions::Flows ReferentialFileActions::flowsOf(const ReferentialFiles::Calls& calls,
                                                              const Words& words) {
    const AppLocalizations& l10n = AppLocalizations::current();
    Flows flows;
    // Both flows take the same calls.ownError, so an import and an export get the notifier's
    // errors from one source.
    flows.importing = ReferentialFiles::importDependencies(
        calls.upload, calls.downloadTemplate, words.templateName, words.report, calls.ownError);
    flows.exporting.download = ReferentialFiles::exportDownload(calls.downloadExport);
    flows.exporting.fileBase = words.exportBase;
    flows.exporting.texts = ReferentialFiles::exportTexts(calls.ownError);
    flows.exportChoices = {
        {ExportFormat::csv, l10n.twin(u"Exporter en CSV (.csv)", u"Export as CSV (.csv)"), {}},
        {ExportFormat::xlsx,
         l10n.twin(u"Exporter en Excel (.xlsx)", u"Export as Excel (.xlsx)"),
         {}},
        {ExportFormat::pdf, l10n.twin(u"Exporter en PDF (.pdf)", u"Export as PDF (.pdf)"), {}}};
    return flows;
}

// Only the seams are moved: words is read both by flowsOf() and by the constructor delegated to,
// so it must stay whole whichever argument is evaluated first.
ReferentialFileActions::ReferentialFileActions(QHBoxLayout* row, QWidget* page,
                                               ReferentialFiles::Calls calls, Words words,
                                               Seams seams)
    : ReferentialFileActions(row, page, flowsOf(calls, words), words, std::move(seams)) {}

ReferentialFileActions::ReferentialFileActions(QHBoxLayout* row, QWidget* page, Flows flows,
                                               const Words& words, Seams seams) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString busy = l10n.twin(u"Opération en cours…", u"Operation in progress…");
    const QString templateText = l10n.twin(u"Modèle Excel/CSV", u"Excel/CSV template");
    template_ = new HeroActionButton(words.templateIcon, templateText);
    template_->setObjectName(QStringLiteral("templateButton"));
    template_->setToolTips(templateText, busy);
    row->addWidget(template_);
    import_ = new HeroActionButton(words.importIcon, l10n.twin(u"Importer", u"Import"));
    import_->setObjectName(QStringLiteral("importButton"));
    import_->setToolTips(words.importToolTip, busy);
    row->addWidget(import_);

    // The seams are copied here, not moved, because notice and save are needed again for the
    // export below.
    FileImport::Dependencies& importing = flows.importing;
    importing.picker = seams.picker;
    importing.notice = seams.notice;
    importing.uploaded = seams.uploaded;
    importing.showReport = seams.showReport;
    // A flow that brings its own way to save the template keeps it; the page's save is only the
    // fallback.
    if (!importing.saveTemplate) {
        importing.saveTemplate = seams.save;
    }
    // The flow is moved away here, so every seam has to be set before this line.
    importer_ = new FileImport(std::move(importing), page);
    // The lambdas hold the importer's pointer rather than this, so they don't depend on how long
    // this plain object lives. With the importer as context, the connections end with it.
    FileImport* importer = importer_;
    QObject::connect(template_, &QToolButton::clicked, importer,
                     [importer] { importer->runTemplate(); });
    QObject::connect(import_, &QToolButton::clicked, importer,
                     [importer, page] { importer->run(page); });
    // An empty std::function would throw when the signal called it, so nothing is connected
    // without one.
    if (seams.changed) {
        QObject::connect(importer_, &FileImport::busyChanged, page, seams.changed);
        QObject::connect(importer_, &FileImport::templateBusyChanged, page, seams.changed);
    }

    // Unlike saveTemplate, these three replace whatever the flow held.
    FileExport::Dependencies& exporting = flows.exporting;
    exporting.clock = seams.clock;
    exporting.notice = seams.notice;
    exporting.save = seams.save;
    const QString exportText = l10n.twin(u"Exporter", u"Export");
    export_ = new ExportMenuButton(flows.exportChoices, new FileExport(std::move(exporting)));
    export_->setTexts(exportText, exportText);
    row->addWidget(export_);
}

void ReferentialFileActions::render(bool compact, bool busy, bool importing) const {
    for (HeroActionButton* button : {template_, import_}) {
        button->setCompact(compact);
        button->setBusy(busy);
    }
    template_->setLoading(importer_->isTemplateBusy());
    // The import button turns for either source: with the importer idle but the notifier's import
    // running, it still shows loading. The template button follows the importer alone.
    import_->setLoading(importer_->isBusy() || importing);
    export_->setCompact(compact);
    export_->setHeld(busy);
}
