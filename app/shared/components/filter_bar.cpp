/*
 * Lays out a search field, filter choices and a reset button in one row, and passes the person's
 * actions to two replaceable callbacks. Text coming from the controller enters through
 * setSearchText or followSearch, which compare before writing so that the field is not rewritten
 * needlessly.
 */
#include "shared/components/filter_bar.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/filter_choice.h"

#include <QHBoxLayout>
#include <QToolButton>

FilterBar::FilterBar(const QString& searchHint, QWidget* parent, std::chrono::milliseconds debounce)
    : QWidget(parent), row_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("filterBar"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    // The handler is looked up when a search is reported, so setOnSearch may be called after
    // construction.
    search_ = new DebouncedSearchBar(
        searchHint,
        [this](const QString& text) {
            if (onSearch_) {
                onSearch_(text);
            }
        },
        this, debounce);
    row_->addWidget(search_, 3);
    reset_ = new QToolButton(this);
    reset_->setObjectName(QStringLiteral("filterReset"));
    reset_->setIcon(AppIcons::icon(AppIcon::refresh, &ColorScheme::onSurfaceVariant));
    reset_->setToolTip(
        AppLocalizations::current().twin(u"Réinitialiser les filtres", u"Reset filters"));
    reset_->setAutoRaise(true);
    reset_->setCursor(Qt::PointingHandCursor);
    reset_->hide();
    connect(reset_, &QToolButton::clicked, this, [this] {
        // The field is emptied before the callback, so the handler already finds the bar without a
        // search.
        search_->setText(QString());
        if (onReset_) {
            onReset_();
        }
    });
    row_->addWidget(reset_);
}

FilterChoice* FilterBar::addChoice(FilterChoice* choice) {
    choice->setParent(this);
    // Inserting at the reset button's index pushes that button right, so it stays after the
    // choices and they keep their order.
    row_->insertWidget(row_->indexOf(reset_), choice, 1);
    choices_.append(choice);
    return choice;
}

void FilterBar::insertLeading(QWidget* widget) {
    widget->setParent(this);
    row_->insertWidget(0, widget);
}

void FilterBar::setOnSearch(std::function<void(const QString&)> onSearch) {
    onSearch_ = std::move(onSearch);
}

void FilterBar::setOnReset(std::function<void()> onReset) {
    onReset_ = std::move(onReset);
}

void FilterBar::setSearchText(const QString& text) {
    if (search_->text() != text) {
        search_->setText(text);
    }
}

void FilterBar::followSearch(const QString& text) {
    // followed_ starts unset, so a first call with an empty text still gets past this test.
    if (followed_ == text) {
        return;  // the filters kept their search: the field keeps what is typed since
    }
    followed_ = text;
    // Trimming keeps a space just typed: a field holding "abc " already matches "abc" and is left
    // alone.
    if (search_->text().trimmed() != text) {
        search_->setText(text);
    }
}

void FilterBar::setResetVisible(bool visible) {
    reset_->setVisible(visible);
}
