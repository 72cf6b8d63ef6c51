#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QComboBox;

// The drop-downs of the stock forms: a list of names with their ids, loaded later than the form.
class StockChoices {
  public:
    // Offers `options` (name, id) in order, rebuilt only when they changed, and shows `current`
    // when it is among them, nothing otherwise. Tells nobody.
    static void fill(QComboBox* choice, const QList<std::pair<QString, int>>& options,
                     std::optional<int> current);
};
