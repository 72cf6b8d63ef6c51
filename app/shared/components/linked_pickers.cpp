/*
 * Filters the second picker's list by the first picker's choice. It keeps neither list: a choice
 * is only passed on as a signal, and the page must call show again with the new parent for the
 * second list to narrow.
 */
#include "shared/components/linked_pickers.h"

// The pickers are made without a parent widget and belong to whatever widget they are then placed
// in.
LinkedPickers::LinkedPickers(Texts texts, QObject* parent)
    : QObject(parent),
      texts_(std::move(texts)),
      parent_(new PickerField),
      child_(new PickerField(texts_.childEmpty)) {
    parent_->setPlaceholder(texts_.parentPlaceholder);
    child_->setPlaceholder(texts_.chooseParentFirst);
    connect(parent_, &PickerField::chosen, this, &LinkedPickers::parentChosen);
    connect(child_, &PickerField::chosen, this, &LinkedPickers::childChosen);
    connect(parent_, &PickerField::retryRequested, this, &LinkedPickers::retryRequested);
}

void LinkedPickers::setLoading() {
    parent_->setLoading();
}

void LinkedPickers::setFailed(const QString& text) {
    parent_->setFailed(text);
}

void LinkedPickers::show(const QList<PickerOption>& parents, const QList<LinkedOption>& children,
                         const QVariant& chosenParent, const QVariant& chosenChild) {
    parent_->setOptions(parents, chosenParent);
    child_->setPlaceholder(chosenParent.isValid() ? texts_.childPlaceholder
                                                  : texts_.chooseParentFirst);
    child_->setOptions(narrowed(children, chosenParent), chosenChild);
}

// Keeps the given order. For children of parents 1, 1 and 2, parent 2 leaves one option and an
// invalid parent leaves all three.
QList<PickerOption> LinkedPickers::narrowed(const QList<LinkedOption>& children,
                                            const QVariant& parent) {
    QList<PickerOption> options;
    for (const LinkedOption& child : children) {
        if (!parent.isValid() || child.parent == parent) {
            options.append(child.option);
        }
    }
    return options;
}
