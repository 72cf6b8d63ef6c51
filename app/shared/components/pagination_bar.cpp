/*
 * Shows a row of page controls and a count, rebuilt from scratch whenever its numbers or label
 * change. rebuild() reads current_, total_ and totalItems_, and fills the flow layout and items_
 * in the same order. Arrows and chips all lead to request(), which only calls the callback; the
 * bar moves to another page once its owner calls setPage().
 */
#include "shared/components/pagination_bar.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/clamped_text.h"
#include "shared/components/flow_layout.h"
#include "shared/components/page_chip.h"
#include "shared/components/pagination_window.h"
#include "shared/components/round_icon_button.h"

#include <QVBoxLayout>

PaginationBar::PaginationBar(const QString& itemLabel, PageChanged onPageChanged, QWidget* parent)
    : QWidget(parent), itemLabel_(itemLabel), onPageChanged_(std::move(onPageChanged)) {
    setObjectName(QStringLiteral("paginationBar"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 10, 16, 10);
    flow_ = new FlowLayout(nullptr, 6, 8);
    flow_->setLineAlignment(Qt::AlignHCenter);
    outer->addLayout(flow_);
    rebuild();
}

void PaginationBar::setPage(int currentPage, int totalPages, int totalItems) {
    // Unchanged numbers keep the existing widgets, so a repeated call costs nothing and does not
    // disturb focus in the bar.
    if (built_ && currentPage == current_ && totalPages == total_ && totalItems == totalItems_) {
        return;
    }
    current_ = currentPage;
    total_ = totalPages;
    totalItems_ = totalItems;
    rebuild();
}

void PaginationBar::setItemLabel(const QString& itemLabel) {
    itemLabel_ = itemLabel;
    rebuild();
}

QString PaginationBar::summary() const {
    // The text comes from the label itself, so it matches what rebuild() last put there.
    return summary_ ? summary_->text() : QString();
}

ClampedText* PaginationBar::addText(const QString& text) {
    auto* label = new ClampedText(text, AppTextStyles::labelSmall, this);
    label->setSchemeColor(&ColorScheme::outline);
    flow_->addWidget(label);
    items_ << label;
    return label;
}

void PaginationBar::addChip(int page) {
    // The chip for current_ is created selected and so never emits pageSelected.
    auto* chip = new PageChip(page, page == current_, this);
    connect(chip, &PageChip::pageSelected, this, &PaginationBar::request);
    flow_->addWidget(chip);
    items_ << chip;
}

void PaginationBar::request(int page) {
    // An empty callback is allowed, and clicks then do nothing.
    if (onPageChanged_) {
        onPageChanged_(page);
    }
}

void PaginationBar::rebuild() {
    built_ = true;
    // The old row leaves the layout, so the list and arrow pointers are reset with it. summary_
    // needs no reset, because both paths below assign it.
    flow_->clear();
    items_.clear();
    previous_ = nullptr;
    next_ = nullptr;
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString count = QString::number(totalItems_) + QLatin1Char(' ') + itemLabel_;
    // Zero pages and one page are treated alike: no arrows or chips, and both button pointers stay
    // null, which callers of previousButton() and nextButton() must expect.
    if (total_ <= 1) {
        summary_ = addText(count);
        return;
    }

    previous_ = new RoundIconButton(AppIcon::chevronLeft,
                                    l10n.twin(u"Page précédente", u"Previous page"), this);
    previous_->setObjectName(QStringLiteral("previousPage"));
    previous_->setDiameter(36);
    previous_->setEnabled(current_ >= 2);
    // current_ is read at the time of the click. The button is disabled on page 1, so page 0 is
    // not requested; the next arrow is likewise disabled on the last page.
    connect(previous_, &QAbstractButton::clicked, this, [this] { request(current_ - 1); });
    flow_->addWidget(previous_);
    items_ << previous_;

    const QList<int> window = paginationWindow(current_, total_);
    // The first and last pages are added only when the window does not reach them, so neither
    // appears twice. A window of 4, 5, 6 out of 9 shows 1 … 4 5 6 … 9, and one starting at 1 has
    // no leading ellipsis. Both tests need a window that is not empty.
    if (window.first() > 1) {
        addChip(1);
        addText(QStringLiteral("…"));
    }
    for (const int page : window) {
        addChip(page);
    }
    if (window.last() < total_) {
        addText(QStringLiteral("…"));
        addChip(total_);
    }

    next_ =
        new RoundIconButton(AppIcon::chevronRight, l10n.twin(u"Page suivante", u"Next page"), this);
    next_->setObjectName(QStringLiteral("nextPage"));
    next_->setDiameter(36);
    next_->setEnabled(current_ < total_);
    connect(next_, &QAbstractButton::clicked, this, [this] { request(current_ + 1); });
    flow_->addWidget(next_);
    items_ << next_;

    // Added last, so the count text closes the row in both layouts.
    summary_ = addText(count + QStringLiteral(" — Page ") + QString::number(current_) +
                       QLatin1Char('/') + QString::number(total_));
}
