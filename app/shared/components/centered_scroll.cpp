/*
 * Puts a column between two equal stretches on a page that fills the viewport, so spare height is
 * shared above and below and a taller column scrolls.
 */
#include "shared/components/centered_scroll.h"

#include <QVBoxLayout>

CenteredScroll::CenteredScroll(int padding, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the viewport; without it the stretches would have no spare height to
    // share.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(padding, padding, padding, padding);
    outer->addStretch(1);
    content_ = new QWidget(page);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    outer->addWidget(content_, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    setWidget(page);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the page's background filling on.
    page->setAutoFillBackground(false);
}
