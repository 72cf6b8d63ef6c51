/*
 * Lays out a scrolling page with a banner on top and a column for the form's items under it. The
 * constructor builds the whole tree once, and callers then add their items to the fields() column.
 * Resize and show events both lead to followWidth(), which passes the desktop or narrow choice on
 * to the banner.
 */
#include "shared/components/form_page_frame.h"

#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

FormPageFrame::FormPageFrame(ListPageHero* hero, Layout layout, QWidget* parent)
    : QWidget(parent), layout_(layout), hero_(hero) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);

    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    const int m = layout_.margin;
    column->setContentsMargins(0, 0, 0, m);
    column->setSpacing(layout_.spacing);

    const QMargins shadow = ListPageHero::kShadowMargins;
    auto* heroHolder = new QVBoxLayout;
    // The banner's own shadow room makes up the rest of the margin: with a margin of 24 and a
    // shadow of 10 on the left, the holder would leave 14. The bottom is 0, so the gap to the form
    // comes from the column's spacing.
    heroHolder->setContentsMargins(m - shadow.left(), m - shadow.top(), m - shadow.right(), 0);
    heroHolder->addWidget(hero_);
    column->addLayout(heroHolder);

    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(m, 0, m, 0);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("formPageFields"));
    fields_ = new QVBoxLayout(form);
    fields_->setContentsMargins(0, 0, 0, 0);
    fields_->setSpacing(layout_.fieldSpacing);
    if (layout_.formWidth > 0) {
        form->setMaximumWidth(layout_.formWidth);
        // The form takes the room first, up to its width; the spacers share what is left.
        centre->addStretch(0);
        centre->addWidget(form, 1);
        centre->addStretch(0);
    } else {
        centre->addWidget(form);
    }
    column->addLayout(centre);
    // Takes the spare height when the viewport is taller than the content, so the form stays under
    // the banner.
    column->addStretch(1);
    // The content's layout must be in place before this call, which also hands the widget over to
    // the scroll area.
    scroll_->setWidget(content_);
}

FormPageFrame* FormPageFrame::fill(QWidget* page, ListPageHero* hero, Layout layout) {
    auto* whole = new QVBoxLayout(page);
    whole->setContentsMargins(0, 0, 0, 0);
    auto* frame = new FormPageFrame(hero, layout, page);
    whole->addWidget(frame);
    return frame;
}

void FormPageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWidth();
}

void FormPageFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWidth();
}

void FormPageFrame::followWidth() {
    // When this is off, the banner's look is never touched from here.
    if (layout_.heroFollowsWidth) {
        hero_->setDesktop(ListPageScaffold::isDesktopOf(this));
    }
}
