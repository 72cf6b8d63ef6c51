/*
 * A tool button whose menu lists export formats and runs the chosen one through a FileExport. A
 * choice goes to run(), which exports directly or, once setProgressDialog() has been called,
 * behind a progress dialog. Label, tooltip, compact mode, the held flag and the exporter's busy
 * state all meet in refresh(), which derives the button's look from them, so each setter stores
 * its value and then calls it.
 */
#include "shared/components/export_menu_button.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"

#include <QMenu>
#include <QPointer>

namespace {

constexpr QRgb kPdfRed = 0xFFC62828;
constexpr QRgb kCsvGreen = 0xFF1E8E5A;
constexpr QRgb kXlsxGreen = 0xFF1D6F42;

// A title "PDF" with the subtitle "A4" gives "PDF — A4"; without a subtitle the title stands
// alone.
QString entryText(const ExportChoice& choice) {
    // A menu entry has one text: the subtitle goes on a second line.
    return choice.subtitle.isEmpty() ? choice.title
                                     : choice.title + QStringLiteral(" — ") + choice.subtitle;
}

// Behind the dialog: a free coroutine holding its values, as the dialog's action may go first.
QCoro::Task<bool> exportRun(QPointer<FileExport> exporter, ExportFormat format) {
    // The exporter belongs to the button and may be deleted before the action starts; that counts
    // as a failed save.
    if (!exporter) {
        co_return false;
    }
    const Result<QString> saved = co_await exporter->run(format);
    co_return saved.has_value();
}

SaveAction exportAction(FileExport* exporter, ExportFormat format) {
    return [exporter = QPointer<FileExport>(exporter), format] {
        return exportRun(exporter, format);
    };
}

}  // namespace

ExportMenuButton::ExportMenuButton(QList<ExportChoice> choices, FileExport* exporter,
                                   QWidget* parent)
    : QToolButton(parent), exporter_(exporter), menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("exportMenuButton"));
    // Makes the button the exporter's owner: it is deleted with the button, whoever created it.
    exporter_->setParent(this);
    setIcon(AppIcons::icon(AppIcon::download, Qt::white));
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    // White glass on the hero's banner, like the banner's other actions.
    setProperty("variant", QStringLiteral("glass"));
    menu_->setObjectName(QStringLiteral("exportMenu"));
    menu_->setMinimumWidth(240);
    menu_->setMaximumWidth(320);
    for (const ExportChoice& choice : choices) {
        QAction* action = menu_->addAction(formatIcon(choice.format), entryText(choice));
        action->setData(ExportFormats::code(choice.format));
        // Copied out of the loop's reference so that the lambda holds its own value after
        // `choices` is gone.
        const ExportFormat format = choice.format;
        connect(action, &QAction::triggered, this, [this, format] { run(format); });
    }
    setMenu(menu_);
    connect(exporter_, &FileExport::busyChanged, this, [this] { refresh(); });
    refresh();
}

void ExportMenuButton::setProgressDialog(SaveProgressOptions options, QString successPrefix) {
    progress_ = std::move(options);
    successPrefix_ = std::move(successPrefix);
}

QCoro::Task<bool> ExportMenuButton::run(ExportFormat format) {
    // Without progress options the outcome is only the returned bool; with them the dialog
    // receives the action to run and the success prefix joined to the format's file name.
    if (!progress_) {
        const Result<QString> saved = co_await exporter_->run(format);
        co_return saved.has_value();
    }
    const Result<void> saved =
        co_await showSaveProgressDialog(this, exportAction(exporter_, format),
                                        successPrefix_ + exporter_->fileName(format), *progress_);
    co_return saved.has_value();
}

QIcon ExportMenuButton::formatIcon(ExportFormat format) {
    // Menus are white in both themes: fixed colours.
    switch (format) {
        case ExportFormat::pdf:
            return AppIcons::icon(AppIcon::pdfFile, QColor::fromRgba(kPdfRed));
        case ExportFormat::csv:
            return AppIcons::icon(AppIcon::csvFile, QColor::fromRgba(kCsvGreen));
        case ExportFormat::xlsx:
            // Leaves the switch for the return below it, so the function still ends with an icon
            // after the last case.
            break;
    }
    return AppIcons::icon(AppIcon::xlsxFile, QColor::fromRgba(kXlsxGreen));
}

QList<QAction*> ExportMenuButton::choiceActions() const {
    return menu_->actions();
}

void ExportMenuButton::setTexts(const QString& label, const QString& toolTip) {
    label_ = label;
    toolTip_ = toolTip;
    refresh();
}

void ExportMenuButton::setCompact(bool compact) {
    compact_ = compact;
    refresh();
}

void ExportMenuButton::setHeld(bool held) {
    held_ = held;
    refresh();
}

void ExportMenuButton::refresh() {
    // Either reason is enough to disable the button: setHeld(false) during a running export leaves
    // it disabled until busyChanged brings another refresh.
    const bool busy = exporter_->isBusy() || held_;
    setEnabled(!busy);
    setText(label_);
    // An empty label forces the icon-only style even when the button is not compact.
    setToolButtonStyle(compact_ || label_.isEmpty() ? Qt::ToolButtonIconOnly
                                                    : Qt::ToolButtonTextBesideIcon);
    setToolTip(
        busy ? AppLocalizations::current().twin(u"Opération en cours…", u"Operation in progress…")
             : toolTip_);
    // An icon-only button without a label is still announced, by its tooltip text; the stored
    // tooltip is used, not the busy notice.
    setAccessibleName(label_.isEmpty() ? toolTip_ : label_);
}
