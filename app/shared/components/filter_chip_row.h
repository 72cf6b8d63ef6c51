#pragma once

#include "shared/components/filter_choice.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

// A filter as a row of chips under a list's filter bar: a first chip for no filter ("Tous"),
// then one per value. The chip of the value shown is checked; a value without a chip (one chosen
// in a drop-down) leaves every chip unchecked. Only taps are reported, the chip already checked
// included; setValue says nothing.
class FilterChipRow : public QWidget {
    Q_OBJECT
  public:
    using Chosen = std::function<void(const std::optional<QVariant>& value)>;

    FilterChipRow(const QString& allText, const QList<FilterChoice::Option>& options,
                  QWidget* parent = nullptr);

    void setOnChosen(Chosen onChosen) { onChosen_ = std::move(onChosen); }
    void setValue(const std::optional<QVariant>& value);
    // The checked chip's value; none for the first chip or when none is checked.
    std::optional<QVariant> value() const;
    bool hasChecked() const;
    QList<QPushButton*> chips() const { return chips_; }

  private:
    QList<QPushButton*> chips_;
    QList<std::optional<QVariant>> values_;
    Chosen onChosen_;
};
