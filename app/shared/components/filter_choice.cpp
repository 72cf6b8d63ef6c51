/*
 * Wraps a combo box whose entry 0 means no filter, with a button that returns to it. The box's
 * current index is the only record of the choice: value() and the clear button's visibility are
 * both derived from it. The person's picks and clears meet in chosen(), which reports them, while
 * setValue and setOptions bypass it.
 */
#include "shared/components/filter_choice.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

FilterChoice::FilterChoice(const QString& allText, QList<Option> options, QWidget* parent)
    : QWidget(parent), box_(new QComboBox(this)), clear_(new QToolButton(this)) {
    setObjectName(QStringLiteral("filterChoice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    box_->setAccessibleName(allText);
    box_->addItem(allText);
    box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(box_, 1);
    clear_->setObjectName(QStringLiteral("filterClear"));
    clear_->setIcon(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant));
    clear_->setToolTip(AppLocalizations::current().twin(u"Effacer le filtre", u"Clear filter"));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    row->addWidget(clear_);
    setOptions(std::move(options));
    // activated fires for the person's picks and not for setCurrentIndex, which is why the clear
    // button's handler calls chosen itself.
    connect(box_, &QComboBox::activated, this, &FilterChoice::chosen);
    connect(clear_, &QToolButton::clicked, this, [this] {
        if (box_->currentIndex() > 0) {
            box_->setCurrentIndex(0);
            chosen(0);
        }
    });
    showClear();
}

void FilterChoice::setOptions(QList<Option> options) {
    // Read before the entries go, since removing them changes the current index.
    const std::optional<QVariant> shown = value();
    const QSignalBlocker quiet(box_);
    // Entry 0 stays in place; the entries after it are removed.
    while (box_->count() > 1) {
        box_->removeItem(1);
    }
    for (const Option& option : options) {
        box_->addItem(option.label, option.value);
    }
    setValue(shown);
}

void FilterChoice::setValue(const std::optional<QVariant>& value) {
    const QSignalBlocker quiet(box_);
    int index = 0;
    if (value) {
        const int found = box_->findData(*value);
        // A value that is not offered gives -1 and falls back to entry 0, so no filter is shown.
        index = found > 0 ? found : 0;
    }
    box_->setCurrentIndex(index);
    showClear();
}

std::optional<QVariant> FilterChoice::value() const {
    if (box_->currentIndex() <= 0) {
        return std::nullopt;
    }
    return box_->currentData();
}

void FilterChoice::chosen(int) {
    showClear();
    if (onChanged_) {
        onChanged_(value());
    }
}

void FilterChoice::showClear() {
    clear_->setVisible(box_->currentIndex() > 0);
}
