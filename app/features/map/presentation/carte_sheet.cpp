#include "features/map/presentation/carte_sheet.h"

#include "shared/components/detail_sheet.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kCarteSheetWidth = 600;
}  // namespace

CarteSheet::CarteSheet(const QString& objectName, std::function<void()> close, QWidget* parent)
    : QFrame(parent), close_(std::move(close)) {
    setObjectName(objectName);
    setAutoFillBackground(true);  // the panel over the dimmed window, in the page's colours
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("sheetScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
}

const DetailDescription& CarteSheet::description() const {
    return sheet_->description();
}

void CarteSheet::draw(DetailDescription description, Record record) {
    record_ = record;
    DetailSheet::Options options;
    const std::function<void()> close = close_;
    options.close = [close] {
        if (close) {
            close();
        }
    };
    options.twoColumnsFrom = QWIDGETSIZE_MAX;  // one column: the panel is narrow
    sheet_ = new DetailSheet(std::move(description), options);
    scroll_->setWidget(sheet_);  // the sheet drawn before goes
    updateGeometry();
}

QSize CarteSheet::sizeHint() const {
    // Wrapped texts and rows of chips need more height than their one-line size.
    const int body = sheet_->hasHeightForWidth() ? sheet_->heightForWidth(kCarteSheetWidth)
                                                 : sheet_->sizeHint().height();
    return {kCarteSheetWidth, body + 4};
}
