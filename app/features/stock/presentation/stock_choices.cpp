#include "features/stock/presentation/stock_choices.h"

#include <QComboBox>
#include <QSignalBlocker>

void StockChoices::fill(QComboBox* choice, const QList<std::pair<QString, int>>& options,
                        std::optional<int> current) {
    const QSignalBlocker quiet(choice);
    bool same = options.size() == choice->count();
    for (int i = 0; same && i < choice->count(); ++i) {
        same = choice->itemText(i) == options.at(i).first &&
               choice->itemData(i).toInt() == options.at(i).second;
    }
    if (!same) {
        choice->clear();
        for (const auto& [name, id] : options) {
            choice->addItem(name, id);
        }
    }
    choice->setCurrentIndex(current ? choice->findData(*current) : -1);
}
