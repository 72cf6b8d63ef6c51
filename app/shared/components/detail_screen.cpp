/*
 * Assembles a detail page from a DetailFrame, a bar of pinned buttons under it and a DetailSheet
 * rebuilt for each new description. fileAction and deleteAction register a file or a deletion and
 * return an action that calls back into the screen; show() turns a description holding such
 * actions into widgets. File saves share one FileExport, whose busyChanged makes holdFileActions
 * refresh the sheet's buttons, and deletions go through confirmed_, one at a time. Register a file
 * before showing its button, as holdFileActions looks buttons up by the registered names.
 */
#include "shared/components/detail_screen.h"

#include "core/errors/failure_message.h"
#include "core/time/system_clock.h"
#include "core/utils/file_saver.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// saveFile(name) isn't a coroutine, so a refusal needs a task that has already finished with a
// failure.
QCoro::Task<Result<QString>> noSuchFile() {
    co_return fail(ServerFailure());
}

QCoro::Task<ConfirmedOutcome> noDeletion() {
    co_return ConfirmedOutcome::declined;
}

// The pinned actions' bar: the page's surface under a thin line, like a sheet's foot.
class DetailPinnedBar : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const ColorScheme& scheme = ThemeColors::of(this);
        painter.fillRect(rect(), scheme.surface);
        painter.fillRect(QRect(0, 0, width(), 1), scheme.outlineVariant);
    }
};

}  // namespace

DetailScreen::DetailScreen(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("detailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    frame_ = new DetailFrame(options_.notFoundText);
    layout->addWidget(frame_, 1);
    pinnedBar_ = new DetailPinnedBar;
    pinnedBar_->setObjectName(QStringLiteral("detailPinned"));
    auto* pinned = new QHBoxLayout(pinnedBar_);
    pinned->setContentsMargins(24, 12, 24, 16);
    pinned->setSpacing(10);
    pinnedBar_->hide();
    layout->addWidget(pinnedBar_);
    if (options_.confirm) {
        confirmed_.setConfirm(options_.confirm);
    }
    FileExport::Dependencies files;
    // Clock, save and open fall back to the system's own when the options leave them empty; notice
    // is passed on as it is.
    files.clock = options_.clock ? options_.clock : std::make_shared<SystemClock>();
    files.notice = options_.notice;
    files.save = options_.save ? options_.save : FileExport::Save(saveBytesToUserFolder);
    files.open = options_.open ? options_.open : FileExport::Open(openDownloadedFile);
    files_ = new FileExport(std::move(files), this);
    connect(files_, &FileExport::busyChanged, this, [this] { holdFileActions(); });
}

void DetailScreen::holdFileActions() {
    if (!sheet_) {
        return;
    }
    const bool busy = files_->isBusy();
    if (!busy) {
        // The name lasts as long as the save, so a later save without a name shows no stale busy
        // text.
        savingFile_.clear();
    }
    for (auto it = fileActions_.cbegin(); it != fileActions_.cend(); ++it) {
        QPushButton* button = sheet_->button(it.key());
        if (!button) {
            continue;
        }
        // it.value() is false for a file registered with a reason for being unavailable, which
        // keeps its button disabled once the save ends.
        button->setEnabled(it.value() && !busy);
        const DetailFile& file = filesByName_[it.key()];
        const bool saying = busy && savingFile_ == it.key() && !file.busyText.isEmpty();
        button->setText(saying ? file.busyText : file.text);
    }
}

DetailAction DetailScreen::fileAction(DetailFile file) {
    fileActions_.insert(file.name, file.unavailable.isEmpty());
    DetailAction action{file.name,    file.text, file.icon,       DetailAction::Look::outlined,
                        file.allowed, {},        file.unavailable};
    const QPointer<DetailScreen> self(this);
    // The action holds the name, not the file, so a click saves what is registered under that name
    // at that moment. The pointer covers an action that outlives the screen.
    action.run = [self, name = file.name] {
        if (self) {
            self->saveFile(name);
        }
    };
    filesByName_.insert(file.name, std::move(file));
    return action;
}

QCoro::Task<Result<QString>> DetailScreen::saveFile(const QString& name) {
    const auto file = filesByName_.constFind(name);
    if (file == filesByName_.cend() || !file->allowed || !file->unavailable.isEmpty()) {
        return noSuchFile();
    }
    // Set before the export starts, because holdFileActions reads it on busyChanged. With a save
    // already running, the name stays that of the running one.
    if (!files_->isBusy()) {
        savingFile_ = name;
    }
    return saveFile(file->format, file->download, file->fileName, file->texts);
}

DetailAction DetailScreen::deleteAction(DetailDeletion deletion) {
    DetailAction action{deletion.name,
                        deletion.text.isEmpty()
                            ? AppLocalizations::current().twin(u"Supprimer", u"Delete")
                            : deletion.text,
                        AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
                        DetailAction::Look::danger, deletion.allowed};
    const QPointer<DetailScreen> self(this);
    action.run = [self] {
        if (self) {
            self->remove();
        }
    };
    // One deletion is kept: a later call replaces it, also for actions handed out earlier.
    deletion_ = std::move(deletion);
    return action;
}

QCoro::Task<ConfirmedOutcome> DetailScreen::remove() {
    if (!deletion_ || !deletion_->allowed) {
        return noDeletion();
    }
    SaveProgressOptions options = deletion_->options;
    // Without wording of its own, a refusal is shown as a prefix and the failure's message, or the
    // general text for that failure when the message is empty: "in use" gives "Delete failed: in
    // use".
    if (!options.refusalMessage) {
        options.refusalMessage = [](const Failure& failure) -> std::optional<QString> {
            const QString words = failure.message().isEmpty()
                                      ? failureMessage(AppLocalizations::current(), failure)
                                      : failure.message();
            return AppLocalizations::current().twin(u"Échec de la suppression : ",
                                                    u"Delete failed: ") +
                   words;
        };
    }
    return remove(deletion_->question, deletion_->action, deletion_->done, std::move(options));
}

QWidget* DetailScreen::present(DetailDescription description) {
    DetailSheet::Options sheet;
    sheet.twoColumnsFrom = options_.twoColumnsFrom;
    // The pinned buttons go with the sheet they came with; later, as one of them may be the
    // button whose click brought the change.
    QLayout* bar = pinnedBar_->layout();
    // Taking index 0 until nothing is left empties the bar. The layout gives up each item, so it
    // is deleted here, apart from its widget.
    while (QLayoutItem* item = bar->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // A button awaiting deletion is still a child of the bar; without its name,
            // pinnedButton can't find it instead of its successor.
            old->setObjectName(QString());
            old->deleteLater();
        }
        delete item;
    }
    for (const DetailAction& action : description.pinned) {
        if (!action.allowed) {
            continue;
        }
        auto* button = new QPushButton(action.icon, action.text);
        button->setObjectName(action.name);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(44);
        if (action.look != DetailAction::Look::filled) {
            button->setProperty("variant", QStringLiteral("outlined"));
        }
        if (action.look == DetailAction::Look::danger) {
            button->setProperty("tone", QStringLiteral("error"));
        }
        // Copied, as the description is moved into the sheet below.
        const std::function<void()> run = action.run;
        connect(button, &QPushButton::clicked, this, [run] {
            if (run) {
                run();
            }
        });
        bar->addWidget(button);
        button->show();  // at once, not at the layout's next turn
    }
    auto* built = new DetailSheet(std::move(description), sheet);
    sheet_ = built;
    holdFileActions();  // a sheet built while a file is on its way
    return built;
}

