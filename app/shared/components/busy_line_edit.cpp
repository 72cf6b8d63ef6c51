/*
 * Shows or hides a child indicator over the right end of the field, and reserves a text margin of
 * the same extent while it shows.
 */
#include "shared/components/busy_line_edit.h"

#include "shared/components/busy_indicator.h"

namespace {

constexpr int kBusySize = 16;
constexpr int kBusyInset = 8;

}  // namespace

BusyLineEdit::BusyLineEdit(QWidget* parent)
    : QLineEdit(parent), indicator_(new BusyIndicator(kBusySize, this)) {
    indicator_->hide();
}

void BusyLineEdit::setBusy(bool busy) {
    indicator_->setVisible(busy);
    const QMargins margins = textMargins();
    // The right margin is 16 + 8 = 24 while busy and 0 otherwise, replacing any right margin set
    // from outside.
    setTextMargins(margins.left(), margins.top(), busy ? kBusySize + kBusyInset : 0,
                   margins.bottom());
    place();
}

bool BusyLineEdit::isBusy() const {
    // isHidden() reads the explicit flag, so the answer holds even before the window is shown,
    // when isVisible() would be false.
    return !indicator_->isHidden();
}

void BusyLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    place();
}

void BusyLineEdit::place() {
    indicator_->setGeometry(width() - kBusySize - kBusyInset, (height() - kBusySize) / 2, kBusySize,
                            kBusySize);
}
