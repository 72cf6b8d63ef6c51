#pragma once

#include "shared/components/picker_field.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// An item of the narrowed picker and the value of the item above it that it belongs to.
struct LinkedOption {
    PickerOption option;
    QVariant parent;
};

// Two pickers where the first narrows the second (a region and its structures): the second lists
// every item while nothing is chosen above, else only those of the chosen item, with a placeholder
// saying which. The lists' loading and failure show on the first; the page hides the second then.
class LinkedPickers : public QObject {
    Q_OBJECT
  public:
    struct Texts {
        QString parentPlaceholder;
        QString childPlaceholder;   // something is chosen above
        QString chooseParentFirst;  // nothing is chosen above
        QString childEmpty;         // the narrowed list is empty
    };

    explicit LinkedPickers(Texts texts, QObject* parent = nullptr);

    PickerField* parentPicker() const { return parent_; }
    PickerField* childPicker() const { return child_; }

    void setLoading();
    void setFailed(const QString& text);
    // The lists with their choices (invalid, or a value not listed: nothing chosen).
    void show(const QList<PickerOption>& parents, const QList<LinkedOption>& children,
              const QVariant& chosenParent, const QVariant& chosenChild);

    // The items of `children` under `parent`; all of them when `parent` is invalid.
    static QList<PickerOption> narrowed(const QList<LinkedOption>& children,
                                        const QVariant& parent);

  Q_SIGNALS:
    // The person chose (not when the page shows a choice).
    void parentChosen(const QVariant& value);
    void childChosen(const QVariant& value);
    void retryRequested();

  private:
    Texts texts_;
    PickerField* parent_;
    PickerField* child_;
};
