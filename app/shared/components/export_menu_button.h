#pragma once

#include "shared/components/save_progress_dialog.h"
#include "shared/kit/file_export.h"

#include <QCoroTask>
#include <QList>
#include <QToolButton>

#include <functional>
#include <optional>

class QMenu;

// One entry of an export menu: the format and the feature's words for it.
struct ExportChoice {
    ExportFormat format;
    QString title;     // "Exporter en CSV (.csv)", "PDF"
    QString subtitle;  // a second, quieter line; may be empty
};

// The export button of a list page's hero: a menu of the formats the feature offers (each with
// its own icon: red page for PDF, green table for CSV, dark green grid for XLSX), each running
// FileExport. While an export runs the button is disabled and says so in its tooltip.
//
//   auto* button = new ExportMenuButton(
//       {{ExportFormat::csv, l10n.twin(u"Exporter en CSV (.csv)", u"Export as CSV (.csv)"), {}},
//        {ExportFormat::pdf, l10n.twin(u"Exporter en PDF (.pdf)", u"Export as PDF (.pdf)"), {}}},
//       new FileExport({download, QStringLiteral("structures"), clock, texts, notice}));
//   button->setTexts(l10n.twin(u"Exporter", u"Export"), l10n.twin(u"Exporter", u"Export"));
class ExportMenuButton : public QToolButton {
    Q_OBJECT
  public:
    // Takes `exporter` as its child.
    ExportMenuButton(QList<ExportChoice> choices, FileExport* exporter, QWidget* parent = nullptr);

    // The label beside the icon (empty: the icon alone) and the tooltip while idle. While busy
    // the tooltip reads "Opération en cours…".
    void setTexts(const QString& label, const QString& toolTip);
    // Compact: the icon alone, whatever the label.
    void setCompact(bool compact);
    // Held: another operation of the page runs (an import), so the button is disabled and says
    // so, as while its own export runs.
    void setHeld(bool held);

    // Runs the exports behind the save-progress dialog (its titles and timings in `options`); a
    // success reads `successPrefix` and the file's name. The exporter then needs no notice.
    void setProgressDialog(SaveProgressOptions options, QString successPrefix);
    // What a choice in the menu runs; true once the file is saved.
    QCoro::Task<bool> run(ExportFormat format);
    FileExport* exporter() const { return exporter_; }
    QMenu* choicesMenu() const { return menu_; }
    QList<QAction*> choiceActions() const;

    static QIcon formatIcon(ExportFormat format);

  private:
    void refresh();

    FileExport* exporter_;
    std::optional<SaveProgressOptions> progress_;
    QString successPrefix_;
    QMenu* menu_;
    QString label_;
    QString toolTip_;
    bool compact_ = false;
    bool held_ = false;
};
