/*
 * Builds one checkable button per option in an exclusive group and keeps the chosen value beside
 * it. A click and a call from code both go through setValue(), which brings the value and the
 * checked chip into step; the click alone then emits chosen(). Until a value is set, value() is an
 * invalid QVariant and no chip is checked.
 */
#include "shared/components/choice_chips.h"

#include "shared/components/flow_layout.h"

#include <QButtonGroup>
#include <QPushButton>

ChoiceChips::ChoiceChips(const QList<FieldOption>& options, const QString& namePrefix, IconOf icon,
                         QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* flow = new FlowLayout(this, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    group_->setExclusive(true);
    for (const FieldOption& option : options) {
        // Created without a parent; adding it to the flow layout gives it to this widget.
        auto* chip = new QPushButton(icon ? icon(option.value) : QIcon(), option.label);
        chip->setObjectName(namePrefix + option.value.toString());
        chip->setProperty("chip", true);  // the theme's chip look, checked or not
        chip->setProperty("value", option.value);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        group_->addButton(chip);
        flow->addWidget(chip);
        const QVariant value = option.value;
        // clicked comes from a person and not from setChecked(), so setValue() cannot set off
        // chosen(). Clicking the chip already checked emits it again.
        connect(chip, &QPushButton::clicked, this, [this, value] {
            setValue(value);
            Q_EMIT chosen(value);
        });
    }
}

void ChoiceChips::setValue(const QVariant& value) {
    const QList<QAbstractButton*> all = group_->buttons();
    const bool known = std::any_of(all.begin(), all.end(), [&](const QAbstractButton* chip) {
        return chip->property("value") == value;
    });
    if (!known) {
        return;
    }
    value_ = value;
    for (QAbstractButton* chip : all) {
        // An exclusive group refuses to uncheck its checked button; the old chip is cleared when
        // the matching one is checked.
        chip->setChecked(chip->property("value") == value);
    }
}

QList<QAbstractButton*> ChoiceChips::chips() const {
    return group_->buttons();
}
