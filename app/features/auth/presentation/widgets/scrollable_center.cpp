/*
 * Puts the child in a column with stretches inside a scroll area. The stretches take up spare
 * height; when there is none, they shrink to nothing and the area scrolls.
 */
#include "features/auth/presentation/widgets/scrollable_center.h"

#include <QVBoxLayout>

ScrollableCenter::ScrollableCenter(QWidget* child, QMargins padding, Qt::Alignment horizontal,
                                   bool alignTop, QWidget* parent)
    : QScrollArea(parent), child_(child), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    // With both stretches, 200 spare pixels put 100 above the child; without this one, all 200 go
    // below.
    if (!alignTop) {
        column->addStretch(1);
    }
    column->addWidget(child, 0, horizontal);
    column->addStretch(1);
    setWidget(content_);
    // Whatever lies behind shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
}

void ScrollableCenter::setPadding(QMargins padding) {
    content_->layout()->setContentsMargins(padding);
}
