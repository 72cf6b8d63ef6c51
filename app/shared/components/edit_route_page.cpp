/*
 * Shows the detail frame first, then puts the form in its place in a later turn of the event loop;
 * form_ and pending_ together keep a second build from being queued.
 */
#include "shared/components/edit_route_page.h"

#include <QStackedLayout>

EditRoutePage::EditRoutePage(const QString& notFoundText, QWidget* parent)
    : QWidget(parent), layout_(new QStackedLayout(this)), frame_(new DetailFrame(notFoundText)) {
    layout_->addWidget(frame_);
}

void EditRoutePage::buildFormLater(std::function<QWidget*()> build) {
    if (form_ || pending_) {
        return;
    }
    pending_ = true;
    // Queued on the page itself: a page closed meanwhile builds nothing.
    QMetaObject::invokeMethod(
        this,
        [this, build = std::move(build)] {
            QWidget* built = build();
            // A null form leaves the frame on screen and clears pending_, so a later call may
            // build again.
            if (!built) {
                pending_ = false;
                return;
            }
            form_ = built;
            pending_ = false;
            layout_->addWidget(built);
            layout_->setCurrentWidget(built);
            Q_EMIT formShown(built);
        },
        Qt::QueuedConnection);
}
