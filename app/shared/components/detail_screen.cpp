#include "shared/components/detail_screen.h"

#include "core/time/system_clock.h"
#include "core/utils/file_saver.h"

#include <QVBoxLayout>

DetailScreen::DetailScreen(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("detailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new DetailFrame(options_.notFoundText);
    layout->addWidget(frame_);
    if (options_.confirm) {
        confirmed_.setConfirm(options_.confirm);
    }
    FileExport::Dependencies files;
    files.clock = options_.clock ? options_.clock : std::make_shared<SystemClock>();
    files.notice = options_.notice;
    files.save = options_.save ? options_.save : FileExport::Save(saveBytesToUserFolder);
    files.open = options_.open ? options_.open : FileExport::Open(openDownloadedFile);
    files_ = new FileExport(std::move(files), this);
}

QWidget* DetailScreen::present(DetailDescription description) {
    DetailSheet::Options sheet;
    sheet.twoColumnsFrom = options_.twoColumnsFrom;
    auto* built = new DetailSheet(std::move(description), sheet);
    sheet_ = built;
    return built;
}

void DetailScreen::refresh() {
    if (redescribe_ && frame_->body() == DetailFrame::Body::content) {
        frame_->setContent(present(redescribe_()));
    }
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
