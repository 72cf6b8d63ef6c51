#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QToolButton;

// One filter of a list page: a choice among the feature's values, with a first "all" entry
// ("Tous les rôles", "Toutes les régions") that stands for no filter, and a small clear button
// shown while a value is chosen.
//
// Only the person's choices are reported; setValue (the controller's filters shown again) says
// nothing, so a bound choice never loops.
class FilterChoice : public QWidget {
    Q_OBJECT
  public:
    struct Option {
        QString label;
        QVariant value;
    };
    using Changed = std::function<void(const std::optional<QVariant>& value)>;

    FilterChoice(const QString& allText, QList<Option> options, QWidget* parent = nullptr);

    void setOnChanged(Changed onChanged) { onChanged_ = std::move(onChanged); }
    // Replaces the values (a list loaded later); the value shown stays when it is still offered.
    void setOptions(QList<Option> options);
    // Shows `value` (none: the "all" entry) without reporting it.
    void setValue(const std::optional<QVariant>& value);
    std::optional<QVariant> value() const;

    QComboBox* box() const { return box_; }
    QToolButton* clearButton() const { return clear_; }

  private:
    void chosen(int index);
    void showClear();

    QComboBox* box_;
    QToolButton* clear_;
    Changed onChanged_;
};
