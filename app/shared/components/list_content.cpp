/*
 * Stacks a table and a card view over one model, with desktop_ telling which of them is on top.
 * The cards start in front to match desktop_ being false, and sizing, focus and near-end checks
 * all depend on that flag and the stack changing together in setDesktop. Resets, layout changes
 * and added or removed rows are passed on as naturalHeightChanged, the cue to ask naturalHeight
 * again.
 */
#include "shared/components/list_content.h"

#include "shared/components/list_card_view.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_table_view.h"

#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

ListContent::ListContent(ListModelBase* model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("listContent"));
    // A model that already has a parent stays with its owner, which must keep it alive as long as
    // this widget: model_ is a plain pointer.
    if (!model->parent()) {
        model->setParent(this);
    }
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    // The table keeps the page's margins around its outline; the cards scroll to the edges.
    tablePage_ = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(tablePage_);
    tableLayout->setContentsMargins(32, 20, 32, 24);
    table_ = new ListTableView(model, tablePage_);
    // Maximum makes the size hint the upper limit, so a short table ends there and the stretch
    // takes the rest, while a long one can still shrink.
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    tableLayout->addWidget(table_);
    tableLayout->addStretch(1);
    cards_ = new ListCardView(model, this);
    stack_->addWidget(cards_);
    stack_->addWidget(tablePage_);
    stack_->setCurrentWidget(cards_);
    connect(model, &QAbstractItemModel::modelReset, this, &ListContent::naturalHeightChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListContent::naturalHeightChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListContent::naturalHeightChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListContent::naturalHeightChanged);
}

int ListContent::naturalHeight(int width) const {
    if (desktop_) {
        // The width plays no part here: a table hint of 400 with margins of 20 and 24 gives 444.
        const QMargins margins = tablePage_->layout()->contentsMargins();
        return table_->sizeHint().height() + margins.top() + margins.bottom();
    }
    return cards_->contentHeightFor(width);
}

void ListContent::setDesktop(bool desktop) {
    if (desktop == desktop_) {
        return;
    }
    desktop_ = desktop;
    QWidget* shown = desktop ? tablePage_ : static_cast<QWidget*>(cards_);
    // Read before the switch, since hiding the old view can move the focus.
    const bool hadFocus = stack_->currentWidget()->isAncestorOf(focusWidget()) ||
                          stack_->currentWidget() == focusWidget();
    stack_->setCurrentWidget(shown);
    Q_EMIT naturalHeightChanged();
    if (hadFocus) {
        (desktop ? static_cast<QWidget*>(table_) : cards_)->setFocus();
    }
}

QAbstractScrollArea* ListContent::shownView() const {
    if (desktop_) {
        return table_;
    }
    return cards_;
}

void ListContent::setOnNearEnd(int distance, std::function<void()> nearEnd) {
    // The scroll bars are connected only when no callback was held; later calls just replace the
    // members that the lambdas read.
    const bool first = !nearEnd_;
    nearEndDistance_ = distance;
    nearEnd_ = std::move(nearEnd);
    if (!first) {
        return;
    }
    for (QAbstractScrollArea* view :
         {static_cast<QAbstractScrollArea*>(table_), static_cast<QAbstractScrollArea*>(cards_)}) {
        const auto check = [this, view] {
            checkNearEnd(view);
        };
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, check);
        // Catches content that grows or is laid out while the value stays at 0.
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, check);
    }
}

void ListContent::checkNearEnd(QAbstractScrollArea* view) {
    // The hidden view's scroll bar can signal too, and must not trigger loading.
    if (!nearEnd_ || view != shownView() || !view->isVisible()) {
        return;
    }
    const QScrollBar* bar = view->verticalScrollBar();
    // With a maximum of 1000 and a distance of 200 this holds from 800 on, and it can run again at
    // each signal.
    if (bar->value() >= bar->maximum() - nearEndDistance_) {
        nearEnd_();
    }
}
