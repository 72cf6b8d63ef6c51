#include "shared/components/detail_screen.h"

#include "core/time/system_clock.h"
#include "core/utils/file_saver.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    for (auto it = fileActions_.cbegin(); it != fileActions_.cend(); ++it) {
        if (QPushButton* button = sheet_->button(it.key())) {
            button->setEnabled(it.value() && !files_->isBusy());
        }
    }
}

DetailAction DetailScreen::fileAction(DetailFile file) {
    fileActions_.insert(file.name, file.unavailable.isEmpty());
    DetailAction action{file.name,    file.text, file.icon,       DetailAction::Look::outlined,
                        file.allowed, {},        file.unavailable};
    const QPointer<DetailScreen> self(this);
    action.run = [self, file = std::move(file)] {
        if (self) {
            self->saveFile(file.format, file.download, file.fileName, file.texts);
        }
    };
    return action;
}

QWidget* DetailScreen::present(DetailDescription description) {
    DetailSheet::Options sheet;
    sheet.twoColumnsFrom = options_.twoColumnsFrom;
    // The pinned buttons go with the sheet they came with; later, as one of them may be the
    // button whose click brought the change.
    QLayout* bar = pinnedBar_->layout();
    while (QLayoutItem* item = bar->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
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
    frame_->render({.started = true, .hasItem = description.has_value()});
    renderPinned();
}

void DetailScreen::renderPinned() {
    pinnedBar_->setVisible(frame_->body() == DetailFrame::Body::content &&
                           pinnedBar_->layout()->count() > 0);
}

QPushButton* DetailScreen::pinnedButton(const QString& name) const {
    return pinnedBar_->findChild<QPushButton*>(name);
}

QCoro::Task<ConfirmedOutcome> DetailScreen::remove(ConfirmQuestion question, SaveAction action,
                                                   QString successMessage,
                                                   SaveProgressOptions options) {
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
        const std::function<void()> close = self->options_.close;
        close();  // the page may go here
    }
    co_return outcome;
}

QCoro::Task<Result<QString>> DetailScreen::saveFile(ExportFormat format,
                                                    FileExport::Download download, QString fileName,
                                                    FileExport::Texts texts) {
    return files_->runNamed(format, std::move(download), std::move(fileName), std::move(texts));
}
