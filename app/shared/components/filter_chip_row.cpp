/*
 * Builds one checkable chip per option after a first chip for no filter, and keeps them exclusive
 * by recomputing each chip's state in setValue. A click goes through setValue before it is
 * reported, so the callback finds the row already up to date.
 */
#include "shared/components/filter_chip_row.h"

#include <QHBoxLayout>
#include <QPushButton>

FilterChipRow::FilterChipRow(const QString& allText, const QList<FilterChoice::Option>& options,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("filterChipRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const auto add = [&](const QString& text, std::optional<QVariant> value) {
        auto* chip = new QPushButton(text, this);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // The theme's chip look: muted, tinted when checked.
        chip->setProperty("chip", true);
        row->addWidget(chip);
        // chips_ and values_ run in parallel: index i in one belongs to index i in the other.
        chips_.append(chip);
        values_.append(value);
        connect(chip, &QPushButton::clicked, this, [this, value] {
            // A click toggles a checkable button by itself, so this also checks again a chip that
            // was clicked while checked.
            setValue(value);
            if (onChosen_) {
                onChosen_(value);
            }
        });
    };
    add(allText, std::nullopt);
    for (const FilterChoice::Option& option : options) {
        add(option.label, option.value);
    }
    row->addStretch(1);
    setValue(std::nullopt);
}

void FilterChipRow::setValue(const std::optional<QVariant>& value) {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        const std::optional<QVariant>& own = values_[i];
        // Values compare as text, so a number 3 matches the string "3". The first chip, which has
        // no value, is checked only when no value is given.
        const bool checked = own ? (value && value->toString() == own->toString()) : !value;
        chips_[i]->setChecked(checked);
        QFont font = chips_[i]->font();
        font.setWeight(checked ? QFont::DemiBold : QFont::Normal);
        chips_[i]->setFont(font);
    }
}

// An empty answer has two causes, the first chip or no checked chip; hasChecked tells them apart.
std::optional<QVariant> FilterChipRow::value() const {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (chips_[i]->isChecked()) {
            return values_[i];
        }
    }
    return std::nullopt;
}

bool FilterChipRow::hasChecked() const {
    for (const QPushButton* chip : chips_) {
        if (chip->isChecked()) {
            return true;
        }
    }
    return false;
}