void DetailScreen::show(std::optional<DetailDescription> description) {
    if (description) {
        frame_->setContent(present(std::move(*description)));
    }
    // With started false a missing item would count as loading; set, it gives the not-found text.
    frame_->render({.started = true, .hasItem = description.has_value()});
    renderPinned();
}

void DetailScreen::renderPinned() {
    // Reads the body, so it has to follow render(): buttons left from an earlier item stay hidden
    // under the not-found text.
    pinnedBar_->setVisible(frame_->body() == DetailFrame::Body::content &&
                           pinnedBar_->layout()->count() > 0);
}

QPushButton* DetailScreen::pinnedButton(const QString& name) const {
    return pinnedBar_->findChild<QPushButton*>(name);
}

QPushButton* DetailScreen::button(const QString& name) const {
    if (QPushButton* pinned = pinnedButton(name)) {
        return pinned;
    }
    return sheet_ ? sheet_->button(name) : nullptr;
}

DetailScreen* DetailScreen::fill(QWidget* page, Options options) {
    auto* screen = new DetailScreen(std::move(options), page);
    // The page must not have a layout yet: Qt refuses a second one.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    return screen;
}

QCoro::Task<ConfirmedOutcome> DetailScreen::remove(ConfirmQuestion question, SaveAction action,
                                                   QString successMessage,
                                                   SaveProgressOptions options) {
    // A second request during the question or the deletion is answered as declined, without
    // another question.
    if (removing_) {
        co_return ConfirmedOutcome::declined;
    }
    QPointer<DetailScreen> self(this);
    removing_ = true;
    const ConfirmedOutcome outcome =
        co_await confirmed_.run(this, std::move(question), std::move(action),
                                std::move(successMessage), std::move(options));
    if (!self) {
        co_return outcome;
    }
    self->removing_ = false;
    if (outcome == ConfirmedOutcome::succeeded && self->options_.close) {
        // A copy, because closing may destroy the screen, and options_ with it, while the function
        // is still running.
        const std::function<void()> close = self->options_.close;
        close();  // the page may go here
    }
    co_return outcome;
}

QCoro::Task<Result<QString>> DetailScreen::saveFile(ExportFormat format,
                                                    FileExport::Download download, QString fileName,
                                                    FileExport::Texts texts) {
    // No name is recorded in savingFile_ here, unlike in the save by name.
    return files_->runNamed(format, std::move(download), std::move(fileName), std::move(texts));
}
